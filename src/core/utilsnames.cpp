/*
 * Turns program, configuration and channel codes into display texts, and fills the maps that lead
 * from physical inputs to logical channels. Texts come from constant tables searched from the top;
 * channels not listed there are named by number range. The open race is fetched on each call and
 * can replace this naming altogether, since vintage-cars races read a channel number as a tube or
 * a manual input. The map functions overwrite entries in a caller's map, so where two of them
 * touch the same code the later call wins.
 */
#include "core/utils.h"

#include "core/corecontext.h"
#include "core/eventflags.h"
#include "core/programcodes.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/raceparameters.h"

#include <QMap>

namespace Kx::Qiv3::UI {

namespace {

// Logical channels above the laps name intermediate splits.
constexpr uint SplitChannelBase = Qiv3Enum::QMAX_LAP_NUMBER;

// A configuration's display name: one translated text, or two joined by
// " - ", or a fixed text that no language changes.
struct ConfigurationName
{
    // The full id, compared exactly and with regard to case.
    const char* id;
    const char* name;
    // The second half of a joined name, or null when the name stands alone.
    const char* detail;
    bool translated;
};

// The names are marked in the rows, where lupdate can read them.
#define KX_CONFIG(id, name) {id, name, nullptr, true}
// Both halves are separate source texts, so a translator meets "Vintage cars" and "Single line" as
// two entries.
#define KX_CONFIG2(id, name, detail) {id, name, detail, true}
#define KX_CONFIG_FIXED(id, name) {id, name, nullptr, false}

// The context string in each row must stay equal to the class's own translation context, because
// getConfigurationName looks the texts up through tr(); with another context the lookup would miss
// and show the source text.
const ConfigurationName configurationNames[] = {
    KX_CONFIG("SI_AS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Alpine Ski")),
    KX_CONFIG("SI_CY", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Cycling")),
    KX_CONFIG("SI_EN", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Endurance")),
    KX_CONFIG("SI_NS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Nordic Ski")),
    KX_CONFIG("SI_PU", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Gundersen")),
    KX_CONFIG("SI_RE", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Relay")),
    KX_CONFIG("SI_TR", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Training")),
    KX_CONFIG("GS_CY", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Cycling")),
    KX_CONFIG("GS_EN", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Endurance")),
    KX_CONFIG("GS_GE", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Generic")),
    KX_CONFIG("GS_MA", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Marathon")),
    KX_CONFIG("GS_NS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Nordic Ski")),
    KX_CONFIG("GS_RE", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Relay")),
    KX_CONFIG("SS_AT", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Athletics")),
    KX_CONFIG("SS_AB", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Athletics with Bib Numbers")),
    KX_CONFIG("SS_CA", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Carving")),
    KX_CONFIG("SS_CO", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Countdown")),
    KX_CONFIG("SS_CY", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Cycling")),
    KX_CONFIG("SS_MO", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Motorsport")),
    KX_CONFIG("SS_PL", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Playtime")),
    KX_CONFIG("SS_RE", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Relay")),
    KX_CONFIG("SS_IP", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Hippodromes")),
    KX_CONFIG("PC_ST", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Standard")),
    KX_CONFIG("PC_BI", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "With bib numbers")),
    KX_CONFIG2("PC_AS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Vintage cars"),
               QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Multi lines")),
    KX_CONFIG2("PC_A1", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Vintage cars"),
               QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Single line")),
    KX_CONFIG("PC_SA", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Starts")),
    KX_CONFIG("SW_MA", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Manual")),
    KX_CONFIG("SW_A1", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Automatic 1 side")),
    KX_CONFIG("SW_A2", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Automatic 2 sides")),
    KX_CONFIG("SW_AS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Automatic 2 sides + Start")),
    KX_CONFIG("SW_M3", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "3 Manual 1 side")),
    KX_CONFIG("SW_M6", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "3 Manual 2 sides")),
    KX_CONFIG("SW_RO", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Rowing")),
    KX_CONFIG("SW_RN", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Rowing no numbers")),
    KX_CONFIG("SW_CL", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Climbing")),
    KX_CONFIG("PS_SN", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Snowboard")),
    KX_CONFIG("PS_AS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Alpine Ski")),
    KX_CONFIG("PS_RA", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Rally")),
    KX_CONFIG("PS_RS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Rock Speed")),
    KX_CONFIG("PS_RE", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Relay")),
    KX_CONFIG("PS_DR", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Dragster")),
    KX_CONFIG("DT_CY", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Cycling")),
    KX_CONFIG("DT_SK", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Skating")),
    KX_CONFIG("DT_SQ", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Skating Quad")),
    KX_CONFIG("DT_RA", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Rally")),
    KX_CONFIG("TL_TR", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Training")),
    KX_CONFIG("TL_RA", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Race")),
    KX_CONFIG("AS_AS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Vintage cars")),
    KX_CONFIG2("AS_A1", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Vintage cars"),
               QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Single line")),
    KX_CONFIG_FIXED("SI_TW", "Speed/Vovida"),
    KX_CONFIG_FIXED("SJ_AP", "Airplane"),
    KX_CONFIG_FIXED("SS_BA", "Baloon"),
    KX_CONFIG("VT_TR", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Training")),
    KX_CONFIG("VT_RA", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Race")),
    KX_CONFIG("ST_ST", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Standard")),
    KX_CONFIG("ST_AS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Alpine Ski")),
    KX_CONFIG("ST_NS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Nordic Ski")),
    KX_CONFIG("BK_ST", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Standard")),
};

#undef KX_CONFIG
#undef KX_CONFIG2
#undef KX_CONFIG_FIXED

// Names of the special logical channels; a null source text is an empty
// name. Texts with a null comment are translated without one.
struct SourceText
{
    const char* source;
    // Part of the translation key together with the source: changing it detaches the existing
    // translations of that text.
    const char* comment;
};

// One row of a channel table. With translated false the source is shown as it stands, as for "-"
// and "+".
struct ChannelName
{
    uint channel;
    SourceText text;
    bool translated;
};

// These rows are consulted before the split and lap ranges. The two rows with a null text matter
// as well: finding them ends the search with an empty name, whereas without them a box event of
// the simple stopwatch would label those channels "SPLIT".
const ChannelName longChannelNames[] = {
    {Qiv3Enum::QSTART, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "START", nullptr), true},
    {Qiv3Enum::QSWIMMING_BALANCE, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "SPD", "StartPad"), true},
    {Qiv3Enum::QSWIMMING_LAP_REMOVED, {"-", nullptr}, false},
    {Qiv3Enum::QSWIMMING_LAP_ADDED, {"+", nullptr}, false},
    {Qiv3Enum::MissedGateChannel, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "MISS G", nullptr), true},
    {Qiv3Enum::CountdownChannel, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "COUNTD", "Countdown"), true},
    {Qiv3Enum::QMANUAL, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "MANUAL", nullptr), true},
    {Qiv3Enum::QLAP_GENERIC, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "LAP G", nullptr), true},
    {Qiv3Enum::QAUX, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "AUX", nullptr), true},
    {Qiv3Enum::QSTOP, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "STOP", nullptr), true},
    {Qiv3Enum::QNO_LOGICAL_CHANNEL, {nullptr, nullptr}, false},
    {Qiv3Enum::QNOT_ASSIGNED, {nullptr, nullptr}, false},
};

// Lists the same channels as the long table, so a new special channel needs a row in both.
// Translations have to keep to three characters as well, because nothing cuts the text later.
const ChannelName shortChannelNames[] = {
    {Qiv3Enum::QSTART, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "STA", "START, max 3 letters"), true},
    {Qiv3Enum::QSWIMMING_BALANCE, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "SPD", "StartPad"), true},
    {Qiv3Enum::QSWIMMING_LAP_REMOVED, {"-", nullptr}, false},
    {Qiv3Enum::QSWIMMING_LAP_ADDED, {"+", nullptr}, false},
    {Qiv3Enum::MissedGateChannel, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "MIG", "Missed gate, max 3 letters"), true},
    {Qiv3Enum::CountdownChannel, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "CND", "Countdown"), true},
    {Qiv3Enum::QMANUAL, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "MAN", "MANUAL, max 3 letters"), true},
    {Qiv3Enum::QLAP_GENERIC, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "L G", "LAP GENERIC, max 3 letters"), true},
    {Qiv3Enum::QAUX, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "AUX", nullptr), true},
    // The translation key carries this comment as it always has.
    {Qiv3Enum::QSTOP, QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Utils", "STO", "START, max 3 letters"), true},
    {Qiv3Enum::QNO_LOGICAL_CHANNEL, {nullptr, nullptr}, false},
    {Qiv3Enum::QNOT_ASSIGNED, {nullptr, nullptr}, false},
};

// Null means that the channel is not listed and the caller goes on to the number ranges. That
// differs from a row with a null source, which is a match with an empty name.
template <size_t N>
const ChannelName* findChannelName(const ChannelName (&names)[N], uint channel)
{
    for (const ChannelName& entry : names) {
        if (entry.channel == channel)
            return &entry;
    }
    return nullptr;
}

QString channelNameText(const ChannelName& entry)
{
    if (!entry.text.source)
        return QString();
    if (!entry.translated)
        return QString::fromLatin1(entry.text.source);
    // The comment has to go along with the source, since both select the translation: "SPD" is
    // looked up with "StartPad", the long "STOP" with none.
    return Utils::tr(entry.text.source, entry.text.comment);
}

// The format must hold exactly one conversion for an unsigned int. Its width pads with blanks and
// does not cut: "%3u" turns 3 into two blanks and "3", and 1000 into all four digits.
QString formatUnsigned(const char* format, uint value)
{
    return QString::asprintf(format, value);
}

// The lower bound is exclusive: the base itself is still the highest lap, and base + 1 is the
// first split.
bool isSplitChannel(uint channel)
{
    return channel > SplitChannelBase && channel <= Qiv3Enum::LastSplitChannel;
}

bool isLapChannel(uint channel)
{
    return channel >= 1 && channel <= Qiv3Enum::QMAX_LAP_NUMBER;
}

// The digit of a vintage-cars tube or manual input: channels 0 and 1 are
// the first tube, 2 and 3 the second, ..., 18 and 19 the tenth (0).
QChar vintageCarsDigit(uint channel)
{
    // For channel 4, 4 / 2 + 1 gives 3; for channel 19, 9 + 1 gives 10, which % 10 makes 0. From
    // channel 20 on the digits repeat, beginning with 1.
    return QChar(u'0' + char16_t(((channel / 2) + 1) % 10));
}

QString vintageCarsChannelString(uint channel, qlonglong flag, const boost::optional<uint>& bibNumber)
{
    // An odd channel gives the bare letter, so manual inputs 1 and 3 read alike; an even one
    // carries its digit, so channel 6 gives "T4".
    if (channel % 2 != 0)
        return Utils::tr("M", "Manual");
    // An annulled time that has a bib number shows a blank for the digit, which keeps the text at
    // its usual length. Without a bib number the digit stays.
    const bool annulledWithBib = (flag & EventFlags::ANN_FLAG) != 0 && bibNumber.has_value();
    return Utils::tr("T%1", "Tube").arg(annulledWithBib ? QChar(u' ') : vintageCarsDigit(channel));
}

// No open race counts as false, here and in the two predicates below, so the callers can pass a
// null pointer.
bool isVintageCarsPcOnline(const QSharedPointer<RaceParameters>& race)
{
    return race && race->isVintageCarsPcOnline();
}

bool isVintageCarsTraining(const QSharedPointer<RaceParameters>& race)
{
    return race && race->isVintageCarsTraining();
}

bool isSimpleStopwatchBoxEvent(const QSharedPointer<RaceParameters>& race, qlonglong flag)
{
    return race && race->isSimpleStopwatch() && (flag & EventFlags::QPISTA_R) != 0;
}

// The number after "SPLIT". A box event of the simple stopwatch may carry a
// plain lap channel; it is shown with its own number instead of wrapping
// below zero.
uint splitNumber(uint channel)
{
    return channel > SplitChannelBase ? channel - SplitChannelBase : channel;
}

// Copies one pod's wired-input channels to its radio inputs and clears the
// radio inputs that have no wired twin.
void copyPodToRadio(QMap<int, int>& map, int pod)
{
    // Pods lie 16 codes apart in both ranges, so pod 2 begins 32 above each base. Radio offsets 0
    // to 7 mirror the wired inputs, 8 to 11 are cleared, and 12 to 15 keep their values. The map
    // should already hold the wired codes, because operator[] adds a missing one with the value 0
    // and that 0 is copied.
    const int inputBase = Qiv3Enum::QPOD0_CODE + 16 * pod;
    const int radioBase = Qiv3Enum::QPOD0_RADIO_CODE + 16 * pod;
    for (int input = 0; input < 8; ++input)
        map[radioBase + input] = map[inputBase + input];
    for (int radio = 8; radio < 12; ++radio)
        map[radioBase + radio] = Qiv3Enum::QNOT_ASSIGNED;
}

// Fills 16 consecutive codes. With a base of 100, code 105 becomes lap 5, 113 lap 13, 114 the
// generic lap and 115 the stop.
void assignRadioBlock(QMap<int, int>& map, int base)
{
    map[base] = Qiv3Enum::QSTART;
    for (int lap = 1; lap <= 13; ++lap)
        map[base + lap] = lap;
    map[base + 14] = Qiv3Enum::QLAP_GENERIC;
    map[base + 15] = Qiv3Enum::QSTOP;
}

} // namespace

QString Utils::getProgramName(const QString& idProgram)
{
    // The outcome of find goes on unchecked, so the empty text for an unknown id depends on
    // displayName accepting whatever find returns for it.
    return ProgramCodes::displayName(ProgramCodes::find(idProgram));
}

QString Utils::getConfigurationName(const QString& idConfiguration)
{
    for (const ConfigurationName& entry : configurationNames) {
        if (idConfiguration != QLatin1String(entry.id))
            continue;
        // Fixed names leave before tr() is reached, so they read the same in every language.
        if (!entry.translated)
            return QString::fromLatin1(entry.name);
        QString name = tr(entry.name);
        // "PC_A1" becomes "Vintage cars - Single line": each half is translated by itself and the
        // separator stays as it is.
        if (entry.detail)
            name += QStringLiteral(" - ") + tr(entry.detail);
        return name;
    }
    return QString();
}

QString Utils::getLogicalChannelString(uint logicalChannel, qlonglong flag, const boost::optional<uint>& bibNumber)
{
    // Fetched once and held for the whole call, so that all the tests below judge the same race
    // even if another one is opened meanwhile.
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    // This comes before the tables because the same numbers mean something else here: channel 3 is
    // a manual input and gives "M", not "LAP  3".
    if (isVintageCarsPcOnline(race))
        return vintageCarsChannelString(logicalChannel, flag, bibNumber);
    if (const ChannelName* entry = findChannelName(longChannelNames, logicalChannel))
        return channelNameText(*entry);
    // Must stay ahead of the lap test. A box event with channel 3 gives "SPLIT  3", though 3 is
    // also a lap channel. For such an event any number missing from the table ends here, even one
    // outside the split range.
    if (isSimpleStopwatchBoxEvent(race, flag) || isSplitChannel(logicalChannel))
        return QStringLiteral("SPLIT") + formatUnsigned("%3u", splitNumber(logicalChannel));
    if (isLapChannel(logicalChannel)) {
        // "TR" goes through translation, while "LAP" and "SPLIT" are the same in every language.
        const QString word = isVintageCarsTraining(race) ? tr("TR", "Trial") : QStringLiteral("LAP");
        return word + formatUnsigned("%3u", logicalChannel);
    }
    return QString();
}

QString Utils::getShortLogicalChannelString(uint logicalChannel, qlonglong flag,
                                            const boost::optional<uint>& bibNumber)
{
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    if (isVintageCarsPcOnline(race))
        return vintageCarsChannelString(logicalChannel, flag, bibNumber);
    if (const ChannelName* entry = findChannelName(shortChannelNames, logicalChannel))
        return channelNameText(*entry);
    // Split channels have no short form and fall through to the empty text. A box event gets no
    // special treatment either, so its lap channel 3 reads "L 3" here and "SPLIT  3" in the long
    // form.
    if (isLapChannel(logicalChannel)) {
        const QString letter =
            isVintageCarsTraining(race) ? tr("T", "Trial, max 1 letter") : tr("L", "Lap, max 1 letter");
        // The remainder keeps the number to two columns and the whole text to three characters,
        // provided the translated letter is a single one. Lap 3 gives "L 3"; a lap 112 would give
        // "L12", the same as lap 12.
        return letter + formatUnsigned("%2u", logicalChannel % 100);
    }
    return QString();
}

QString Utils::getLogicalChannelForQuellinForm(uint logicalChannel)
{
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    // The long name is asked for without flag and bib number, so neither the box-event nor the
    // annulled form can appear here.
    if (!race || !race->isVintageCarsRace())
        return getLogicalChannelString(logicalChannel);
    // Odd channels are the manual inputs. Channels 4 and 5 share the digit 3 and become "Tube 3"
    // and "Manual 3"; the tenth pair, 18 and 19, shows 0.
    const QString word = logicalChannel % 2 != 0 ? tr("Manual") : tr("Tube");
    return (word + QStringLiteral(" %1")).arg(vintageCarsDigit(logicalChannel));
}

// Despite its name the parameter is a physical channel code; passing a logical channel would look
// up an unrelated input.
QString Utils::getPhysicalChannelString(uint logicalChannel)
{
    return CoreContext::physicalChannelName(int(logicalChannel));
}

void Utils::setDefaultLogicalChannels(QMap<int, int>& map)
{
    // Clearing has to come first, as it writes every code up to and including the last one and
    // would wipe out the assignments made below.
    for (int code = 0; code <= Qiv3Enum::QLAST_CODE; ++code)
        map[code] = Qiv3Enum::QNOT_ASSIGNED;

    setLineAndRadioChannels(map);

    // The first pod's radio inputs have a 12-code layout of their own: offset 0 is the start, 1 to
    // 10 are the laps and 11 is the stop. Written last, it prevails over anything the steps above
    // put on these codes.
    map[Qiv3Enum::QPOD0_RADIO_CODE] = Qiv3Enum::QSTART;
    for (int lap = 1; lap <= 10; ++lap)
        map[Qiv3Enum::QPOD0_RADIO_CODE + lap] = lap;
    map[Qiv3Enum::QPOD0_RADIO_CODE + 11] = Qiv3Enum::QSTOP;
}

void Utils::setLineAndRadioChannels(QMap<int, int>& map)
{
    // A line and its key are set as a pair, so that pressing the key counts as the same channel as
    // a signal on the line.
    map[Qiv3Enum::QSTART_LINE] = map[Qiv3Enum::QSTART_KEY] = Qiv3Enum::QSTART;
    map[Qiv3Enum::QLAP_LINE] = map[Qiv3Enum::QLAP_KEY] = Qiv3Enum::QLAP1;
    map[Qiv3Enum::QSTOP_LINE] = map[Qiv3Enum::QSTOP_KEY] = Qiv3Enum::QSTOP;
    // The aux line and key count as the second lap, not as the aux channel.
    map[Qiv3Enum::QAUX_LINE] = map[Qiv3Enum::QAUX_KEY] = Qiv3Enum::QLAP2;

    // Each block start must leave room for 16 codes, because assignRadioBlock writes that many
    // without looking at what is there.
    for (const int base : RadioBlockStarts)
        assignRadioBlock(map, base);
}

void Utils::copyQuellinLogicalChannelToQuellinRadio()
{
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    if (!race)
        return;
    // The work is done on a local map and handed back in one step. A change made to the race's
    // channels between the two calls would be overwritten.
    QMap<int, int> map = race->logicalChannels();
    copyQuellinChannelsToRadio(map);
    race->setLogicalChannels(map);
}

// Run after setDefaultLogicalChannels, this replaces the first pod's radio defaults: offsets 0 to
// 7 take the wired inputs' channels, and 8 to 11, until then laps 8 to 10 and the stop, become
// unassigned.
void Utils::copyQuellinChannelsToRadio(QMap<int, int>& map)
{
    for (int pod = 0; pod < 10; ++pod)
        copyPodToRadio(map, pod);
}

} // namespace Kx::Qiv3::UI
