// The business objects over real stores: the write hook, the guard that
// logs a failure once and passes it on, and the settings' store switch.

#include "bizfixture.h"

#include "biz/configurationsbiz.h"
#include "biz/eventsbiz.h"
#include "biz/racesbiz.h"
#include "biz/settingsbiz.h"
#include "biz/softwaresbiz.h"
#include "core/entities/setting.h"
#include "core/entities/software.h"

#include <QFile>
#include <QJsonObject>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// The hook is there for business classes to prepare what they write.
class CountingSoftwaresBiz : public Biz::SoftwaresBiz
{
public:
    // Keeps every entity handed to the hook in call order, repeats included, so the tests can
    // check both how often and in which order it ran.
    void beforeWrite(EntityPtr<Entities::Software> software) override { written.append(software); }
    EntityList<Entities::Software> written;
};

// The key is set here and not left to the store, so adding the same entity a second time is a
// duplicate key.
EntityPtr<Entities::Software> newSoftware(const QString& name)
{
    const auto software = EntityPtr<Entities::Software>::create();
    software->setidSoftware(newKey());
    software->setSoftwareName(name);
    return software;
}

// The race is only a reference made from its key. Tests that store the setting in the database
// insert the race row first.
EntityPtr<Entities::Setting> newSetting(const QVariant& idRace, const QString& name, const QString& value)
{
    const auto setting = EntityPtr<Entities::Setting>::create(QVariant(newKey()));
    setting->setidRace(EntityPtr<Race>::create(idRace));
    setting->setParameterName(name);
    setting->setDataValue(value);
    return setting;
}

// Whether the logged line names exactly that operation.
bool names(const QString& line, const QString& operation)
{
    // Compares whole words between spaces, so a line that names "X::addAll" does not pass for
    // "X::add".
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(operation);
}

// Callers count these lines to prove that a failure was logged once and not again at each level it
// passed through.
QStringList exceptionLines(const LogCapture& log)
{
    return log.messages().filter(QStringLiteral("****Exception****"));
}

using BizTest = MappingTest;

TEST_F(BizTest, EveryWriteOfAnEntityPassesTheHookFirst)
{
    CountingSoftwaresBiz biz;
    const auto first = newSoftware("First");
    const auto second = newSoftware("Second");
    biz.add(first);
    biz.add(second);
    // Compared as a list, so the order of the calls counts as well as their number.
    EXPECT_EQ(biz.written, EntityList<Entities::Software>({first, second}));

    second->setSoftwareName(QStringLiteral("Renamed"));
    biz.update(second);
    biz.update(EntityList<Entities::Software>{first, second});
    biz.update(EntityList<Entities::Software>{});
    // A list update runs the hook for each element in list order, and an empty list runs it for
    // none: two adds, one single update and two from the list make five.
    EXPECT_EQ(biz.written, EntityList<Entities::Software>({first, second, second, first, second}));
    EXPECT_EQ(scalar("SELECT SoftwareName FROM Softwares WHERE idSoftware = ?", {second->Key()}), "Renamed");

    biz.remove(first);
    biz.getSingle(second->Key(), false);
    biz.list(true);
    biz.clear();
    // Removing, reading and clearing write no entity, so the count stays at five.
    EXPECT_EQ(biz.written.size(), 5);
    EXPECT_EQ(rowCount("Softwares"), 0);
}

TEST_F(BizTest, AFailureIsLoggedOnceUnderItsOperationAndPassedOnUnchanged)
{
    CountingSoftwaresBiz biz;
    const auto software = biz.add(newSoftware("Firmware"));
    // The capture starts after the first, successful add, so what it holds belongs to the failing
    // one.
    LogCapture log;
    try {
        biz.add(software);
        FAIL() << "a second row with the same key was stored";
    } catch (const Exceptions::KxDataException<Entities::Software>& failure) {
        EXPECT_EQ(failure.entity, software);
        const QStringList lines = exceptionLines(log);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.at(0).contains("Kx::Qiv3::Biz::BaseBiz<Kx::Qiv3::Entities::Software,"))
            << lines.at(0).toStdString();
        // The logged name has a space after the comma between its template arguments. Split into
        // words, its last part is therefore "Kx::Qiv3::Dal::SoftwaresDal>::add", with the closing
        // bracket of the template.
        EXPECT_TRUE(names(lines.at(0), "Kx::Qiv3::Dal::SoftwaresDal>::add")) << lines.at(0).toStdString();
        EXPECT_TRUE(lines.at(0).contains(failure.message)) << lines.at(0).toStdString();
    }
    EXPECT_EQ(biz.written.size(), 2) << "the hook runs before the store is asked";
}

