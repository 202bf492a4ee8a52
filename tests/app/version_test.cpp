/*
 * Holds the application object to the two lines of the compiled-in version resource and to tables
 * of expected answers for names, translations, radio bits and generated events. The version tests
 * read that resource themselves and compare it with what the application reports or stores, so
 * they need no change when the version moves on. Each test that needs an application makes its own
 * through create() or init(). The chosen language and the properties on qApp are state that must
 * be put back before the next test.
 */
#include "applicationfixture.h"

#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "db/dbmaintenance.h"
#include "events/raweventslistmodel.h"
#include "testsupport.h"

#include <QDate>
#include <QFile>
#include <QSignalSpy>
#include <QVersionNumber>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

class VersionTest : public ApplicationFixture
{
protected:
    // The language goes back to the empty one, which shows the untranslated texts, while the
    // application still exists. The null check covers tests such as the first one, which makes no
    // application itself.
    void TearDown() override
    {
        if (UI::applicationInstance)
            application().setCurrentLanguage(QString());
        ApplicationFixture::TearDown();
    }
};

// The version resource as it is compiled in: two lines, each ended by a
// carriage return and a line feed.
QList<QByteArray> versionResourceLines()
{
    QFile file(QStringLiteral(":/VERSION"));
    // An unreadable resource gives an empty list, so callers must assert the size before they
    // index into it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The last line feed adds an empty third part: "a\r\nb\r\n" becomes "a\r", "b\r" and "". The
    // carriage returns stay on the lines.
    return file.readAll().split('\n');
}

TEST_F(VersionTest, TheVersionResourceHoldsTheVersionAndTheBuildDate)
{
    const QList<QByteArray> lines = versionResourceLines();
    // Two lines and the empty rest after the last line feed. This has to be an assertion that ends
    // the test, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty()) << "text after the build date";
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << "line " << i + 1 << " does not end in CR LF";
    const QString version = QString::fromLatin1(lines[0].chopped(1));
    int suffix = 0;
    // suffix receives the position where the number ends. For "1.2.3b" it would be 5 with a size
    // of 6, so equality with the size proves that nothing follows the number.
    const QVersionNumber number = QVersionNumber::fromString(version, &suffix);
    EXPECT_EQ(number.segmentCount(), 3) << version.toStdString();
    EXPECT_EQ(suffix, version.size()) << version.toStdString();
    EXPECT_TRUE(QDate::fromString(QString::fromLatin1(lines[1].chopped(1)), QStringLiteral("yyyy-MM-dd")).isValid());
}

TEST_F(VersionTest, VersionTypeNamesFollowTheNumberOnlyWhenAsked)
{
    const QList<QByteArray> lines = versionResourceLines();
    ASSERT_FALSE(lines.isEmpty());
    const QString version = QString::fromLatin1(lines[0].trimmed());
    Application& app = create();
    struct Case {
        Qiv3Enum::VersionType type;
        const char* name;
    };
    // The names carry their own leading space, so the expected text is a plain concatenation and
    // the standard version adds nothing at all.
    const Case cases[] = {{Qiv3Enum::STANDARD_VERSION, ""},
                          {Qiv3Enum::VARNOK_VERSION, " VARNOK"},
                          {Qiv3Enum::VINTAGE_CARS_TRAINING_VERSION, " Vintage Cars Training"}};
    for (const Case& c : cases) {
        app.setVersionType(c.type);
        EXPECT_EQ(app.getVersionNumber(true), version + QLatin1String(c.name));
        EXPECT_EQ(app.getVersionNumber(false), version);
        EXPECT_EQ(app.versionNumber(), version + QLatin1String(c.name));
    }
}

TEST_F(VersionTest, ANewRaceRecordsTheRunningVersionAsItsFirmware)
{
    const QList<QByteArray> lines = versionResourceLines();
    ASSERT_FALSE(lines.isEmpty());
    const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(lines[0].trimmed()));
    // Set before init(), so that the application starts with the test's own directory in place.
    qApp->setProperty("DB_DIR", dataDirectory());
    Application& app = init();
    app.newDatabase();
    // The resource has three segments but the table has four columns, so the build part is
    // expected as 0: 1.2.3 is stored as 1.2.3.0.
    EXPECT_EQ(sqlite3(app.databaseFileName(), QStringLiteral("SELECT MajorVersion || '.' || MinorVersion || '.' || "
                                                             "RevisionVersion || '.' || BuildVersion FROM Softwares "
                                                             "WHERE SoftwareName = 'Firmware'")),
              version.toString().toStdString() + ".0");
    // The properties live on the process-wide qApp and would carry over into later tests. Setting
    // an invalid QVariant removes a dynamic property; the databases are closed before that.
    Dal_QxORM::closeAllDatabases();
    for (const char* name : {"DB_DIR", "DATABASE_NAME"})
        qApp->setProperty(name, QVariant());
}

