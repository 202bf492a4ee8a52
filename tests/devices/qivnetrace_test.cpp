// The link of an open race on a real race file: a peer that connects to the
// race's master gets the whole race, and what the peer sends lands in the
// race's lists and file.
#include "../race/racefilefixture.h"
#include "devices/qivnet.h"
#include "madeoutputs.h"
#include "qivnetpeers.h"
#include "racedata/athleteslistmodelex.h"
#include "testsupport.h"

#include <QJsonObject>
#include <QQmlEngine>
#include <QUuid>

#include <gtest/gtest.h>

#include <vector>

namespace QivNetRaceTest {

using namespace QivNetTestPeers;
using Kx::Qiv3::Test::RaceFileTest;
using Kx::Qiv3::UI::QivNet;
using Kx::Qiv3::UI::RunningRace;

// Opens a stored race for each test and reaches its link through the race, so the link runs with
// the race's real lists behind it. The tests then play the other device with a raw peer.
class QivNetRace : public RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        stored = storeRace();
        race = QSharedPointer<RunningRace>::create(engine.rootContext(), stored, false);
        race->openRace(QString(), false);
    }
    void TearDown() override
    {
        // The race is closed before the base fixture is torn down, the reverse of the order in
        // SetUp.
        close(race);
        RaceFileTest::TearDown();
    }

    // Null if the race's net object is of another type, so tests assert it before use.
    QivNet* link() const { return qobject_cast<QivNet*>(race->net()); }

    // Acknowledges every message the peer has received so far, once.
    void acknowledgeAll(RawPeer& peer)
    {
        for (const Message& message : peer.messages()) {
            // messages() returns everything since the connection began, so the set of ids keeps an
            // earlier message from being answered again. An ACK is itself never answered.
            if (message.type != QLatin1String("ACK") && !m_acknowledged.contains(message.id)) {
                m_acknowledged.insert(message.id);
                peer.acknowledge(message.id);
            }
        }
    }
    // A type that arrives twice is listed twice, so a surplus message makes the comparison with
    // the expected list fail.
    QStringList typesReceived(const RawPeer& peer) const
    {
        QStringList types;
        for (const Message& message : peer.messages()) {
            if (message.type != QLatin1String("ACK"))
                types.append(message.type);
        }
        return types;
    }

    // Declared before the race, so it is destroyed after it; the race was given this engine's root
    // context.
    QQmlEngine engine;
    Kx::Qiv3::Entities::EntityPtr<Kx::Qiv3::Entities::Race> stored;
    QSharedPointer<RunningRace> race;

private:
    QSet<QString> m_acknowledged;
};

TEST_F(QivNetRace, NewPeerGetsTheWholeRaceAndWhatItSendsIsStored)
{
    ASSERT_NE(link(), nullptr);
    // The role is chosen before the link is switched on. As a master it listens, and the raw peer
    // can connect to it.
    link()->setIsMaster(true);
    link()->setIsActive(true);
    // The worker opens its port on its own thread, so the port reads 0 for a while.
    ASSERT_TRUE(waitUntil([&] { return link()->worker()->listeningPort() != 0; }));
    auto peer = RawPeer::connectTo(link()->worker()->listeningPort());

    // Each message comes once the one before it is acknowledged; the pool
    // builds them in any order.
    const QStringList whole{"Events", "Athletes", "StartingLists", "Groups", "RunDefinitions", "Displayboards",
                            "Commands"};
    // Answering has to be part of the condition: the next message is held back until the last is
    // acknowledged, so waiting alone would stop at the first. The comparison is "at least", so a
    // surplus message ends the wait and shows up below.
    ASSERT_TRUE(waitUntil([&] {
        acknowledgeAll(*peer);
        return typesReceived(*peer).size() >= whole.size();
    })) << typesReceived(*peer).join(',').toStdString();
    QStringList received = typesReceived(*peer);
    // Both lists are sorted, because only the set of messages is fixed and not their order.
    received.sort();
    QStringList expected = whole;
    expected.sort();
    EXPECT_EQ(received, expected);

    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonArray athletes{QJsonObject{{QStringLiteral("idAthlete"), key},
                                          {QStringLiteral("BibNumber"), 7},
                                          {QStringLiteral("Surname"), QStringLiteral("Zoë")},
                                          {QStringLiteral("Name"), QStringLiteral("Ann")}}};
    peer->write(framed(QStringLiteral("Athletes"), QStringLiteral("from-peer"), athletes).toUtf8());
    // The answer comes from the worker's thread, while the list is filled through this thread's
    // events. One doesn't prove the other, hence two waits.
    ASSERT_TRUE(waitUntil([&] { return peer->idsOf(QStringLiteral("ACK")).contains(QStringLiteral("from-peer")); }));
    ASSERT_TRUE(waitUntil([&] { return race->athletesModel()->rowCount() == 1; }));
    // Asks the file and not the model, which shows that the athlete was stored; the "ë" shows that
    // UTF-8 survives the whole way.
    EXPECT_EQ(Kx::Qiv3::Test::sqlite3(path(),
                                      QStringLiteral("SELECT Surname FROM Athletes WHERE BibNumber = 7")),
              "Zoë");
}

