#include "rundefinitionsfixture.h"

#include "../events/eventsfixture.h"
#include "core/corecontext.h"
#include "core/mailboxcommand.h"
#include "core/workermailboxes.h"
#include "testsupport.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunDefinitionsListModelEx;

// The program worker's mailbox in the core context, as the application
// holds it, so that the commands an import posts can be read.
class RunDefinitionExchange : public RunDefinitionsRaceTest
{
protected:
    void SetUp() override
    {
        RunDefinitionsRaceTest::SetUp();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
    }

    void TearDown() override
    {
        UI::CoreContext::setMailboxes(nullptr);
        RunDefinitionsRaceTest::TearDown();
    }

    // The runs of the commands posted to the program's worker since the
    // last call, in order; any other command shows as "?".
    static QStringList postedRuns()
    {
        QStringList runs;
        while (const auto command = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0)) {
            const bool isRunChange =
                command->id == 15 && command->a.userType() == QMetaType::LongLong && !command->b.isValid();
            runs << (isRunChange ? command->a.toString() : QStringLiteral("?"));
        }
        return runs;
    }

    // The race's definitions as "key run heat lane3 relay extra start", in
    // run and key order; a definition's key shown as the name the test gave
    // it ("new" for a key the test does not know).
    QStringList definitions(const QMap<QString, QString>& names) const
    {
        QSqlQuery query = exec(QStringLiteral("SELECT idRunDefinition, Run, Heat, Lane3, IsRelay, Extra, StartTime "
                                              "FROM RunDefinitions WHERE idRace = ? ORDER BY Run, idRunDefinition"),
                               {race->idRace()});
        QStringList rows;
        while (query.next()) {
            QStringList values{names.value(query.value(0).toString(), QStringLiteral("new"))};
            for (int i = 1; i < 7; ++i)
                values << (query.isNull(i) ? QStringLiteral("-") : query.value(i).toString());
            rows << values.join(QLatin1Char(' '));
        }
        return rows;
    }

private:
    UI::WorkerMailboxes m_mailboxes;
};

// One array merged into two stored definitions: a record updates the
// definition with its key, else its run's, else makes one; what a record
// leaves out stays as stored.
TEST_F(RunDefinitionExchange, RecordsMergeIntoTheStoredDefinitions)
{
    const QString first = storeDefinition(race->idRace(), 1, 1, QStringLiteral("{\"TMax\":80}"));
    exec(QStringLiteral("UPDATE RunDefinitions SET StartTime = '09:00' WHERE idRunDefinition = ?"), {first});
    const QString second = storeDefinition(race->idRace(), 2, QVariant(), QStringLiteral("{\"A\":1}"));
    const QString third = newKey();
    const QMap<QString, QString> names{{first, "first"}, {second, "second"}, {third, "third"}};
    RunDefinitionsListModelEx& list = openModel();

    const QJsonArray records{
        QJsonObject{{"idRunDefinition", first.toUpper()}, {"Run", 1}, {"Heat", 3}, {"StartTime", "10:00"}},
        QJsonObject{{"Run", 2}, {"Lane3", "12"}, {"IsRelay", 1}, {"Extra", ""}},
        QJsonObject{{"idRunDefinition", third}, {"Run", 5}, {"IsRelay", true}, {"Lane3", 7}},
        QJsonObject{{"Heat", 4}},
        QJsonObject{{"Run", QJsonValue::Null}},
        QJsonValue(12),
    };
    ASSERT_TRUE(list.convertJSonArray(records));

    EXPECT_EQ(definitions(names), (QStringList{"first 1 3 - - {\"TMax\":80} 09:00", "new 2 - 0 0  -",
                                               "third 5 - 7 1 - -"}))
        << "the second took a new key; no record without run stored";
    EXPECT_EQ(postedRuns(), (QStringList{"1", "2", "5"}));
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(rowKeys().first(), first) << "the merged rows stay in their place";
    EXPECT_EQ(storedColumn(second, QStringLiteral("Run")), "(no row)");

    // The same array again: the records with a key update the same rows; the
    // one without gives its run yet another key.
    ASSERT_TRUE(list.convertJSonArray(records));
    EXPECT_EQ(definitions(names).size(), 3);
    EXPECT_EQ(storedColumn(third, QStringLiteral("Run")), "5");
    EXPECT_EQ(postedRuns(), (QStringList{"1", "2", "5"}));

    // A run given as text is run 0; nothing else changes or is posted for
    // an empty array.
    ASSERT_TRUE(list.convertJSonArray({QJsonObject{{"Run", "3"}}}));
    EXPECT_EQ(definitions(names).first(), "new 0 - - - - -");
    EXPECT_EQ(postedRuns(), QStringList{"0"});
    ASSERT_TRUE(list.convertJSonArray({}));
    EXPECT_EQ(definitions(names).size(), 4);
    EXPECT_TRUE(postedRuns().isEmpty());
}

