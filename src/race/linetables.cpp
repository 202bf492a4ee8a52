// The running race's per-channel tables: how each input of the device is
// used in the race, the reference times and windows, the speed bases and
// the runs that count for the total, with their settings texts.
#include "race/runningrace.h"

#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/timingconstants.h"
#include "race/logcategories.h"
#include "race/settingtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace Kx::Qiv3::UI {

namespace {

constexpr int FirstPhysicalChannel = 1;
constexpr int LastPhysicalChannel = Qiv3Enum::QLAST_CODE;
constexpr int LastWiredChannel = Qiv3Enum::QRADIO_CODE - 1;
// Radio inputs are never deaf for less than 1 ms.
constexpr qint64 MinimumRadioHoldoff = TicksPerMillisecond;
constexpr int LastRun = Qiv3Enum::QMAX_RUN_NUMBER;

bool isKey(int physicalChannel)
{
    return physicalChannel >= Qiv3Enum::QSTART_KEY && physicalChannel <= Qiv3Enum::QAUX_KEY;
}

// Milliseconds as ticks, held at the ends of the range.
qint64 ticksOfMillis(qlonglong millis)
{
    qint64 ticks = 0;
    if (__builtin_mul_overflow(millis, TicksPerMillisecond, &ticks))
        return millis < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return ticks;
}

// The logical channel an input feeds; an input the map does not list feeds
// the start.
int logicalOf(const QMap<int, int>& channels, int physicalChannel)
{
    return channels.value(physicalChannel, Qiv3Enum::QSTART);
}

bool isLapOrStopChannelRange(int line)
{
    return line >= 1 && line <= Qiv3Enum::QMAX_LAP_NUMBER;
}

constexpr RunningRace::LineFamily LineFamilies[] = {RunningRace::StartLines, RunningRace::LapLines,
                                                    RunningRace::StopLines, RunningRace::AuxLines};

const char* const LineStatusKeys[] = {"LineStatusStart", "LineStatusLap", "LineStatusStop", "LineStatusAux"};

template <typename K, typename V, typename Keep>
QVariantList valuesWhere(const QMap<K, V>& table, Keep keep)
{
    QVariantList values;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (keep(it.key(), it.value()))
            values.append(QVariant::fromValue(it.value()));
    }
    return values;
}

template <typename K, typename V, typename Keep>
QVariantList keysWhere(const QMap<K, V>& table, Keep keep)
{
    QVariantList keys;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (keep(it.key(), it.value()))
            keys.append(it.key());
    }
    return keys;
}

// time moved by seconds whole seconds, earlier (direction -1) or later
// (direction 1); held at the ends of the range instead of overflowing.
qint64 windowEdge(qint64 time, qint64 seconds, qint64 direction)
{
    qint64 offset = 0;
    qint64 edge = 0;
    if (__builtin_mul_overflow(seconds, direction * TicksPerSecond, &offset)
        || __builtin_add_overflow(time, offset, &edge)) {
        const bool later = (seconds < 0) == (direction < 0);
        return later ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return edge;
}

// "ReferenceData": one object per channel, ascending.
QString referenceDataText(const QMap<int, RunningRace::ReferenceData>& table)
{
    QJsonArray entries;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        entries.append(QJsonObject{{QStringLiteral("key"), QJsonArray{it.key()}},
                                   {QStringLiteral("time"), QJsonValue(qint64(it->time))},
                                   {QStringLiteral("lowerGap"), QJsonValue(qint64(it->lowerGap))},
                                   {QStringLiteral("upperGap"), QJsonValue(qint64(it->upperGap))}});
    }
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

qint64 memberNumber(const QJsonObject& entry, const char* name)
{
    return SettingText::integerOf(entry.value(QLatin1String(name))).value_or(0);
}

// The table of a "ReferenceData" text; none when the text is no list (it is
// then logged). An entry without a channel is passed over.
boost::optional<QMap<int, RunningRace::ReferenceData>> referenceDataOf(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcRace) << "Reference data kept: the text is no list:" << text.left(80);
        return boost::none;
    }
    QMap<int, RunningRace::ReferenceData> table;
    for (const QJsonValue& element : document.array()) {
        const QJsonObject entry = element.toObject();
        const QJsonArray key = entry.value(QStringLiteral("key")).toArray();
        const boost::optional<qint64> channel = key.isEmpty() ? boost::none : SettingText::integerOf(key.first());
        if (!channel || *channel < 0 || *channel > std::numeric_limits<int>::max()) {
            qCWarning(lcRace) << "Reference data entry passed over: it names no channel";
            continue;
        }
        table.insert(int(*channel), RunningRace::ReferenceData{memberNumber(entry, "time"),
                                                               memberNumber(entry, "lowerGap"),
                                                               memberNumber(entry, "upperGap")});
    }
    return table;
}

} // namespace

