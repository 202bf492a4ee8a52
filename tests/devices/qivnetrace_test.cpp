// The link of an open race on a real race file: a peer that connects to the
// race's master gets the whole race, and what the peer sends lands in the
// race's lists and file.
#include "../race/racefilefixture.h"
#include "devices/qivnet.h"
#include "qivnetpeers.h"
#include "racedata/athleteslistmodelex.h"
#include "testsupport.h"

#include <QQmlEngine>
#include <QUuid>

#include <gtest/gtest.h>

namespace QivNetRaceTest {

using namespace QivNetTestPeers;
using Kx::Qiv3::Test::RaceFileTest;
using Kx::Qiv3::UI::QivNet;
using Kx::Qiv3::UI::RunningRace;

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
        close(race);
        RaceFileTest::TearDown();
    }

    QivNet* link() const { return qobject_cast<QivNet*>(race->net()); }

    // Acknowledges every message the peer has received so far, once.
    void acknowledgeAll(RawPeer& peer)
    {
        for (const Message& message : peer.messages()) {
            if (message.type != QLatin1String("ACK") && !m_acknowledged.contains(message.id)) {
                m_acknowledged.insert(message.id);
                peer.acknowledge(message.id);
            }
        }
    }
    QStringList typesReceived(const RawPeer& peer) const
    {
        QStringList types;
        for (const Message& message : peer.messages()) {
            if (message.type != QLatin1String("ACK"))
                types.append(message.type);
        }
        return types;
    }

    QQmlEngine engine;
    Kx::Qiv3::Entities::EntityPtr<Kx::Qiv3::Entities::Race> stored;
    QSharedPointer<RunningRace> race;

private:
    QSet<QString> m_acknowledged;
};

TEST_F(QivNetRace, NewPeerGetsTheWholeRaceAndWhatItSendsIsStored)
{
    ASSERT_NE(link(), nullptr);
    link()->setIsMaster(true);
    link()->setIsActive(true);
    ASSERT_TRUE(waitUntil([&] { return link()->worker()->listeningPort() != 0; }));
    auto peer = RawPeer::connectTo(link()->worker()->listeningPort());

    // Each message comes once the one before it is acknowledged; the pool
    // builds them in any order.
    const QStringList whole{"Events", "Athletes", "StartingLists", "Groups", "RunDefinitions", "Displayboards",
                            "Commands"};
    ASSERT_TRUE(waitUntil([&] {
        acknowledgeAll(*peer);
        return typesReceived(*peer).size() >= whole.size();
    })) << typesReceived(*peer).join(',').toStdString();
    QStringList received = typesReceived(*peer);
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
    ASSERT_TRUE(waitUntil([&] { return peer->idsOf(QStringLiteral("ACK")).contains(QStringLiteral("from-peer")); }));
    ASSERT_TRUE(waitUntil([&] { return race->athletesModel()->rowCount() == 1; }));
    EXPECT_EQ(Kx::Qiv3::Test::sqlite3(path(),
                                      QStringLiteral("SELECT Surname FROM Athletes WHERE BibNumber = 7")),
              "Zoë");
}

} // namespace QivNetRaceTest
