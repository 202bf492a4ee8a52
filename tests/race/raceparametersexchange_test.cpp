// The race parameters exchanged with linked devices, on a real race file:
// what a message carries, what applying one changes, and that the saves of
// the user interface reach the race's rows while an export runs.
#include "racefilefixture.h"

#include "core/linkframes.h"
#include "devices/qivnet.h"
#include "madeoutputs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaObject>
#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using Entities::EntityPtr;
using UI::RunningRace;

// The parts of a link message that the tests look at. The message id has no member here because
// parsed() only checks that it is not empty.
struct Message
{
    QString type;
    QString section;
    QJsonArray data;
};

// A parse failure is recorded without ending the test, so the caller still gets a Message,
// possibly with empty parts. Tests that index into data therefore check its size first where an
// empty array would matter.
Message parsed(QString text)
{
    // Framed and bare texts both pass through here. A frame is removed only when both marks are
    // present: a tab, "abc" and 0x02 make five characters, and mid(1, 3) leaves "abc".
    if (text.startsWith(QLatin1Char('\t')) && text.endsWith(QLatin1Char('\x02')))
        text = text.mid(1, text.size() - 2);
    Message message;
    QString id;
    EXPECT_TRUE(LinkFrames::parseJsonData(text, message.type, message.section, id, message.data)) << text.toStdString();
    EXPECT_FALSE(id.isEmpty());
    return message;
}

class RaceParametersExchange : public RaceFileTest
{
protected:
    void SetUp() override
    {
        // The base set-up opens the database pool, so it has to run before storeRace inserts its
        // row.
        RaceFileTest::SetUp();
        race = storeRace(QStringLiteral("SI_AS"));
    }

    EntityPtr<Entities::Race> race;
};

TEST_F(RaceParametersExchange, CompleteMessageHoldsTextsButNotTheKeysOfThisDevice)
{
    auto running = openRace(race);
    running->setTimePrecision(3);
    running->setCurrentRun(4);
    // Counted after the setters, because setCurrentRun saves a row itself and that row must not be
    // taken for one written by the export.
    const int rowsBefore = rowCount(race);

    const Message message = parsed(running->getJsonRaceParameters(true, false));
    EXPECT_EQ(message.type, QStringLiteral("Commands"));
    EXPECT_EQ(message.section, QStringLiteral("Settings"));
    ASSERT_EQ(message.data.size(), 1);
    const QJsonObject parameters = message.data.at(0).toObject();
    EXPECT_EQ(parameters.value(QStringLiteral("TimePrecision")), QJsonValue(QStringLiteral("3")));
    // The run was moved to 4 above, so its absence shows that the key is left out on purpose and
    // not merely because it still has its opening value.
    for (const char* own : {"CurrentRun", "IsForerunnerEnabled", "DisplayboardNumber"})
        EXPECT_FALSE(parameters.contains(QLatin1String(own))) << own;
    for (auto member = parameters.begin(); member != parameters.end(); ++member)
        EXPECT_TRUE(member.value().isString()) << member.key().toStdString();
    EXPECT_EQ(rowCount(race), rowsBefore) << "an export writes no row of the race";
}

TEST_F(RaceParametersExchange, ProgramMessageHoldsOnlyTheProgramGroupFramed)
{
    auto running = openRace(race);
    const QString text = running->getJsonRaceParameters(false, true);
    EXPECT_TRUE(text.startsWith(QLatin1Char('\t')));
    EXPECT_TRUE(text.endsWith(QLatin1Char('\x02')));
    const Message message = parsed(text);
    EXPECT_EQ(message.section, QStringLiteral("RaceSettings"));
    ASSERT_EQ(message.data.size(), 1);
    // TimePrecision is in the complete message, so it serves as the sign that the other groups
    // stayed out.
    EXPECT_FALSE(message.data.at(0).toObject().contains(QStringLiteral("TimePrecision")));
}