// --- Physical-to-logical map ---

uint RunningRace::getPhysic2Logic(int index) const
{
    return uint(logicalChannels().value(index, 0));
}

void RunningRace::setPhysic2Logic(int index, uint value)
{
    QMutexLocker lock(&m_channelMapEditMutex);
    QMap<int, int> channels = logicalChannels();
    channels.insert(index, int(value));
    setLogicalChannels(channels);
}

QVariantList RunningRace::getListPhysic2Logic() const
{
    static const int NotInList[] = {Qiv3Enum::QNOT_ASSIGNED, Qiv3Enum::QNO_LOGICAL_CHANNEL};
    QVector<int> channels{Qiv3Enum::QSTART};
    if (!isVintageCarsRace())
        channels.append(Qiv3Enum::QSTOP);
    const int fixed = channels.size();
    const QMap<int, int> map = logicalChannels();
    for (int physical = FirstPhysicalChannel; physical <= LastPhysicalChannel; ++physical) {
        if (isKey(physical))
            continue;
        const int channel = logicalOf(map, physical);
        const bool isFalseStart = channel >= int(Qiv3Enum::FirstFalseStartChannel)
                                  && channel <= int(Qiv3Enum::LastFalseStartChannel);
        if (isFalseStart || std::find(std::begin(NotInList), std::end(NotInList), channel) != std::end(NotInList)
            || channels.contains(channel))
            continue;
        const auto after = std::find_if(channels.begin() + fixed, channels.end(),
                                        [channel](int listed) { return listed > channel; });
        channels.insert(after, channel);
    }
    QVariantList list;
    for (const int channel : channels)
        list.append(channel);
    return list;
}

void RunningRace::saveLinesAssignment()
{
    saveValue(QStringLiteral("Physic2Logic"), SettingText::writeTable(logicalChannels()));
}

// --- Hold-off ---

void RunningRace::resetHoldoffTimes()
{
    QMap<int, qint64> table;
    for (int physical = 0; physical <= LastPhysicalChannel; ++physical)
        table.insert(physical, isKey(physical) ? DefaultKeyHoldoffTicks : DefaultLineHoldoffTicks);
    table.insert(Qiv3Enum::QSTART_LINE, DefaultStartLineHoldoffTicks);
    m_holdoffTimes.replace(table);
}

void RunningRace::setHoldoffTimes(uint logicalChannel, qlonglong holdoffMillis)
{
    const QMap<int, int> channels = logicalChannels();
    const qint64 ticks = ticksOfMillis(holdoffMillis);
    const bool everyChannel = logicalChannel == Qiv3Enum::QNO_LOGICAL_CHANNEL;
    m_holdoffTimes.edit([&](QMap<int, qint64>& table) {
        for (int physical = FirstPhysicalChannel; physical <= LastPhysicalChannel; ++physical) {
            if (isKey(physical))
                continue;
            if (everyChannel || uint(logicalOf(channels, physical)) == logicalChannel)
                table.insert(physical, ticks);
            if (isRadioChannel(physical) && table.value(physical, 0) < MinimumRadioHoldoff)
                table.insert(physical, MinimumRadioHoldoff);
        }
    });
}

namespace {

// The wired inputs (below the radio) whose logical channel is odd (manual
// lines) or even (tube lines).
void setWiredHoldoff(GuardedTable<int, qint64>& holdoffTimes, const QMap<int, int>& channels, qint64 ticks,
                     bool oddChannels)
{
    holdoffTimes.edit([&](QMap<int, qint64>& table) {
        for (int physical = FirstPhysicalChannel; physical <= LastWiredChannel; ++physical) {
            if (!isKey(physical) && (logicalOf(channels, physical) % 2 == 1) == oddChannels)
                table.insert(physical, ticks);
        }
    });
}

} // namespace

