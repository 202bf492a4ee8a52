// The per-race settings store on a real race file: every key of the race
// with its default when it has no row, its text and its value after the file
// was closed and opened again, the texts at their edges, the configuration
// files, and saves that must reach the race's own rows whatever store
// another save switched to meanwhile.
#include "racefilefixture.h"

#include "dal/xmlsettingsdal.h"
#include "race/racesettings.h"

#include <QDir>
#include <QJsonObject>
#include <QMetaObject>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using Entities::EntityPtr;
using UI::RunningRace;

// A key of the race that fills one of its properties: the value it reads
// when the race has no row for it, and a value that differs, with its text.
struct KeyCase
{
    const char* key;
    const char* property;
    QVariant defaultValue;
    QVariant sample;
    const char* sampleText;
};

bool isFlag(const KeyCase& c)
{
    return c.defaultValue.type() == QVariant::Bool;
}

// A single-start race (the locked-events box is on by default there).
const std::vector<KeyCase>& raceKeys()
{
    static const std::vector<KeyCase> cases{
        {"TimePrecision", "timePrecision", 2, 3, "3"},
        {"IsCronoCut", "isCronoCut", false, true, "1"},
        {"IsIaafRule", "isIaafRule", false, true, "1"},
        {"IsGapEnabled", "isGapEnabled", true, false, "0"},
        {"SpeedUnit", "speedUnit", 1, 3, "3"},
        {"SpeedMaxRange", "speedMaxRange", 0, 1, "1"},
        {"DisplayMode", "displayMode", 0, 2, "2"},
        {"IsMultibase", "isMultibase", true, false, "0"},
        {"IsOnlySeconds", "isOnlySeconds", false, true, "1"},
        {"RankType", "rankType", 0, 1, "1"},
        {"TieMode", "tieMode", 2, 1, "1"},
        {"BestTimeOfRuns", "bestTimeOfRuns", 0, 3, "3"},
        {"IsHandlePenaltiesWithoutTimes", "isHandlePenaltiesWithoutTimes", false, true, "1"},
        {"IsQuessaFilterEnabled", "isQuessaFilterEnabled", false, true, "1"},
        {"UseAveragePenalty", "useAveragePenalty", false, true, "1"},
        {"PenaltyMode", "penaltyMode", 1, 0, "0"},
        // 64-bit values beyond 32 bits.
        {"PenaltyFactorInTime", "penaltyFactorInTime", 0, 5000000000LL, "5000000000"},
        {"ReferenceTimeType", "referenceTimeType", 0, 1, "1"},
        {"MaxReferenceTime", "maxReferenceTime", 0, 88565976000000LL, "88565976000000"},
        {"PrecisionReferenceTime", "precisionReferenceTime", 50000, 5000, "5000"},
        {"IsUseAthleteReferenceTime", "isUseAthleteReferenceTime", false, true, "1"},
        {"PointPrecision", "pointPrecision", 50000, 500, "500"},
        {"PenaltyPointVisualizationMode", "penaltyPointVisualizationMode", 0, 1, "1"},
        {"CurrentRun", "currentRun", 1, 4, "4"},
        {"IsForerunnerEnabled", "isForerunnerEnabled", false, true, "1"},
        {"DisplayboardNumber", "displayboardNumber", 1, 2, "2"},
        {"LockKeyDeleteEvents", "lockKeyDeleteEvents", false, true, "1"},
        {"IsPrintDataFromNet", "isPrintDataFromNet", true, false, "0"},
        {"IsSendConfigurationFromNet", "isSendConfigurationFromNet", true, false, "0"},
        {"IsSendStartGroupForAll", "isSendStartGroupForAll", false, true, "1"},
        {"IsGroupRunEnabled", "isGroupRunEnabled", false, true, "1"},
        {"TimeToRefreshListView", "timeToRefreshListView", 0, 250, "250"},
        {"IsCreateNewEventAfterChanges", "isCreateNewEventAfterChanges", false, true, "1"},
        {"IsDisplayEventLockedWithPopup", "isDisplayEventLockedWithPopup", true, false, "0"},
        {"EmulatorDisplayboardType", "emulatorDisplayboardType", 0, 1, "1"},
        {"EmulatorDisplayboardRows", "emulatorDisplayboardRows", 1, 3, "3"},
        {"EmulatorDisplayboardColumns", "emulatorDisplayboardColumns", 1, 2, "2"},
        {"EmulatorDisplayboardZoom", "emulatorDisplayboardZoom", 1.0, 1.5, "1.5"},
        {"IsNoiseFilterStartOn", "isNoiseFilterStartOn", true, false, "0"},
        {"IsNoiseFilterLapOn", "isNoiseFilterLapOn", false, true, "1"},
        {"IsNoiseFilterStopOn", "isNoiseFilterStopOn", false, true, "1"},
        {"IsNoiseFilterAuxOn", "isNoiseFilterAuxOn", false, true, "1"},
    };
    return cases;
}