// The link's thread merges while the views watch the model on theirs.
TEST_F(RunDefinitionExchange, MergesFromTheLinksThread)
{
    const QString stored = storeDefinition(race->idRace(), 1);
    RunDefinitionsListModelEx& list = openModel();
    bool merged = false;
    TestThread link([&] {
        merged = list.convertJSonArray({QJsonObject{{"Run", 1}, {"Heat", 2}},
                                         QJsonObject{{"idRunDefinition", stored}, {"Run", 1}, {"Note", "n"}},
                                         QJsonObject{{"Run", 4}}});
    });
    ASSERT_TRUE(serveUntil([&link] { return link.done(); }));
    QCoreApplication::processEvents();

    EXPECT_TRUE(merged);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(definitions({{stored, "stored"}}), (QStringList{"stored 1 2 - - - -", "new 4 - - - - -"}))
        << "the run's definition took a new key, then its own again with the second record";
    EXPECT_EQ(storedColumn(stored, QStringLiteral("Note")), "n");
    EXPECT_EQ(rowKeys().first(), stored);
    EXPECT_EQ(postedRuns(), (QStringList{"1", "1", "4"}));
}

// What a peer cannot change: another race's definition, and a definition
// the file refuses to write. Each record is reported and the rest goes on;
// the stored definitions stay whole.
TEST_F(RunDefinitionExchange, RefusedRecordsAreReportedAndChangeNothing)
{
    const auto other = storeRace();
    const QString othersDefinition = storeDefinition(other->idRace(), 1, 9);
    const QString own = storeDefinition(race->idRace(), 1, 1, QStringLiteral("{\"TMax\":80}"));
    RunDefinitionsListModelEx& list = openModel();
    LogCapture log;

    EXPECT_FALSE(list.convertJSonArray({QJsonObject{{"idRunDefinition", othersDefinition}, {"Run", 1}},
                                         QJsonObject{{"Run", 2}}}));
    EXPECT_EQ(storedColumn(othersDefinition, QStringLiteral("idRace || ' ' || Heat")),
              other->Key().toStdString() + " 9");
    EXPECT_EQ(storedColumn(own, QStringLiteral("Heat")), "1");
    EXPECT_EQ(postedRuns(), QStringList{"2"});
    EXPECT_TRUE(log.messages().join('\n').contains(QLatin1String("belongs to another race")));

    // An update that writes no row is no success.
    exec(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON RunDefinitions BEGIN SELECT RAISE(IGNORE); END"));
    EXPECT_FALSE(list.convertJSonArray({QJsonObject{{"idRunDefinition", own}, {"Run", 1}, {"Heat", 5}}}));
    EXPECT_EQ(storedColumn(own, QStringLiteral("Heat")), "1");
    EXPECT_TRUE(postedRuns().isEmpty());

    // A run's definition that would take a new key is written whole or not
    // at all.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON RunDefinitions BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(list.convertJSonArray({QJsonObject{{"Run", 1}, {"Heat", 6}}}));
    EXPECT_EQ(storedColumn(own, QStringLiteral("Heat || ' ' || Extra")), "1 {\"TMax\":80}");
    EXPECT_EQ(rowKeys().first(), own);
    EXPECT_TRUE(postedRuns().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

} // namespace
} // namespace Kx::Qiv3::Test