TEST_F(VersionTest, BuildDateIsOrderedByTheDateFormat)
{
    const QList<QByteArray> lines = versionResourceLines();
    ASSERT_GE(lines.size(), 2);
    const QDate built = QDate::fromString(QString::fromLatin1(lines[1].trimmed()), QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(built.isValid());

    Application& app = create();
    // A new application starts with the day first. The setting then takes effect on the same
    // object at the next call.
    EXPECT_EQ(app.getAppBuildDate(), built.toString(QStringLiteral("dd/MM/yyyy")));
    app.setDateFormatSetting(Qiv3Enum::DATE_FORMAT_MM_DD_YYYY);
    EXPECT_EQ(app.getAppBuildDate(), built.toString(QStringLiteral("MM/dd/yyyy")));
}

TEST_F(VersionTest, ProgramNamesGoByTheFirstTwoLettersOfTheCode)
{
    const Application& app = create();
    // Whatever follows the first two letters is ignored, as in "SW_MA". The match is
    // case-sensitive, and a code that is unknown or shorter than two letters gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"SW_MA", "Swimming"},  {"SI", "Single Starts"},      {"GS_XX", "Group Starts"},
        {"PC", "PC-Online"},    {"SS_CD", "Simple Stopwatch"}, {"PS", "Parallel Slalom"},
        {"DT", "Dual Timer"},   {"SJ_AA", "Show Jumping"},    {"TL", "Training Light"},
        {"AS_PC", "Vintage Cars"}, {"VT", "Vintage Cars Training"}, {"sw", ""},
        {"", ""},               {"S", ""},                    {"XX", ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(app.getRaceName(QLatin1String(code)), QLatin1String(name)) << code;
}

TEST_F(VersionTest, BuiltInTranslationsAreLoadedByLanguage)
{
    Application& app = create();
    EXPECT_TRUE(app.existTranslationFile(QStringLiteral(":/resources/languages/QivPro_it_IT.qm")));
    EXPECT_FALSE(app.existTranslationFile(QStringLiteral(":/resources/languages/QivPro_fr_FR.qm")));
    // The empty language comes last on purpose: it must drop the Chinese translation loaded just
    // before it. The texts are not all ASCII, hence fromUtf8 below.
    const std::pair<const char*, const char*> cases[] = {
        {"it_IT", "Nuoto"}, {"de_DE", "Schwimmen"}, {"es_ES", "Natación"}, {"zh_CN", "游泳"}, {"", "Swimming"}};
    for (const auto& [language, swimming] : cases) {
        // A new capture for each language, so that a message is charged to the language that
        // caused it.
        LogCapture log;
        app.setCurrentLanguage(QString::fromUtf8(language));
        EXPECT_EQ(app.getRaceName(QStringLiteral("SW")), QString::fromUtf8(swimming)) << language;
        EXPECT_FALSE(log.messages().contains(QStringLiteral("Translation file not found"))) << language;
    }
}

TEST_F(VersionTest, LanguagesWithoutATranslationRunUntranslated)
{
    Application& app = create();
    // Starting from Italian makes the fallback visible. Without it "Swimming" would appear even if
    // the failed change had left the old translation loaded.
    app.setCurrentLanguage(QStringLiteral("it_IT"));
    {
        LogCapture log;
        app.setCurrentLanguage(QStringLiteral("fr_FR"));
        EXPECT_EQ(app.getRaceName(QStringLiteral("SW")), QStringLiteral("Swimming"));
        EXPECT_TRUE(log.messages().contains(QStringLiteral("Translation file not found")));
    }
    app.setCurrentLanguage(QStringLiteral("it_IT"));
    {
        LogCapture log;
        app.setCurrentLanguage(QStringLiteral("en_GB"));
        EXPECT_EQ(app.getRaceName(QStringLiteral("SW")), QStringLiteral("Swimming"));
        // English needs no translation file, so unlike French it must not be reported as missing
        // one.
        EXPECT_TRUE(log.messages().isEmpty());
    }
}

TEST_F(VersionTest, RadioChannelBitsAreReadModulo32)
{
    Application& app = create();
    // 5 is binary 101, so bits 0 and 2 are set. Index 34 wraps to 2 and reads 1, index 33 wraps to
    // 1 and reads 0.
    app.setRadioChannel(5);
    const std::pair<uint, int> cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {32, 1}, {34, 1}, {33, 0}};
    for (const auto& [index, bit] : cases)
        EXPECT_EQ(app.getRadioChannelBit(index), bit) << index;
}

TEST_F(VersionTest, GeneratedEventsGoToTheFrontOfTheirBuffer)
{
    Application& app = init();
    struct Case {
        uint logicalChannel;
        uint physicalChannel;
        int buffer;
    };
    // Logical channel 65535 goes to the stop buffer and 0 to the start buffer; 1 and 65534 both
    // end up among the laps.
    const Case cases[] = {{65535, 0, UI::STOP_EVENTS_BUFFER},
                          {0, 3, UI::START_EVENTS_BUFFER},
                          {1, 2, UI::LAP_EVENTS_BUFFER},
                          {65534, 0, UI::LAP_EVENTS_BUFFER}};
    for (const Case& c : cases) {
        QSignalSpy received(&app, &Application::eventReceived);
        app.generateEvent(c.logicalChannel, c.physicalChannel);
        // The second event differs only in its physical channel, which is how the check below can
        // tell that the newer one stands first.
        app.generateEvent(c.logicalChannel, c.physicalChannel + 1);
        const QVector<UI::RawEventsListModel::EventPtr> events = app.eventChannels().rawEventsListModel(c.buffer)->events();
        ASSERT_EQ(events.size(), 2) << c.logicalChannel;
        EXPECT_EQ(events.first()->PhysicalChannel(), c.physicalChannel + 1);
        EXPECT_EQ(events.first()->LogicalChannel(), c.logicalChannel);
        EXPECT_TRUE(events.first()->Ticks());
        EXPECT_EQ(received.count(), 2);
        // Two of the cases share the lap buffer. Without the clearing the second of them would
        // find four events instead of two.
        app.eventChannels().rawEventsListModel(c.buffer)->clear();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