void RunningRace::setHoldoffTimesManuals(qlonglong holdoffMillis)
{
    setWiredHoldoff(m_holdoffTimes, logicalChannels(), ticksOfMillis(holdoffMillis), true);
    saveHoldoffTimes();
}

void RunningRace::setHoldoffTimesTubes(qlonglong holdoffMillis)
{
    setWiredHoldoff(m_holdoffTimes, logicalChannels(), ticksOfMillis(holdoffMillis), false);
    saveHoldoffTimes();
}

void RunningRace::setMinimumRadioHoldoffTimes()
{
    m_holdoffTimes.edit([](QMap<int, qint64>& table) {
        for (const int first : RadioBlockStarts) {
            for (int physical = first; physical < first + RadioBlockSize; ++physical) {
                if (table.value(physical, 0) < MinimumRadioHoldoff)
                    table.insert(physical, MinimumRadioHoldoff);
            }
        }
    });
}

qlonglong RunningRace::getHoldoffTimes(uint logicalChannel) const
{
    const QMap<int, int> channels = logicalChannels();
    for (int physical = FirstPhysicalChannel; physical <= LastPhysicalChannel; ++physical) {
        if (!isKey(physical) && uint(logicalOf(channels, physical)) == logicalChannel)
            return m_holdoffTimes.value(physical, 0) / TicksPerMillisecond;
    }
    return 0;
}

void RunningRace::saveHoldoffTimes()
{
    saveValue(QStringLiteral("HoldoffTimes"), SettingText::writeTable(holdoffTable(), boost::make_optional(qint64(0))));
}

// --- Line families and their locks ---

QVariantList RunningRace::linesOf(LineFamily family) const
{
    return keysWhere(lineStatusTable(family), [](int, bool member) { return member; });
}

void RunningRace::resetAllLineStatus()
{
    for (const LineFamily family : LineFamilies)
        m_lineStatus[family].replace({});
}

void RunningRace::saveLinesStatus()
{
    for (const LineFamily family : LineFamilies)
        saveValue(QLatin1String(LineStatusKeys[family]), SettingText::writeTable(lineStatusTable(family)));
}

void RunningRace::setLineLockSource(LineLockSource source)
{
    QMutexLocker lock(&m_lineLockSourceMutex);
    m_lineLockSource = std::move(source);
}

void RunningRace::setLineLockSwitch(LineLockSwitch lockSwitch)
{
    QMutexLocker lock(&m_lineLockSourceMutex);
    m_lineLockSwitch = std::move(lockSwitch);
}

bool RunningRace::isFamilyLocked(LineFamily family) const
{
    LineLockSource source;
    {
        QMutexLocker lock(&m_lineLockSourceMutex);
        source = m_lineLockSource;
    }
    return source && source(family);
}

void RunningRace::lockFamily(LineFamily family, bool locked) const
{
    LineLockSwitch lockSwitch;
    {
        QMutexLocker lock(&m_lineLockSourceMutex);
        lockSwitch = m_lineLockSwitch;
    }
    if (lockSwitch)
        lockSwitch(family, locked);
}

void RunningRace::setAllLinesLocked(bool locked)
{
    for (const LineFamily family : LineFamilies) {
        const QMap<int, bool> lines = lineStatusTable(family);
        const bool holdsLine = std::any_of(lines.keyBegin(), lines.keyEnd(), [&lines](int line) {
            return isLapOrStopChannelRange(line) && lines.value(line);
        });
        if (holdsLine)
            lockFamily(family, locked);
    }
}

void RunningRace::setLineLocked(bool locked, int line)
{
    for (const LineFamily family : LineFamilies) {
        if (lineStatus(family, line))
            lockFamily(family, locked);
    }
}

bool RunningRace::isAnyLineLocked() const
{
    for (const LineFamily family : LineFamilies) {
        if (!isFamilyLocked(family))
            continue;
        const QMap<int, bool> lines = lineStatusTable(family);
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            if (it.value() && isLapOrStopChannelRange(it.key()))
                return true;
        }
    }
    return false;
}

bool RunningRace::isLineLocked(int line) const
{
    for (const LineFamily family : LineFamilies) {
        if (isFamilyLocked(family) && lineStatus(family, line))
            return true;
    }
    return false;
}

