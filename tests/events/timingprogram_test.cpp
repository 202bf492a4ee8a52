#include "timesfixture.h"

#include "events/eventsearch.h"
#include "events/timingprogram.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

// A program of no kind the code below the programs knows: it keeps the
// default rules and records which of them the race and its events model
// asked for, and the changed events it was told of.
class RecordingProgram : public UI::TimingProgram
{
public:
    struct Notice
    {
        EventPtr event;
        bool keepRunningDisplayboard;
        bool notifyWorker;
    };

    QStringList contextNames() const override { return {QStringLiteral("recordingProgram")}; }

    void notifyEventChanged(UI::RunningRace& /*race*/, const EventPtr& event, bool keepRunningDisplayboard,
                            bool notifyWorker) override
    {
        QMutexLocker lock(&m_mutex);
        m_notices.append({event, keepRunningDisplayboard, notifyWorker});
    }
    bool isPursuitStart() const override { return asked("isPursuitStart", false); }
    bool isLapsRace() const override { return asked("isLapsRace", false); }
    bool addsPenaltiesAsTime() const override { return asked("addsPenaltiesAsTime", false); }
    bool searchNeedsBib(int /*pcOnlineConfiguration*/) const override { return asked("searchNeedsBib", true); }
    bool takesPursuitReferenceStart() const override { return asked("takesPursuitReferenceStart", false); }

    QStringList questions() const
    {
        QMutexLocker lock(&m_mutex);
        return m_questions;
    }
    QVector<Notice> notices() const
    {
        QMutexLocker lock(&m_mutex);
        return m_notices;
    }

private:
    bool asked(const char* rule, bool answer) const
    {
        QMutexLocker lock(&m_mutex);
        if (!m_questions.contains(QLatin1String(rule)))
            m_questions.append(QLatin1String(rule));
        return answer;
    }

    mutable QMutex m_mutex;
    mutable QStringList m_questions;
    QVector<Notice> m_notices;
};

class TimingProgramTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        TimesRaceTest::SetUp();
        auto recording = std::make_unique<RecordingProgram>();
        program = recording.get();
        race->setProgram(std::move(recording));
        race->resetRunsForTotal(true);
    }

    RecordingProgram* program = nullptr;
};

TEST_F(TimingProgramTest, TheRaceHoldsTheProgramItWasGiven)
{
    EXPECT_EQ(race->program(), program);
    race->setProgram(nullptr);
    EXPECT_EQ(race->program(), nullptr);
    program = nullptr;
}

// A finish stored as not finished reaches the program's dispatch, which
// decides what its workers hear.
TEST_F(TimingProgramTest, AStoredStatusEventIsDispatchedToTheProgram)
{
    ASSERT_TRUE(model().setDNF(7, 1));
    const QVector<RecordingProgram::Notice> notices = program->notices();
    ASSERT_EQ(notices.size(), 1);
    ASSERT_TRUE(notices.front().event);
    EXPECT_EQ(notices.front().event->BibNumber(), 7);
    EXPECT_EQ(notices.front().event->Run(), 1);
    EXPECT_TRUE(notices.front().event->hasFlag(Flags::NA_FLAG));
    EXPECT_FALSE(notices.front().keepRunningDisplayboard);
    EXPECT_TRUE(notices.front().notifyWorker);
}

// Annulling the status again is a change the program hears of too.
TEST_F(TimingProgramTest, AnAnnulledStatusEventIsDispatchedToTheProgram)
{
    ASSERT_TRUE(model().setDNF(7, 1));
    ASSERT_TRUE(model().resetDNF(7, 1));
    const QVector<RecordingProgram::Notice> notices = program->notices();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices.back().event->hasFlag(Flags::ANN_FLAG));
}

// The totals of earlier runs follow the program's time rules; with the
// defaults they are the plain sum of the net times.
TEST_F(TimingProgramTest, TheTotalsAskTheProgramsTimeRules)
{
    addRun(1, 1, 600 * Second, 3000000);
    addRun(1, 2, 1200 * Second, 3100000);
    addRun(1, 3, 1800 * Second, 2000000);
    boost::optional<qint64> total;
    model().calcBaseTime({}, 1, 3, EventPtr(), boost::none, total, nullptr, nullptr);
    EXPECT_EQ(total, boost::optional<qint64>(6100000));
    const QStringList questions = program->questions();
    EXPECT_TRUE(questions.contains(QStringLiteral("isPursuitStart"))) << questions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(questions.contains(QStringLiteral("isLapsRace"))) << questions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(questions.contains(QStringLiteral("addsPenaltiesAsTime")))
        << questions.join(QLatin1Char(' ')).toStdString();
}

// The search for a start asks the program whether a pursuit takes the
// reference start and whether events without a bib count.
TEST_F(TimingProgramTest, TheStartSearchAsksTheProgramsSearchRules)
{
    EventExtras secondRun;
    secondRun.run = 2;
    const EventPtr start = add(4, StartChannel, 600 * Second, secondRun);
    UI::EventSearch search(model(), race.data());
    EXPECT_EQ(search.findStart(QVariant(), 4, 2, EventPtr(), false, false, nullptr, 0), start);
    const QStringList questions = program->questions();
    EXPECT_TRUE(questions.contains(QStringLiteral("takesPursuitReferenceStart")))
        << questions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(questions.contains(QStringLiteral("searchNeedsBib"))) << questions.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace Kx::Qiv3::Test
