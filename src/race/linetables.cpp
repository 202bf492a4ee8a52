/*
 * Moves the race's per-channel tables between the race state and its settings store as text. A
 * saver takes a table from the race, turns it into text and stores it under a fixed key; load()
 * reads the same keys and puts the results back. The simple tables go through SettingText, while
 * the reference data have a JSON form of their own, written by referenceDataText and read by
 * referenceDataOf. importReferenceData builds that table from an athlete's events instead and then
 * saves it. No table is held here, so a saver must run after the race's table has changed.
 */
#include "race/linetables.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/timingconstants.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/eventtimesrules.h"
#include "race/logcategories.h"
#include "race/runningrace.h"
#include "race/settingkey.h"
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

// Indexed by RunningRace::LineFamily when saving and loading, so the order must follow the
// enumerators, and a family added to LineFamilies needs its key here.
const char* const LineStatusKeys[] = {"LineStatusStart", "LineStatusLap", "LineStatusStop", "LineStatusAux"};

// "ReferenceData": one object per channel, ascending.
QString referenceDataText(const QMap<int, RunningRace::ReferenceData>& table)
{
    QJsonArray entries;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // The channel is wrapped in a list of one number, which referenceDataOf expects. Channel 3
        // with time 61250 and gaps of 500 becomes
        // {"key":[3],"lowerGap":500,"time":61250,"upperGap":500}.
        entries.append(QJsonObject{{QStringLiteral("key"), QJsonArray{it.key()}},
                                   {QStringLiteral("time"), QJsonValue(qint64(it->time))},
                                   {QStringLiteral("lowerGap"), QJsonValue(qint64(it->lowerGap))},
                                   {QStringLiteral("upperGap"), QJsonValue(qint64(it->upperGap))}});
    }
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

// A member that is absent or gives no integer counts as 0, so an entry with a valid channel is
// kept even when its time or gaps are missing.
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
    // Valid JSON is not enough: an object at the top level is refused too, since only a list can
    // hold the entries.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcRace) << "Reference data kept: the text is no list:" << text.left(80);
        return boost::none;
    }
    QMap<int, RunningRace::ReferenceData> table;
    for (const QJsonValue& element : document.array()) {
        // An element that is no object turns into an empty one here, so it has no key and is
        // passed over below like any entry without a channel.
        const QJsonObject entry = element.toObject();
        const QJsonArray key = entry.value(QStringLiteral("key")).toArray();
        const boost::optional<qint64> channel = key.isEmpty() ? boost::none : SettingText::integerOf(key.first());
        // The range is checked on the 64-bit value, before the cast to int: 2147483648 is passed
        // over rather than wrapped to another channel.
        if (!channel || *channel < 0 || *channel > std::numeric_limits<int>::max()) {
            qCWarning(lcRace) << "Reference data entry passed over: it names no channel";
            continue;
        }
        // When a channel occurs twice in the list, the later entry replaces the earlier one.
        table.insert(int(*channel), RunningRace::ReferenceData{memberNumber(entry, "time"),
                                                               memberNumber(entry, "lowerGap"),
                                                               memberNumber(entry, "upperGap")});
    }
    return table;
}

// Events that never give a reference: annulled, speed, disqualified,
// skipped and skipped-lap events.
constexpr qint64 NotAReference =
    EventFlags::ANN_FLAG | EventFlags::SPEED_BIT_FLAG | EventFlags::SQ_FLAG | EventFlags::SKIPPED_FLAGS;
constexpr qint64 LapFlag = EventFlags::LAP_BIT_FLAG;
constexpr qint64 StopFlag = EventFlags::STOP_BIT_FLAG;

// The net time of the athlete's event on the channel; none when the athlete
// has no such event or it has no net time.
boost::optional<qint64> netTimeOn(EventsListModelEx& events, const RunningRace& race, uint bibNumber, uint run,
                                  uint channel, qint64 andMask)
{
    const EventSearch search(events, &race);
    EventFilter filter = TimeRules::channelFilter(search, bibNumber, run, channel, NotAReference, false);
    // Set after channelFilter has built the filter, so the caller's flag decides whether a lap or
    // a stop event is sought.
    filter.andMask = andMask;
    const EventsListModelEx::EventPtr event = events.find(filter, false);
    if (!event)
        return boost::none;
    EventTimes times;
    events.calcTimes(event->idEvent(), bibNumber, run, channel, event, 0, &times);
    return times.netTime;
}

} // namespace

// The reference times and data are stored with the race's own keys, before
// the rest.
void LineTables::save()
{
    saveIsNormallyClosed();
    saveLinesStatus();
    saveLinesAssignment();
    saveHoldoffTimes();
    saveRunsForTotal();
    saveAverageSpeedLeng();
    saveRadioSpeedLeng();
    saveNoiseFilter();
}

void LineTables::saveNoiseFilter()
{
    // load() uses the same key list, so a filter added to noiseFilterKeys() is both stored and
    // read back.
    saveSettingKeys(m_race, m_race, noiseFilterKeys());
}

// --- Physical-to-logical map ---

void LineTables::saveLinesAssignment()
{
    m_race.saveValue(QStringLiteral("Physic2Logic"), SettingText::writeTable(m_race.logicalChannels()));
}

// --- Hold-off ---

void LineTables::saveHoldoffTimes()
{
    m_race.saveValue(QStringLiteral("HoldoffTimes"), SettingText::writeTable(m_race.holdoffTable(), boost::make_optional(qint64(0))));
}