TEST_F(RaceParametersExchange, AppliedMessageTakesTheSenderValuesButKeepsTheOwnOnes)
{
    auto sender = openRace(race);
    sender->setTimePrecision(3);
    sender->setIsCronoCut(true);
    sender->setCurrentRun(4);
    const Message message = parsed(sender->getJsonRaceParameters(true, false));
    QJsonArray data = message.data;
    QJsonObject parameters = data.at(0).toObject();
    // The export leaves CurrentRun out, so it is put in by hand to test the receiver's own refusal
    // of the key. toObject() gave a copy, which is why the object must be written back into the
    // array.
    parameters.insert(QStringLiteral("CurrentRun"), QStringLiteral("5"));
    data[0] = parameters;

    auto receiver = openRace(storeRace(QStringLiteral("SI_AS")));
    receiver->convertJSonArray(QStringLiteral("Other"), data);
    EXPECT_EQ(receiver->timePrecision(), 2u) << "an unknown section changes nothing";

    receiver->convertJSonArray(QStringLiteral("Settings"), data);
    EXPECT_EQ(receiver->timePrecision(), 3u);
    EXPECT_TRUE(receiver->isCronoCut());
    // The sender was at run 4 and the message says 5, yet the receiver stays at the run it opened
    // with.
    EXPECT_EQ(receiver->currentRun(), 1u);

    // Neither a number nor a text is a JSON object, so there is no parameter to take from either
    // element.
    receiver->convertJSonArray(QStringLiteral("Settings"), QJsonArray{5, QStringLiteral("x")});
    EXPECT_EQ(receiver->timePrecision(), 3u) << "a malformed element changes nothing";
}

// The single-key saves of the user interface made while the export gives
// the screen a turn go to the race's rows, never into the message.
TEST_F(RaceParametersExchange, SavesDuringAnExportReachTheOpenRaceRows)
{
    auto running = openRace(race);
    RunningRace* const r = running.get();
    bool ranDuringExport = false;
    // Posted and not called: the lambda can run only if getJsonRaceParameters itself lets this
    // thread process events, and the flag records that it did.
    QMetaObject::invokeMethod(
        r,
        [r, &ranDuringExport] {
            ranDuringExport = true;
            r->setDisplayboardNumber(7);
            r->saveValue(QStringLiteral("TimePrecision"), QStringLiteral("4"));
        },
        Qt::QueuedConnection);

    const Message message = parsed(running->getJsonRaceParameters(true, false));
    // Without this turn of the event loop the checks below would say nothing about saves made
    // during an export, so the test stops here.
    ASSERT_TRUE(ranDuringExport);
    EXPECT_EQ(storedText(race, QStringLiteral("DisplayboardNumber")), std::string("7"));
    EXPECT_EQ(storedText(race, QStringLiteral("TimePrecision")), std::string("4"));
    const QJsonObject parameters = message.data.at(0).toObject();
    EXPECT_FALSE(parameters.contains(QStringLiteral("DisplayboardNumber")));
    // The row already says 4 while the message keeps 2, the precision the race held when the
    // export began.
    EXPECT_EQ(parameters.value(QStringLiteral("TimePrecision")), QJsonValue(QStringLiteral("2")));
}

TEST_F(RaceParametersExchange, SendingNeedsAChangeOrForceAndAnActiveLink)
{
    auto running = openRace(race);
    // Received on this thread, as the link receives it on its own.
    QObject receiver;
    QStringList sent;
    // The queued connection makes the lambda run on the test's thread even if the signal comes
    // from a pool thread, so the list needs no lock.
    QObject::connect(running.get(), &RunningRace::netDataReady, &receiver,
                     [&sent](const QString& text) { sent << text; }, Qt::QueuedConnection);
    // The order matters: the pool must finish first so that its signals are already posted when
    // the posted events are delivered. The other way round, a count could be read too early.
    const auto settle = [] {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    };

    running->setIsSettingChanged(true);
    running->sendNetData(true);
    settle();
    EXPECT_FALSE(running->isSettingChanged()) << "cleared even without a link";
    EXPECT_EQ(sent.count(), 0);

    running->setNet(std::make_unique<UI::QivNet>(running.get()));
    UI::linkOf(*running)->setIsActive(true);
    running->sendNetData();
    settle();
    EXPECT_EQ(sent.count(), 0) << "nothing changed";

    // Still nothing has changed, so it is the second argument that makes this message go out.
    running->sendNetData(false, true);
    settle();
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(parsed(sent.at(0)).section, QStringLiteral("RaceSettings"));
}

} // namespace
} // namespace Kx::Qiv3::Test
