/*
 * Builds the channel names, the default channel map and six event buffers once, then answers
 * queries from them. init creates the buffers, publishes them under fixed names, has the default
 * map filled, then assembles the code-to-name map block by block and hands the same map to
 * CoreContext. The selection list is derived from that map on each call, in ascending code order
 * because QMap iterates by key. The accessors take no lock, so init has to finish before other
 * threads read.
 */
#include "app/eventchannels.h"

#include "app/application.h"

#include "core/corecontext.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/raweventslistmodel.h"

#include <QQmlContext>
#include <QVariantMap>

namespace Kx::Qiv3::UI {

// Indexed like EventBufferType: init casts the same index to that type, so reordering the names
// would publish a buffer under another one's name.
const char* const EventChannels::RawEventBufferNames[RawEventBufferCount] = {
    "StartRawEventsList",       "StopRawEventsList",       "LapRawEventsList",
    "LockedStartRawEventsList", "LockedStopRawEventsList", "LockedLapRawEventsList",
};

namespace {

// The five-character endings of the 16 codes of a radio-like block: start,
// laps 1 to 14 (10 to 14 as A to E), stop.
QString radioBlockEnding(int offset)
{
    if (offset == 0)
        return QStringLiteral("Start");
    if (offset == 15)
        return QStringLiteral("Stop ");
    // Base 16 keeps the lap number to one character and so the ending to five: offset 9 gives "Lap
    // 9", offset 10 "Lap A" and offset 14 "Lap E".
    return QStringLiteral("Lap ") + QString::number(offset, 16).toUpper();
}

// A 16-code block: a five-character prefix, a blank and the ending.
void addRadioBlock(QMap<int, QString>& names, int base, const QString& prefix)
{
    for (int offset = 0; offset < 16; ++offset)
        names.insert(base + offset, prefix + QLatin1Char(' ') + radioBlockEnding(offset));
}

// Eight inputs of each wired pod, pods numbered from 0.
void addWiredPods(QMap<int, QString>& names)
{
    for (int pod = 0; pod <= 9; ++pod) {
        for (int input = 1; input <= 8; ++input) {
            // Each pod spans 16 codes, of which the first eight are named here; pod 0 starts at
            // 16. Pod 2, input 3 is 16 * 3 + 2 = 50, "POD 2 In 3 ".
            names.insert(16 * (pod + 1) + (input - 1),
                         QStringLiteral("POD %1 In %2 ").arg(pod).arg(input));
        }
    }
}

// Twelve inputs of each radio pod, pods numbered from 1; each number is
// left-aligned in two characters.
void addRadioPods(QMap<int, QString>& names)
{
    for (int pod = 1; pod <= 16; ++pod) {
        for (int input = 1; input <= 12; ++input) {
            // The width of -2 pads on the right, so the length stays the same for one and two
            // digits: pod 3, input 12 lies 32 + 11 = 43 codes after the base.
            names.insert(Qiv3Enum::QPOD0_RADIO_CODE + 16 * (pod - 1) + (input - 1),
                         QStringLiteral("PODR%1 In%2").arg(pod, -2).arg(input, -2));
        }
    }
}

// The codes offered for selection: lines and keys, pod 0, radio 1, radio 2,
// the radio pods and the first Bluetooth code.
bool isSelectableChannel(int code)
{
    // The last range includes its upper bound, so of the Bluetooth block just the start code
    // passes.
    return (code >= Qiv3Enum::QSTART_LINE && code <= Qiv3Enum::QAUX_KEY)
           || (code >= Qiv3Enum::QPOD0_CODE && code < Qiv3Enum::QPOD0_CODE + 8)
           || (code >= Qiv3Enum::QRADIO_CODE && code < Qiv3Enum::QRADIO_CODE + 16)
           || (code >= Qiv3Enum::QRADIO2_CODE && code <= Qiv3Enum::QBT_DEVICE_CODE);
}

} // namespace

void EventChannels::init(QObject* owner, QQmlContext* context)
{
    for (int index = 0; index < RawEventBufferCount; ++index) {
        // An existing buffer is kept, so a second init does not create another set.
        if (!m_rawEventBuffers[size_t(index)])
            m_rawEventBuffers[size_t(index)] = new RawEventsListModel(owner, EventBufferType(index));
    }
    if (context) {
        for (int index = 0; index < RawEventBufferCount; ++index)
            context->setContextProperty(QLatin1String(RawEventBufferNames[index]), m_rawEventBuffers[size_t(index)]);
    }
    Utils::setDefaultLogicalChannels(m_defaultLogicalChannels);
    initPhysicalChannelNames();
}

void EventChannels::initPhysicalChannelNames()
{
    QMap<int, QString> names;
    names.insert(Qiv3Enum::QDUMMY_PHYSICAL_CHANNEL, QString());
    // The macro only marks the texts for extraction. They are looked up in the loop below, so a
    // translator must be installed before init to affect these names.
    const char* const lineAndKeyNames[] = {
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Line  Start"),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Line  Lap  "),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Line  Stop "),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Line  Aux  "),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Key   Start"),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Key   Lap  "),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Key   Stop "),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Key   Aux  "),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Auto  Start"),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Keyb. Start"),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Keyb. Lap  "),
        QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Keyb. Stop "),
    };
    // The table holds no codes: its entries take consecutive ones from QSTART_LINE, so their order
    // must follow the enum.
    int code = Qiv3Enum::QSTART_LINE;
    // Translated in the application's context, where the names have always been.
    for (const char* name : lineAndKeyNames)
        names.insert(code++, Application::tr(name));

    addWiredPods(names);
    addRadioBlock(names, Qiv3Enum::QRADIO_CODE, QStringLiteral("Rad 1"));
    addRadioBlock(names, 192, QStringLiteral("ENC  "));
    for (int net = 0; net < 8; ++net)
        names.insert(208 + net, QStringLiteral("NET   N %1  ").arg(net));
    names.insert(Qiv3Enum::QRADIO_MODEM_CODE, QStringLiteral("Radio Modem"));
    names.insert(Qiv3Enum::QPC_CODE, QStringLiteral("PC "));
    names.insert(Qiv3Enum::QSMS_CODE, QStringLiteral("SMS"));
    names.insert(219, QStringLiteral("GPS"));
    // These codes are present in the map, but their empty names keep them out of the selection
    // list.
    for (int unnamed = 220; unnamed <= 223; ++unnamed)
        names.insert(unnamed, QString());
    addRadioBlock(names, Qiv3Enum::QRADIO_SER_A, QStringLiteral("Rad A"));
    addRadioBlock(names, Qiv3Enum::QRADIO_SER_B, QStringLiteral("Rad B"));
    addRadioBlock(names, Qiv3Enum::QRADIO_SER_C, QStringLiteral("Rad C"));
    addRadioBlock(names, Qiv3Enum::QRADIO2_CODE, QStringLiteral("Rad 2"));
    addRadioPods(names);
    addRadioBlock(names, Qiv3Enum::QBT_DEVICE_CODE, QStringLiteral("BT   "));

    m_physicalChannelNames = names;
    CoreContext::setPhysicalChannelNames(names);
}

RawEventsListModel* EventChannels::rawEventsListModel(int index) const
{
    // Checked before the cast to size_t, which would turn a negative index into a huge one.
    if (index < 0 || index >= RawEventBufferCount)
        return nullptr;
    return m_rawEventBuffers[size_t(index)];
}

QVariantList EventChannels::physicalChannelStrings() const
{
    QVariantList channels;
    for (auto it = m_physicalChannelNames.cbegin(); it != m_physicalChannelNames.cend(); ++it) {
        if (it.value().isEmpty() || !isSelectableChannel(it.key()))
            continue;
        channels.append(QVariantMap{{QStringLiteral("Key"), QString::number(it.key())},
                                    {QStringLiteral("Value"), it.value()}});
    }
    return channels;
}

} // namespace Kx::Qiv3::UI