// --- Line families and their locks ---

void LineTables::saveLinesStatus()
{
    for (const RunningRace::LineFamily family : RunningRace::LineFamilies)
        m_race.saveValue(QLatin1String(LineStatusKeys[family]), SettingText::writeTable(m_race.lineStatusTable(family)));
}

// --- Normally closed lines ---

void LineTables::saveIsNormallyClosed()
{
    m_race.saveValue(QStringLiteral("IsNormallyClosed"), SettingText::writeTable(m_race.m_normallyClosed.snapshot()));
}

// --- Speed bases ---

void LineTables::saveAverageSpeedLeng()
{
    m_race.saveValue(QStringLiteral("AverageSpeedLeng"),
              SettingText::writeTable(m_race.m_averageSpeedLengths.snapshot(), boost::make_optional(0U)));
}

void LineTables::saveRadioSpeedLeng()
{
    m_race.saveValue(QStringLiteral("RadioSpeedLeng"),
              SettingText::writeTable(m_race.m_radioSpeedLengths.snapshot(), boost::make_optional(0U)));
}

// --- Reference times and reference data ---

void LineTables::saveReferenceTimes()
{
    m_race.saveValue(QStringLiteral("ReferenceTimes"),
              SettingText::writeTable(m_race.m_referenceTimes.snapshot(), boost::make_optional(qint64(0))));
}

void LineTables::saveReferenceData()
{
    m_race.saveValue(QStringLiteral("ReferenceData"), referenceDataText(m_race.referenceDataTable()));
}

// --- Runs for the total ---

void LineTables::saveRunsForTotal()
{
    m_race.saveValue(QStringLiteral("RunsForTotal"), SettingText::writeTable(m_race.m_runsForTotal.snapshot()));
}

// --- Reading the tables back ---

void LineTables::load(const QVariant& idRace)
{
    const auto loadTable = [&](const char* key, auto& guarded) {
        // Reading starts from the present table, so that a key without text puts back what was
        // there instead of clearing it.
        auto table = guarded.snapshot();
        SettingText::readTable(m_race.loadStringValue(idRace, QLatin1String(key), QString()), table);
        guarded.replace(table);
    };
    loadTable("IsNormallyClosed", m_race.m_normallyClosed);
    for (const RunningRace::LineFamily family : RunningRace::LineFamilies)
        loadTable(LineStatusKeys[family], m_race.m_lineStatus[family]);
    {
        // Held from reading the map until it is set again, so that another edit under this mutex
        // cannot fall in between and be overwritten.
        QMutexLocker lock(&m_race.m_channelMapEditMutex);
        QMap<int, int> channels = m_race.logicalChannels();
        SettingText::readTable(m_race.loadStringValue(idRace, QStringLiteral("Physic2Logic"), QString()), channels);
        m_race.setLogicalChannels(channels);
    }
    loadTable("HoldoffTimes", m_race.m_holdoffTimes);
    loadTable("RunsForTotal", m_race.m_runsForTotal);
    loadTable("AverageSpeedLeng", m_race.m_averageSpeedLengths);
    loadTable("RadioSpeedLeng", m_race.m_radioSpeedLengths);
    loadTable("ReferenceTimes", m_race.m_referenceTimes);
    const QString referenceData = m_race.loadStringValue(idRace, QStringLiteral("ReferenceData"), QString());
    // An absent key is sorted out before parsing, as an empty text would be logged as no list. The
    // text "[]" does get through and empties the table.
    if (!referenceData.isEmpty()) {
        if (const auto table = referenceDataOf(referenceData))
            m_race.m_referenceData.replace(*table);
    }
    loadSettingKeys(m_race, idRace, m_race, noiseFilterKeys());
}

// --- Reference data taken from a run ---

bool LineTables::importReferenceData(int bibNumber, int run, int seconds)
{
    EventsListModelEx* events = m_race.eventsModel();
    // Checked before the casts to uint, where a negative number would become a huge one. Run 0 is
    // accepted, bib number 0 is not.
    if (!events || bibNumber <= 0 || run < 0)
        return false;
    const uint bib = uint(bibNumber);
    QMap<int, RunningRace::ReferenceData> imported;
    const boost::optional<uint> lastLap = events->getMaxLogicalChannel(uint(run), bib, NotAReference, LapFlag);
    // Without a lap channel the loop is skipped and the finish is still tried. A channel without a
    // net time leaves a gap: with a last lap of 3 and nothing on 2, channels 1 and 3 are taken.
    for (uint channel = 1; lastLap && channel <= *lastLap; ++channel) {
        if (const auto time = netTimeOn(*events, m_race, bib, uint(run), channel, LapFlag))
            imported.insert(int(channel), {*time, seconds, seconds});
    }
    if (const auto time = netTimeOn(*events, m_race, bib, uint(run), Qiv3Enum::QSTOP, StopFlag))
        imported.insert(int(Qiv3Enum::QSTOP), {*time, seconds, seconds});
    // Left before the replacement, so a run without usable times keeps the previous reference
    // data.
    if (imported.isEmpty())
        return false;
    // The whole table is exchanged, not merged: channels this run lacks lose their old reference.
    // It must precede the save, which reads the table from the race again.
    m_race.m_referenceData.replace(imported);
    saveReferenceData();
    return true;
}

} // namespace Kx::Qiv3::UI
