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

const char* const LineStatusKeys[] = {"LineStatusStart", "LineStatusLap", "LineStatusStop", "LineStatusAux"};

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

void RunningRace::saveLinesAssignment()
{
    saveValue(QStringLiteral("Physic2Logic"), SettingText::writeTable(logicalChannels()));
}

// --- Hold-off ---

void RunningRace::setHoldoffTimesManuals(qlonglong holdoffMillis)
{
    setWiredHoldoff(holdoffMillis, true);
    saveHoldoffTimes();
}

void RunningRace::setHoldoffTimesTubes(qlonglong holdoffMillis)
{
    setWiredHoldoff(holdoffMillis, false);
    saveHoldoffTimes();
}

void RunningRace::saveHoldoffTimes()
{
    saveValue(QStringLiteral("HoldoffTimes"), SettingText::writeTable(holdoffTable(), boost::make_optional(qint64(0))));
}

// --- Line families and their locks ---

void RunningRace::saveLinesStatus()
{
    for (const LineFamily family : LineFamilies)
        saveValue(QLatin1String(LineStatusKeys[family]), SettingText::writeTable(lineStatusTable(family)));
}

// --- Normally closed lines ---

void RunningRace::saveIsNormallyClosed()
{
    saveValue(QStringLiteral("IsNormallyClosed"), SettingText::writeTable(m_normallyClosed.snapshot()));
}

// --- Speed bases ---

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

void RunningRace::saveReferenceTimes()
{
    saveValue(QStringLiteral("ReferenceTimes"),
              SettingText::writeTable(m_referenceTimes.snapshot(), boost::make_optional(qint64(0))));
}

void RunningRace::saveReferenceData()
{
    saveValue(QStringLiteral("ReferenceData"), referenceDataText(referenceDataTable()));
}

// --- Runs for the total ---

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

} // namespace Kx::Qiv3::UI