// --- Normally closed lines ---

void RunningRace::setIsNormallyClosed(int index, bool value)
{
    bool changed = false;
    m_normallyClosed.edit([&](QMap<int, bool>& table) {
        changed = table.value(index, false) != value;
        table.insert(index, value);
    });
    if (changed)
        emit isNormallyClosedChanged(index, value);
}

void RunningRace::saveIsNormallyClosed()
{
    saveValue(QStringLiteral("IsNormallyClosed"), SettingText::writeTable(m_normallyClosed.snapshot()));
}

// --- Speed bases ---

namespace {

void setLengthOf(GuardedTable<int, uint>& lengths, int index, uint value)
{
    if (value == 0)
        lengths.remove(index);
    else
        lengths.insert(index, value);
}

bool hasLength(const QMap<int, uint>& lengths)
{
    return std::any_of(lengths.cbegin(), lengths.cend(), [](uint length) { return length != 0; });
}

bool isLength(int, uint length)
{
    return length != 0;
}

} // namespace

void RunningRace::setAverageSpeedLength(int index, uint value)
{
    setLengthOf(m_averageSpeedLengths, index, value);
}

void RunningRace::setRadioSpeedLength(int index, uint value)
{
    setLengthOf(m_radioSpeedLengths, index, value);
}

QVariantList RunningRace::getListAverageSpeedLength() const
{
    return valuesWhere(m_averageSpeedLengths.snapshot(), [](int, uint length) {
        return length != 0 && length != uint(Qiv3Enum::QLAP_GENERIC);
    });
}

QVariantList RunningRace::getListRadioSpeedLength() const
{
    return valuesWhere(m_radioSpeedLengths.snapshot(), isLength);
}

QVariantList RunningRace::getListAverageSpeedLogicalChannel() const
{
    return keysWhere(m_averageSpeedLengths.snapshot(), isLength);
}

QVariantList RunningRace::getListRadioSpeedLogicalChannel() const
{
    return keysWhere(m_radioSpeedLengths.snapshot(), isLength);
}

bool RunningRace::isExistAverageSpeedLength() const
{
    return hasLength(m_averageSpeedLengths.snapshot());
}

bool RunningRace::isExistRadioSpeedLength() const
{
    return hasLength(m_radioSpeedLengths.snapshot());
}

void RunningRace::saveAverageSpeedLeng()
{
    saveValue(QStringLiteral("AverageSpeedLeng"),
              SettingText::writeTable(m_averageSpeedLengths.snapshot(), boost::make_optional(0U)));
}

void RunningRace::saveRadioSpeedLeng()
{
    saveValue(QStringLiteral("RadioSpeedLeng"),
              SettingText::writeTable(m_radioSpeedLengths.snapshot(), boost::make_optional(0U)));
}

// --- Reference times and reference data ---

QVariantList RunningRace::getListReferenceTimes() const
{
    return valuesWhere(m_referenceTimes.snapshot(), [](int, qint64) { return true; });
}

void RunningRace::setListReferenceTimes(const QVariantList& list)
{
    QMap<int, qint64> table;
    for (int i = 0; i < list.size(); ++i)
        table.insert(i + 1, list.at(i).toLongLong());
    m_referenceTimes.replace(table);
}

void RunningRace::saveReferenceTimes()
{
    saveValue(QStringLiteral("ReferenceTimes"),
              SettingText::writeTable(m_referenceTimes.snapshot(), boost::make_optional(qint64(0))));
}

void RunningRace::setReferenceData(int logicalChannel, const ReferenceData& data)
{
    m_referenceData.insert(logicalChannel, data);
}

bool RunningRace::hasReferenceData(int logicalChannel) const
{
    return m_referenceData.snapshot().contains(logicalChannel);
}

QVariantList RunningRace::getListReferenceData() const
{
    const QMap<int, ReferenceData> table = referenceDataTable();
    QVariantList list;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        list.append(QVariantMap{{QStringLiteral("LogicalChannel"), it.key()},
                                {QStringLiteral("Time"), qlonglong(it->time)},
                                {QStringLiteral("LowerGap"), qlonglong(it->lowerGap)},
                                {QStringLiteral("UpperGap"), qlonglong(it->upperGap)}});
    }
    return list;
}