TEST_F(BizTest, AnEntitySpecificQueryLogsUnderItsOwnName)
{
    // Renaming the table makes the query fail inside a database that is otherwise open and usable.
    exec("ALTER TABLE Configurations RENAME TO Gone");
    Biz::ConfigurationsBiz configurations;
    LogCapture log;
    EXPECT_THROW(configurations.listByProgram("SI", 0), Exceptions::KxDataException<Entities::Configuration>);
    const QStringList lines = exceptionLines(log);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(names(lines.at(0), "Kx::Qiv3::Biz::ConfigurationsBiz::listByProgram")) << lines.at(0).toStdString();
}

TEST_F(BizTest, FindingAnEventOnABrokenDatabaseAnswersNotFound)
{
    exec("ALTER TABLE Events RENAME TO Gone");
    Biz::EventsBiz events;
    LogCapture log;
    // findEvent logs the failure and answers false, so its caller cannot tell a broken database
    // from a missing event. count() below logs as well but lets the exception through, which
    // brings the total to two lines.
    EXPECT_FALSE(events.findEvent(QVariant(newKey()), false));
    ASSERT_EQ(exceptionLines(log).size(), 1);
    EXPECT_TRUE(names(exceptionLines(log).at(0), "Kx::Qiv3::Biz::EventsBiz::findEvent"));
    EXPECT_THROW(events.count(QVariant(newKey()), false), std::exception);
    EXPECT_EQ(exceptionLines(log).size(), 2);
}

TEST_F(BizTest, SettingsGoToAnXmlFileAndBackToTheDatabase)
{
    const QString idRace = newKey();
    insertRace(idRace);
    Biz::SettingsBiz settings;
    settings.add(newSetting(idRace, "Precision", "3"));

    const QString file = filePath("exported.xml");
    settings.useXmlSettingsStore(file);
    // While the file store is current, writes go to it alone. The two stores share nothing: each
    // parameter is found only in the store it was added to.
    settings.add(newSetting(idRace, "IdConfiguration", "SW_MA"));
    EXPECT_EQ(settings.get(idRace, "IdConfiguration"), "SW_MA");
    EXPECT_FALSE(settings.get(idRace, "Precision").isValid());
    settings.useDatabaseSettingsStore();

    EXPECT_TRUE(readFile(file).contains("<IdConfiguration>SW_MA</IdConfiguration>")) << readFile(file).toStdString();
    EXPECT_EQ(settings.get(idRace, "Precision"), "3");
    EXPECT_FALSE(settings.get(idRace, "IdConfiguration").isValid());

    // A file that is no settings file leaves the database store current.
    writeFile(filePath("broken.xml"), "<SettingsMap><open>");
    // The failed switch throws, and the check after it shows that the database is still being
    // read.
    EXPECT_THROW(settings.useXmlSettingsStore(filePath("broken.xml")), Exceptions::KxException);
    EXPECT_EQ(settings.get(idRace, "Precision"), "3");
}

TEST_F(BizTest, SettingsReadTheCallersJsonObjectWhileItIsCurrent)
{
    const QString idRace = newKey();
    insertRace(idRace);
    Biz::SettingsBiz settings;
    settings.add(newSetting(idRace, "Precision", "3"));

    QJsonObject parameters{{"Precision", "1"}};
    // The store works on the caller's object and not on a copy, so the "Rounding" added below
    // turns up in parameters. The object has to stay alive for as long as this store is current.
    settings.useJsonSettingsStore(parameters);
    EXPECT_EQ(settings.get(idRace, "Precision"), "1");
    settings.add(newSetting(idRace, "Rounding", "2"));
    // parameters is declared after settings and so is destroyed first; switching back here ends
    // its use in time.
    settings.useDatabaseSettingsStore();

    EXPECT_EQ(parameters.value("Rounding").toString(), "2");
    EXPECT_EQ(settings.get(idRace, "Precision"), "3");
}

} // namespace
