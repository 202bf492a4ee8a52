// What the timing programs ask of the start light besides its run: the
// activation's extra lead for the start clock, a board line mirrored on the
// clock, the dragster start taking the light's start away, and the lamp-key
// dialog's boxes answered key by key.
#include "semarunfixture.h"

#include "devices/tavicorroutes.h"

#include <QStringList>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

namespace SemaOperationsTest {
namespace {

using namespace SemaRunFixture;

class SemaOperations : public SemaRun
{
protected:
    // The installed links with the start-clock route and the serial lines'
    // stale flag as given.
    static void setClockRoute(bool route, bool stale)
    {
        auto links = std::make_shared<Sema::Links>(*Sema::links());
        links->isStartClockRoute = [route] { return route; };
        links->isSequenceStale = [stale] { return stale; };
        Sema::setLinks(links);
    }
};

// Activated at 10:00:00.4: Alpine ski's first step fires at the next whole
// second; the start clock's route gives it 2 s more to hear of the run, and
// 6 s when the sequence itself must be sent again.
TEST_F(SemaOperations, TheActivationLeavesTheStartClockTimeToHearOfTheRun)
{
    struct Case
    {
        bool route;
        bool stale;
        qint64 nextStart;
    };
    const std::vector<Case> cases{
        {false, false, at(10, 0, 11)},
        {false, true, at(10, 0, 11)},
        {true, false, at(10, 0, 13)},
        {true, true, at(10, 0, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.route << c.stale);
        setClockRoute(c.route, c.stale);
        Sema sema;
        sema.setSequenceStatus(true);
        sema.setActivationTimeAt(at(10, 0, 0, 400));
        EXPECT_EQ(sema.nextStart(), boost::optional<qint64>(c.nextStart));
        EXPECT_FALSE(sema.isOff());
        EXPECT_EQ(sema.pendingActivationTime(), boost::none) << "manual mode uses the request up";
        sema.setSequenceStatus(false);
    }
}

// In the automatic modes the request stays for the lamp-key dialog.
TEST_F(SemaOperations, AnAutomaticActivationKeepsTheRequestForTheDialog)
{
    Sema sema;
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    sema.setActivationTimeAt(at(10, 0, 0, 400));
    EXPECT_EQ(sema.pendingActivationTime(), boost::optional<qint64>(at(10, 0, 0, 400)));
}

TEST_F(SemaOperations, ABoardLineGoesToTheStartClockFramed)
{
    QByteArrayList sent;
    TavicorDevice clock;
    Kx::Qiv3::UI::TavicorRoutes routes;
    routes.bluetoothRoute = [] { return boost::optional<bool>(true); };
    routes.sendBluetooth = [&sent](const QByteArray& bytes, const QString&, const QString&) { sent << bytes; };
    clock.setRoutes(routes);
    auto links = std::make_shared<Sema::Links>(*Sema::links());
    links->startClock = [&clock]() -> TavicorDevice* { return &clock; };
    Sema::setLinks(links);
    Sema sema;
    sema.sendTextToClock(QStringLiteral("N  12 ROSSI"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first(), QByteArray("\x09\x1bN  12 ROSSI\x02"));
}

TEST_F(SemaOperations, ADragsterStartTakesTheStartMomentAndTheRequestAway)
{
    Sema sema;
    sema.setSequenceStatus(true);
    sema.setActivationTimeAt(at(10, 0, 0, 400));
    sema.setPendingActivationTime(at(10, 0, 1));
    ASSERT_TRUE(sema.nextStart());
    sema.clearStartRequest();
    EXPECT_EQ(sema.nextStart(), boost::none);
    EXPECT_EQ(sema.pendingActivationTime(), boost::none);
}

// The dialog's boxes as the operator answers them: the keys in turn, the
// labels each box showed kept.
std::vector<int> dialogKeys;
QList<QStringList> dialogLabels;
QStringList typedTimes;

int answerSemaBox(const QStringList& labels)
{
    dialogLabels << labels;
    if (dialogKeys.empty())
        return 0;
    const int key = dialogKeys.front();
    dialogKeys.erase(dialogKeys.begin());
    return key;
}

int answerInputTime(const QString&, const QString&, QString* text)
{
    if (typedTimes.isEmpty())
        return Qt::Key_Escape;
    *text = typedTimes.takeFirst();
    return Qt::Key_Return;
}

class SemaDialog : public SemaOperations
{
protected:
    void SetUp() override
    {
        SemaOperations::SetUp();
        dialogLabels.clear();
        Sema::setDialogBoxes(&m_boxes);
    }
    void TearDown() override
    {
        Sema::setDialogBoxes(nullptr);
        SemaOperations::TearDown();
    }

private:
    const Sema::DialogBoxes m_boxes{&answerSemaBox, &answerInputTime};
};

// F3 steps through the first six sequences and back to the first; the
// others lead to the first too.
TEST_F(SemaDialog, TheSequenceKeyStepsThroughTheFirstSixTypes)
{
    struct Case
    {
        int from;
        int to;
    };
    const std::vector<Case> cases{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Sema sema;
        sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
        sema.setSequenceType(0, c.from);
        sema.requestActivation();
        dialogKeys = {Qt::Key_F3, Qt::Key_F5};
        sema.modifyAutoSequence();
        EXPECT_EQ(sema.getSequenceType(0), c.to);
        EXPECT_EQ(sema.pendingActivationTime(), boost::none);
    }
}

// Without a request, or in manual mode, the key opens nothing.
TEST_F(SemaDialog, NoRequestOrManualModeOpensNoBox)
{
    Sema sema;
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    dialogKeys = {Qt::Key_F5};
    sema.modifyAutoSequence();
    Sema manual;
    manual.requestActivation();
    manual.modifyAutoSequence();
    EXPECT_TRUE(dialogLabels.isEmpty());
}

// Automatic start mode offers only the switch and quit.
TEST_F(SemaDialog, AutomaticStartModeOffersTheSwitchOnly)
{
    Sema sema;
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTOSTART);
    sema.requestActivation();
    dialogKeys = {Qt::Key_F1, Sema::MenuKey};
    sema.modifyAutoSequence();
    ASSERT_EQ(dialogLabels.size(), 2);
    EXPECT_EQ(dialogLabels.first().join(QLatin1Char('|')).toStdString(), "|||OFF|Quit");
}

// A repetition time typed while the light is off is taken as it is, and
// one the sequence does not fit in is refused.
TEST_F(SemaDialog, ARepetitionTypedWhileOffIsCheckedAgainstTheSequence)
{
    Sema sema;
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    sema.requestActivation();
    typedTimes = QStringList{QStringLiteral("00:00:30"), QStringLiteral("00:00:10")};
    dialogKeys = {Qt::Key_F1, Qt::Key_F1, Qt::Key_F5};
    sema.modifyAutoSequence();
    ASSERT_EQ(dialogLabels.size(), 3);
    EXPECT_TRUE(dialogLabels.at(1).first().startsWith(QStringLiteral("Rep:00:00:30")))
        << dialogLabels.at(1).first().toStdString();
    EXPECT_EQ(dialogLabels.at(2).first().toStdString(), "Rep:--:--:--");
    EXPECT_EQ(sema.repetitionTime(), boost::none);
}

// A refused repetition shows a message box that waits for the operator;
// meanwhile the light's lock stays free for the pass and the programs'
// checks on other threads.
Sema* lightOfTheBox = nullptr;
bool lockFreeWhileTheBoxShows = false;
// Kept past the box: were the lock held, the other thread ends only once
// the dialog lets it go.
std::future<boost::optional<qint64>> otherThread;
void showMessageTryingTheLock(const QString&, int)
{
    otherThread = std::async(std::launch::async, [] { return lightOfTheBox->startTime(); });
    lockFreeWhileTheBoxShows = otherThread.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
}

TEST_F(SemaDialog, ARefusedRepetitionShowsItsMessageWithoutTheLightsLock)
{
    const Sema::OperatorBoxes boxes{&showMessageTryingTheLock, nullptr};
    Sema::setOperatorBoxes(&boxes);
    Sema sema;
    lightOfTheBox = &sema;
    lockFreeWhileTheBoxShows = false;
    sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    sema.requestActivation();
    ASSERT_TRUE(sema.isOff());
    typedTimes = QStringList{QStringLiteral("00:00:01")};
    dialogKeys = {Qt::Key_F1, Qt::Key_F5};

    sema.modifyAutoSequence();
    if (otherThread.valid())
        otherThread.wait();
    Sema::setOperatorBoxes(nullptr);
    lightOfTheBox = nullptr;

    EXPECT_TRUE(lockFreeWhileTheBoxShows);
    EXPECT_EQ(sema.repetitionTime(), boost::none) << "the short time is refused";
}

} // namespace
} // namespace SemaOperationsTest