void RunningRace::setListReferenceData(const QVariantList& list)
{
    constexpr int FieldCount = 4;
    QMap<int, ReferenceData> table;
    for (const QVariant& element : list) {
        const QVariantList fields = element.toList();
        if (fields.size() < FieldCount) {
            qCWarning(lcRace) << "Reference data entry passed over: it has" << fields.size() << "of 4 values";
            continue;
        }
        table.insert(fields.at(0).toInt(),
                     ReferenceData{fields.at(1).toLongLong(), fields.at(2).toLongLong(), fields.at(3).toLongLong()});
    }
    m_referenceData.replace(table);
}

void RunningRace::saveReferenceData()
{
    saveValue(QStringLiteral("ReferenceData"), referenceDataText(referenceDataTable()));
}

bool RunningRace::isInReferenceWindow(uint logicalChannel, qint64 ticks) const
{
    const QMap<int, ReferenceData> table = referenceDataTable();
    const auto found = table.constFind(int(logicalChannel));
    if (found == table.cend() || found->time == 0)
        return true;
    if (found->lowerGap != 0 && ticks < windowEdge(found->time, found->lowerGap, -1))
        return false;
    if (found->upperGap != 0 && ticks > windowEdge(found->time, found->upperGap, 1))
        return false;
    return true;
}

// --- Runs for the total ---

void RunningRace::resetRunsForTotal(bool value)
{
    QMap<int, bool> table;
    for (int run = 0; run <= LastRun; ++run)
        table.insert(run, value);
    m_runsForTotal.replace(table);
}

void RunningRace::resetRunForTotal(int run)
{
    m_runsForTotal.replace({{run, true}});
}

QVariantList RunningRace::getListRunsForTotal() const
{
    return keysWhere(m_runsForTotal.snapshot(), [](int, bool counts) { return counts; });
}

void RunningRace::saveRunsForTotal()
{
    saveValue(QStringLiteral("RunsForTotal"), SettingText::writeTable(m_runsForTotal.snapshot()));
}

// --- Reading the tables back ---

// A table key that is absent (or a text that is no table) leaves its table.
void RunningRace::loadRunningRaceTables(const QVariant& idRace)
{
    const auto loadTable = [&](const char* key, auto& guarded) {
        auto table = guarded.snapshot();
        SettingText::readTable(loadStringValue(idRace, QLatin1String(key), QString()), table);
        guarded.replace(table);
    };
    loadTable("IsNormallyClosed", m_normallyClosed);
    for (const LineFamily family : LineFamilies)
        loadTable(LineStatusKeys[family], m_lineStatus[family]);
    {
        QMutexLocker lock(&m_channelMapEditMutex);
        QMap<int, int> channels = logicalChannels();
        SettingText::readTable(loadStringValue(idRace, QStringLiteral("Physic2Logic"), QString()), channels);
        setLogicalChannels(channels);
    }
    loadTable("HoldoffTimes", m_holdoffTimes);
    loadTable("RunsForTotal", m_runsForTotal);
    loadTable("AverageSpeedLeng", m_averageSpeedLengths);
    loadTable("RadioSpeedLeng", m_radioSpeedLengths);
    loadTable("ReferenceTimes", m_referenceTimes);
    const QString referenceData = loadStringValue(idRace, QStringLiteral("ReferenceData"), QString());
    if (!referenceData.isEmpty()) {
        if (const auto table = referenceDataOf(referenceData))
            m_referenceData.replace(*table);
    }
}

// The first eight inputs of each of the ten line-input pods. An input the
// map does not list counts as assigned; the query does not add it to the
// map, which would route that input to the start.
bool RunningRace::isQuellinDefined() const
{
    constexpr int PodCount = 10;
    constexpr int PodSpacing = Qiv3Enum::QPOD1_CODE - Qiv3Enum::QPOD0_CODE;
    constexpr int InputsPerPod = 8;
    const QMap<int, int> channels = logicalChannels();
    for (int pod = 0; pod < PodCount; ++pod) {
        for (int input = 0; input < InputsPerPod; ++input) {
            const int code = Qiv3Enum::QPOD0_CODE + pod * PodSpacing + input;
            if (channels.value(code, 0) != Qiv3Enum::QNOT_ASSIGNED)
                return true;
        }
    }
    return false;
}

} // namespace Kx::Qiv3::UI