// The keys that belong to the race on this device and stay out of a file.
bool isRunScoped(const KeyCase& c)
{
    const QByteArray key(c.key);
    return key == "CurrentRun" || key == "IsForerunnerEnabled" || key == "DisplayboardNumber";
}

// Numbers compare as numbers (enumerations, floats), flags as flags.
void expectValue(const RunningRace& race, const KeyCase& c, const QVariant& expected, const char* what)
{
    const QVariant read = race.property(c.property);
    ASSERT_TRUE(read.isValid()) << c.property;
    if (expected.type() == QVariant::Bool)
        EXPECT_EQ(read.toBool(), expected.toBool()) << c.key << " " << what;
    else if (expected.type() == QVariant::Double)
        EXPECT_DOUBLE_EQ(read.toDouble(), expected.toDouble()) << c.key << " " << what;
    else
        EXPECT_EQ(read.toLongLong(), expected.toLongLong()) << c.key << " " << what;
}

void setSamples(RunningRace& race)
{
    for (const KeyCase& c : raceKeys())
        ASSERT_TRUE(race.setProperty(c.property, c.sample)) << c.property;
}

class RaceSettingsFile : public RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        race = storeRace(QStringLiteral("SI_AS"));
    }

    QString settingsFile(const QString& name = QStringLiteral("export.qiv")) const { return filePath(name); }

    static QVariant fileValue(const QString& file, const QString& key)
    {
        return Dal_QxORM::XmlSettingsDal(file).get(QVariant(), key);
    }

    EntityPtr<Entities::Race> race;
};

TEST_F(RaceSettingsFile, EveryKeyReadsItsDefaultWhenTheRaceHasNoRow)
{
    auto running = openRace(race);
    setSamples(*running);
    running->setTimeRounding(5);
    running->setPenaltyOrder(Qiv3Enum::PENALTY_ASC);
    exec(QStringLiteral("DELETE FROM Settings"));

    ASSERT_TRUE(running->loadRaceParameters());
    for (const KeyCase& c : raceKeys())
        expectValue(*running, c, c.defaultValue, "default");
    EXPECT_EQ(running->timeRounding(), 0);
    EXPECT_EQ(running->precisionTicks(), 500);
    EXPECT_EQ(running->penaltyOrder(), Qiv3Enum::PENALTY_DESC);
    EXPECT_EQ(rowCount(race), 0) << "loading writes nothing";
}

TEST_F(RaceSettingsFile, EveryKeyIsSavedAsItsTextAndReadBackAfterTheFileWasReopened)
{
    {
        auto running = openRace(race);
        setSamples(*running);
        running->setTimeRounding(5);
        running->setPenaltyOrder(Qiv3Enum::PENALTY_ASC);
        ASSERT_TRUE(running->saveRaceParameters());
    }
    for (const KeyCase& c : raceKeys())
        EXPECT_EQ(storedText(race, QLatin1String(c.key)), std::string(c.sampleText))
            << c.key;
    EXPECT_EQ(storedText(race, QStringLiteral("IdConfiguration")), std::string("SI_AS"));
    EXPECT_EQ(storedText(race, QStringLiteral("TimeRounding1")), std::string("5000"));
    EXPECT_EQ(storedText(race, QStringLiteral("TimeRounding2")), std::string("2500"));
    EXPECT_EQ(storedText(race, QStringLiteral("PenaltyOrder")), std::string("1"));

    reopenFile();
    auto reopened = openRace(race);
    ASSERT_TRUE(reopened->loadRaceParameters());
    for (const KeyCase& c : raceKeys())
        expectValue(*reopened, c, c.sample, "after reopening");
    EXPECT_EQ(reopened->timeRounding(), 5);
    EXPECT_EQ(reopened->roundingTicks(), 2500);
    EXPECT_EQ(reopened->penaltyOrder(), Qiv3Enum::PENALTY_ASC);
    // The forms follow the run read back.
    EXPECT_EQ(reopened->startingListFormRun(), 4);
    EXPECT_EQ(reopened->rankingFormRun(), 4);
}