// A board list sent by a linked device goes through the link's worker on
// its own thread into the race file and the list; a list that is no list
// of boards, or that is refused, keeps the race's boards.
TEST_F(QivNetRace, ABoardListFromALinkedDeviceReplacesTheBoardsOrIsRefusedWhole)
{
    using Kx::Qiv3::UI::boardListOf;
    ASSERT_NE(link(), nullptr);
    ASSERT_NE(boardListOf(*race), nullptr);
    link()->setIsMaster(true);
    link()->setIsActive(true);
    ASSERT_TRUE(waitUntil([&] { return link()->worker()->listeningPort() != 0; }));
    auto peer = RawPeer::connectTo(link()->worker()->listeningPort());

    // Writes each board as row, display index and data joined by colons, with "-" for a null: row
    // 2, display 6, data 4 gives "2:6:4". The ordering makes the text independent of the order of
    // insertion.
    const auto storedBoards = [&] {
        return Kx::Qiv3::Test::sqlite3(path(), QStringLiteral("SELECT RowIndex || ':' || DisplayboardIndex || ':' || "
                                                              "ifnull(Data, '-') FROM Displayboards WHERE idRace = "
                                                              "'%1' ORDER BY RowIndex, DisplayboardIndex")
                                                   .arg(stored->idRace().toString()));
    };
    // The same text made from the list in memory, in the list's own order, so one expected string
    // serves for file and list.
    const auto shown = [&] {
        QStringList lines;
        for (const auto& board : boardListOf(*race)->rows())
            lines << QStringLiteral("%1:%2:%3")
                         .arg(board->RowIndex())
                         .arg(board->DisplayboardIndex())
                         .arg(board->Data() ? QString::number(*board->Data()) : QStringLiteral("-"));
        return lines.join(QLatin1Char('\n')).toStdString();
    };
    // Built by hand and not with framed(), because some cases need broken JSON or a Data that is
    // no array.
    const auto frame = [](const QByteArray& envelope) { return QByteArray("\t") + envelope + QByteArray("\x02"); };
    // Gives each list an id of its own: "list-1", "list-2" and so on.
    int lists = 0;
    const auto listFrame = [&](const QByteArray& data) {
        return frame(R"({"Header":{"Type":"Displayboards","Section":"","ID":"list-)" + QByteArray::number(++lists)
                     + R"("},"Data":)" + data + "}");
    };
    // The row index runs from 0 to 15 over and over, so no element is out of range by itself and
    // the list can't be turned down for that.
    QByteArray many = "[";
    for (int i = 0; i < 100000; ++i)
        many += (i ? "," : "") + QByteArray(R"({"RowIndex":)") + QByteArray::number(i % 16) + R"(,"DisplayboardIndex":1})";
    many += "]";

    struct Case
    {
        const char* name;
        QByteArray frame;
        const char* expected;
    };
    // The two boards each case starts from: row 0 with display 3 and row 1 with display 4, both
    // without data.
    const char* const kept = "0:3:-\n1:4:-";
    // A usable list replaces the boards. An element that is no object, lacks its RowIndex or has
    // RowIndex 16 is dropped while its neighbours are stored, so 16 and 15 together leave
    // "15:6:-". Texts count as 0 and are not parsed: "3" becomes row 0, and Data "y" becomes 0 and
    // not null. Where the expected value is the starting pair, nothing of the message may reach
    // the file or the list.
    const std::vector<Case> cases{
        {"a list", listFrame(R"([{"RowIndex":2,"DisplayboardIndex":6,"Data":4},{"RowIndex":5,"DisplayboardIndex":7}])"),
         "2:6:4\n5:7:-"},
        {"not JSON", frame(R"({"Header":)"), kept},
        {"another type", frame(R"({"Header":{"Type":"Board","ID":"x"},"Data":[{"RowIndex":1,"DisplayboardIndex":1}]})"),
         kept},
        {"Data no array", listFrame(R"("boards")"), kept},
        {"Data null", listFrame("null"), kept},
        {"an empty list", listFrame("[]"), kept},
        {"element no object", listFrame(R"([5, {"RowIndex":2,"DisplayboardIndex":6}])"), "2:6:-"},
        {"missing RowIndex", listFrame(R"([{"DisplayboardIndex":6},{"RowIndex":1,"DisplayboardIndex":6}])"), "1:6:-"},
        {"texts read as 0", listFrame(R"([{"RowIndex":"3","DisplayboardIndex":"x","Data":"y","IPAddress":5}])"),
         "0:0:0"},
        {"RowIndex 16", listFrame(R"([{"RowIndex":16,"DisplayboardIndex":6},{"RowIndex":15,"DisplayboardIndex":6}])"),
         "15:6:-"},
        {"fraction", listFrame(R"([{"RowIndex":1.5,"DisplayboardIndex":6}])"), kept},
        {"two ids no UUID",
         listFrame(R"([{"idDisplayboard":"a","RowIndex":1,"DisplayboardIndex":1},)"
                   R"({"idDisplayboard":"b","RowIndex":2,"DisplayboardIndex":2}])"),
         kept},
        {"100,000 elements", listFrame(many), kept},
    };
    // Numbers the follow-up messages. idsOf searches everything received since connecting, so a
    // fixed id would be found at once from the second case on.
    int sentinel = 0;
    for (const Case& test : cases) {
        // Puts the starting pair back through the list itself, so a case doesn't depend on what
        // the one before it left.
        ASSERT_TRUE(boardListOf(*race)->convertJSonArray(
            {QJsonObject{{"RowIndex", 0}, {"DisplayboardIndex", 3}}, QJsonObject{{"RowIndex", 1}, {"DisplayboardIndex", 4}}}));
        peer->write(test.frame);
        // A message the link only acknowledges: once its answer is back,
        // the list before it has been applied.
        const QString id = QStringLiteral("after-%1").arg(++sentinel);
        peer->write(framed(QStringLiteral("NoList"), id, QJsonArray{1}).toUtf8());
        ASSERT_TRUE(waitUntil([&] { return peer->idsOf(QStringLiteral("ACK")).contains(id); })) << test.name;
        // The file is compared as soon as the answer is back, but the list is polled, since it may
        // be refreshed only when this thread handles its events.
        EXPECT_EQ(storedBoards(), test.expected) << test.name;
        EXPECT_TRUE(waitUntil([&] { return shown() == test.expected; })) << test.name << ": " << shown();
    }
    // Checked once after all cases: "ok" means that the file is intact, and an empty answer below
    // that no row refers to a missing one.
    EXPECT_EQ(Kx::Qiv3::Test::sqlite3(path(), QStringLiteral("PRAGMA integrity_check")), "ok");
    EXPECT_EQ(Kx::Qiv3::Test::sqlite3(path(), QStringLiteral("PRAGMA foreign_key_check")), "");
}

} // namespace QivNetRaceTest