// A number that does not read is 0 (an enumeration too, not its default);
// a flag is false only for "0", "false" and nothing.
TEST_F(RaceSettingsFile, UnreadableAndEmptyTextsReadAsNothingNotAsTheDefault)
{
    for (const char* text : {"abc", ""}) {
        auto running = openRace(race);
        for (const KeyCase& c : raceKeys())
            running->saveValue(QLatin1String(c.key), QLatin1String(text));
        ASSERT_TRUE(running->loadRaceParameters());
        const bool flagValue = QByteArray(text) == "abc";
        for (const KeyCase& c : raceKeys())
            expectValue(*running, c, isFlag(c) ? QVariant(flagValue) : QVariant(0), text);
    }
}

TEST_F(RaceSettingsFile, AValueWrittenTwiceLeavesOneRowWithTheSecondValue)
{
    auto running = openRace(race);
    running->saveValue(QStringLiteral("TieMode"), QStringLiteral("0"));
    const QString firstId =
        scalar(QStringLiteral("SELECT idSetting FROM Settings WHERE ParameterName = 'TieMode'")).toString();
    running->saveValue(QStringLiteral("TieMode"), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Settings WHERE ParameterName = 'TieMode'")).toInt(), 1);
    EXPECT_EQ(storedText(race, QStringLiteral("TieMode")), std::string("1"));
    const QString secondId =
        scalar(QStringLiteral("SELECT idSetting FROM Settings WHERE ParameterName = 'TieMode'")).toString();
    EXPECT_NE(secondId, firstId);
    EXPECT_EQ(secondId.size(), 36);

    // A null value is stored as the empty text.
    running->saveValue(QStringLiteral("TieMode"), QString());
    EXPECT_EQ(storedText(race, QStringLiteral("TieMode")), std::string());
    EXPECT_TRUE(running->existsValue(race->idRace(), QStringLiteral("TieMode")));
    EXPECT_FALSE(running->existsValue(race->idRace(), QStringLiteral("NoSuchKey")));
}

// The rows of one race are not another's.
TEST_F(RaceSettingsFile, EachRaceReadsItsOwnRows)
{
    const EntityPtr<Entities::Race> other = storeRace(QStringLiteral("SI_AS"));
    openRace(race)->saveValue(QStringLiteral("BestTimeOfRuns"), QStringLiteral("2"));
    auto running = openRace(other);
    EXPECT_EQ(running->loadUIntValue(other->idRace(), QStringLiteral("BestTimeOfRuns"), 9), 9U);
    EXPECT_EQ(running->loadUIntValue(race->idRace(), QStringLiteral("BestTimeOfRuns"), 9), 2U);
}

TEST_F(RaceSettingsFile, OptionalNumbersTakeTheirDefaultForABlankText)
{
    auto running = openRace(race);
    const QVariant id = race->idRace();
    running->saveValue(QStringLiteral("SerialRunOffline"), QStringLiteral("  "));
    running->saveValue(QStringLiteral("SemaStartTime"), QStringLiteral("88565976000000"));
    EXPECT_EQ(running->loadOptionalUIntValue(id, QStringLiteral("SerialRunOffline"), boost::none), boost::none);
    EXPECT_EQ(running->loadOptionalUIntValue(id, QStringLiteral("Absent"), 3U), boost::make_optional(3U));
    EXPECT_EQ(running->loadOptionalLongLongValue(id, QStringLiteral("SemaStartTime"), boost::none),
              boost::make_optional(88565976000000LL));
}

// A file carries the race's parameters and its configuration, not its run,
// forerunner mode or displayboard number; the race's rows stay as they were.
TEST_F(RaceSettingsFile, AnExportedConfigurationIsImportedByAnotherRace)
{
    auto running = openRace(race);
    setSamples(*running);
    const std::string rowsBefore = sqlite3(QStringLiteral("SELECT * FROM Settings ORDER BY ParameterName"));
    writeFile(settingsFile(), "left from an earlier export");

    ASSERT_TRUE(running->exportConfiguration(settingsFile()));
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT * FROM Settings ORDER BY ParameterName")), rowsBefore);
    EXPECT_EQ(fileValue(settingsFile(), QStringLiteral("IdConfiguration")).toString(), QStringLiteral("SI_AS"));
    for (const KeyCase& c : raceKeys()) {
        const QVariant stored = fileValue(settingsFile(), QLatin1String(c.key));
        if (isRunScoped(c))
            EXPECT_FALSE(stored.isValid()) << c.key;
        else
            EXPECT_EQ(stored.toString(), QLatin1String(c.sampleText)) << c.key;
    }

    const EntityPtr<Entities::Race> other = storeRace(QStringLiteral("SI_NS"));
    auto importing = openRace(other);
    ASSERT_TRUE(importing->checkToImportConfiguration(settingsFile()));
    ASSERT_TRUE(importing->importConfiguration(settingsFile()));
    for (const KeyCase& c : raceKeys())
        expectValue(*importing, c, isRunScoped(c) ? c.defaultValue : c.sample, "imported");
    EXPECT_EQ(rowCount(other), 0) << "an import reaches the rows with the next save";
}

TEST_F(RaceSettingsFile, AConfigurationFitsOnlyRacesOfItsProgram)
{
    ASSERT_TRUE(openRace(race)->exportConfiguration(settingsFile()));
    EXPECT_FALSE(openRace(storeRace(QStringLiteral("GS_MA")))->checkToImportConfiguration(settingsFile()));
    EXPECT_FALSE(openRace(storeRace(QStringLiteral("SW_MA")))->checkToImportConfiguration(settingsFile()));
    EXPECT_TRUE(openRace(storeRace(QStringLiteral("SI_RE")))->checkToImportConfiguration(settingsFile()));

    writeFile(settingsFile(QStringLiteral("empty.qiv")), "<SettingsMap/>");
    EXPECT_FALSE(openRace(race)->checkToImportConfiguration(settingsFile(QStringLiteral("empty.qiv"))));
    EXPECT_FALSE(openRace(race)->checkToImportConfiguration(settingsFile(QStringLiteral("missing.qiv"))));
}

// Nothing is read from a file that is no settings file, and nothing changes.
TEST_F(RaceSettingsFile, AFileThatIsNoSettingsFileLoadsNothing)
{
    ASSERT_TRUE(openRace(race)->exportConfiguration(settingsFile()));
    QFile::copy(settingsFile(), settingsFile(QStringLiteral("export.QIV")));
    writeFile(settingsFile(QStringLiteral("broken.qiv")), "no settings at all");
    auto running = openRace(race);
    running->setIsCronoCut(true);
    for (const char* name : {"export.QIV", "broken.qiv", "missing.qiv"}) {
        EXPECT_FALSE(running->loadRaceParameters(settingsFile(QLatin1String(name)))) << name;
        EXPECT_TRUE(running->isCronoCut()) << name;
    }
    EXPECT_EQ(readFile(settingsFile(QStringLiteral("broken.qiv"))), QByteArray("no settings at all"));
    EXPECT_FALSE(QFile::exists(settingsFile(QStringLiteral("missing.qiv"))));
}

TEST_F(RaceSettingsFile, AnExportThatCannotReplaceTheOldFileWritesNothing)
{
    ASSERT_TRUE(QDir(filePath(QString())).mkdir(QStringLiteral("taken.qiv")));
    EXPECT_FALSE(openRace(race)->exportConfiguration(settingsFile(QStringLiteral("taken.qiv"))));
    // Nor does one without a name (it would land in the race's rows).
    EXPECT_FALSE(openRace(race)->exportConfiguration(QString()));
    EXPECT_EQ(rowCount(race), 0);
}

// Whatever name the operator gives, the export writes a settings file that
// the check accepts and the import reads, under that name or, lacking the
// suffix "qiv" as written, under that name with it; a file already written
// with the suffix keeps its name.
TEST_F(RaceSettingsFile, AConfigurationExportedUnderAnyNameIsCheckedAndImported)
{
    ASSERT_TRUE(QDir(filePath(QString())).mkdir(QStringLiteral("with.point")));
    struct Case
    {
        const char* name;
        const char* given;
        const char* written;
    };
    const Case cases[] = {
        {"with the suffix", "export.qiv", "export.qiv"},
        {"without a suffix", "export", "export.qiv"},
        {"another suffix", "export.txt", "export.txt.qiv"},
        {"the suffix in capitals", "export.QIV", "export.QIV.qiv"},
        {"a folder with a point", "with.point/export", "with.point/export.qiv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString given = filePath(QLatin1String(c.given));
        const QString written = filePath(QLatin1String(c.written));
        EXPECT_EQ(RunningRace::configurationFileName(given), written);
        {
            auto running = openRace(race);
            running->setTimePrecision(Qiv3Enum::TIME_PRECISION_MIL);
            ASSERT_TRUE(running->exportConfiguration(given));
        }
        ASSERT_TRUE(QFile::exists(written));
        EXPECT_EQ(fileValue(written, QStringLiteral("IdConfiguration")).toString(), QStringLiteral("SI_AS"));
        if (given != written) {
            EXPECT_FALSE(QFile::exists(given)) << "nothing under the bare name";
        }

        for (const QString& name : {given, written}) {
            auto importing = openRace(storeRace(QStringLiteral("SI_NS")));
            ASSERT_NE(importing->timePrecision(), uint(Qiv3Enum::TIME_PRECISION_MIL));
            EXPECT_TRUE(importing->checkToImportConfiguration(name)) << name.toStdString();
            EXPECT_TRUE(importing->importConfiguration(name)) << name.toStdString();
            EXPECT_EQ(importing->timePrecision(), uint(Qiv3Enum::TIME_PRECISION_MIL)) << name.toStdString();
            EXPECT_FALSE(openRace(storeRace(QStringLiteral("SW_MA")))->checkToImportConfiguration(name))
                << "another program's race: " << name.toStdString();
        }
        QFile::remove(written);
    }
}

// A name that has no settings file of its own is neither accepted by the
// check nor imported: the race keeps its parameters.
TEST_F(RaceSettingsFile, ANameWithoutItsSettingsFileIsNoConfiguration)
{
    // A settings text under a name without the suffix is no settings file:
    // the loader opens it as a race database.
    {
        auto exporting = openRace(race);
        ASSERT_TRUE(exporting->exportConfiguration(filePath(QStringLiteral("elsewhere.qiv"))));
    }
    QFile::copy(filePath(QStringLiteral("elsewhere.qiv")), filePath(QStringLiteral("copied")));
    auto running = openRace(race);
    running->setIsCronoCut(true);
    for (const char* name : {"copied", "missing", "missing.qiv"}) {
        EXPECT_FALSE(running->checkToImportConfiguration(filePath(QLatin1String(name)))) << name;
        EXPECT_FALSE(running->importConfiguration(filePath(QLatin1String(name)))) << name;
        EXPECT_TRUE(running->isCronoCut()) << name;
    }
    EXPECT_FALSE(running->checkToImportConfiguration(QString()));
    for (const char* name : {"missing", "missing.qiv", "copied.qiv"})
        EXPECT_FALSE(QFile::exists(filePath(QLatin1String(name)))) << name;
    EXPECT_EQ(readFile(filePath(QStringLiteral("copied"))), readFile(filePath(QStringLiteral("elsewhere.qiv"))));
}

// The single-key saves of the user interface (the current run, the
// displayboard number) and those of other threads go to the race's rows,
// even while an export has switched the saves of its own thread to a file.
TEST_F(RaceSettingsFile, SavesOutsideAnExportReachTheRaceRowsNotTheFile)
{
    auto running = openRace(race);
    RunningRace* const r = running.get();
    bool ranDuringExport = false;
    QMetaObject::invokeMethod(
        r,
        [r, &ranDuringExport] {
            ranDuringExport = true;
            r->setDisplayboardNumber(7);
            std::thread worker([r] { r->setCurrentRun(4); });
            worker.join();
        },
        Qt::QueuedConnection);

    ASSERT_TRUE(running->exportConfiguration(settingsFile()));
    ASSERT_TRUE(ranDuringExport);
    EXPECT_EQ(storedText(race, QStringLiteral("DisplayboardNumber")), std::string("7"));
    EXPECT_EQ(storedText(race, QStringLiteral("CurrentRun")), std::string("4"));
    EXPECT_FALSE(fileValue(settingsFile(), QStringLiteral("DisplayboardNumber")).isValid());
    EXPECT_FALSE(fileValue(settingsFile(), QStringLiteral("CurrentRun")).isValid());
    EXPECT_EQ(rowCount(race), 2);
}

// The same holds for a JSON object standing in for the rows: only the
// thread that switched to it writes into it.
TEST_F(RaceSettingsFile, AJsonObjectTakesOnlyTheSavesOfItsOwnThread)
{
    auto running = openRace(race);
    QJsonObject parameters;
    {
        UI::RaceSettings::Session session(running->settings(), parameters);
        running->saveValue(QStringLiteral("LapMode"), QStringLiteral("1"));
        std::thread worker([&running] { running->saveValue(QStringLiteral("StartNumber"), QStringLiteral("12")); });
        worker.join();
        EXPECT_EQ(running->loadStringValue(race->idRace(), QStringLiteral("LapMode"), QString()), QStringLiteral("1"));
        EXPECT_FALSE(running->existsValue(race->idRace(), QStringLiteral("StartNumber")));
    }
    EXPECT_EQ(parameters, QJsonObject({{QStringLiteral("LapMode"), QStringLiteral("1")}}));
    EXPECT_EQ(storedText(race, QStringLiteral("StartNumber")), std::string("12"));
    EXPECT_EQ(storedText(race, QStringLiteral("LapMode")), NoRow);
    EXPECT_EQ(running->loadUIntValue(race->idRace(), QStringLiteral("StartNumber"), 0), 12U);
}

} // namespace
} // namespace Kx::Qiv3::Test
