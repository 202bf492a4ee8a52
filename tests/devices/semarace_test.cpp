// The start light of an open single-start race: the start it generates for
// the competitor due is stored in the race file (read back with the sqlite3
// tool), the program's workers hear of the end of each run and of each
// switch-off, and the automatic-start mode follows the race's next entry.
#include "../race/racefilefixture.h"
#include "semarunfixture.h"

#include "core/entities/startinglist.h"
#include "core/mailbox.h"
#include "core/poenum.h"
#include "core/workermailboxes.h"
#include "race/openraceturn.h"

#include <QQmlEngine>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

#include <boost/optional/optional_io.hpp>

#include <algorithm>

namespace SemaRaceTest {
namespace {

using namespace SemaRunFixture;
using Kx::Qiv3::Entities::EntityPtr;
using Kx::Qiv3::Entities::Race;
using Kx::Qiv3::Entities::StartingList;
using Kx::Qiv3::UI::CoreContext;
using Kx::Qiv3::UI::RunningRace;
using Kx::Qiv3::UI::WorkerMailboxes;

class SemaRace : public Kx::Qiv3::Test::RaceFileTest, public Driver
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        // As the application has it: the race's own jobs keep threads of
        // the pool for as long as it is open.
        QThreadPool::globalInstance()->setMaxThreadCount(32);
        install();
        m_mailboxes.createMailboxes();
        CoreContext::setMailboxes(&m_mailboxes);
        entity = storeRace(QString::fromLatin1(configuration()));
        openTheRace(true);
        ASSERT_NE(light, nullptr);
    }

    // The race opened as the application opens it, new or again.
    void openTheRace(bool isNew)
    {
        race = QSharedPointer<RunningRace>::create(m_engine.rootContext(), entity, isNew);
        race->publish();
        race->openRace(QString(), false);
        CoreContext::setOpenRace(race);
        light = qobject_cast<Sema*>(race->sema());
    }

    void TearDown() override
    {
        closeAsTheApplication();
        CoreContext::setMailboxes(nullptr);
        m_mailboxes.deleteMailboxes();
        uninstall();
        RaceFileTest::TearDown();
    }

    // The race's configuration code.
    virtual const char* configuration() const { return "SI_AS"; }

    void extendLinks(Sema::Links& links) override
    {
        links.addToCurrentGroup = [this](uint bib, int run) {
            QMutexLocker lock(&m_mutex);
            grouped.append({bib, run});
        };
        links.serialOutEvent = [this](const EntityPtr<Kx::Qiv3::Entities::Event>&, int code) {
            QMutexLocker lock(&m_mutex);
            serialCodes.append(code);
        };
        links.printEventLine = [this](const EntityPtr<Kx::Qiv3::Entities::Event>&, int kind, int) {
            QMutexLocker lock(&m_mutex);
            printKinds.append(kind);
        };
    }

    // The open race withdrawn, its turns let go (the generated start's task
    // among them), then closed.
    void closeAsTheApplication()
    {
        if (!race)
            return;
        Kx::Qiv3::UI::OpenRaceTurn::withdraw(race);
        QElapsedTimer waited;
        waited.start();
        while (Kx::Qiv3::UI::OpenRaceTurn::hasTurnsUnderWay() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        EXPECT_FALSE(Kx::Qiv3::UI::OpenRaceTurn::hasTurnsUnderWay()) << "a turn on the race never ended";
        CoreContext::setOpenRace(nullptr);
        close(race);
    }

    // Manual mode: armed, then the operator's key at 10:00:00.400; the
    // start is at 10:00:11.
    void runOnce(qint64 until = at(10, 0, 22))
    {
        light->setSequenceStatus(true);
        armingCommands = taken(0, 5);
        Clock::advance(400);
        light->setActivationTime();
        tickUntil(until);
    }

    // The starts stored once `count` are there, or after a while.
    std::string startsOnceThere(int count)
    {
        QElapsedTimer waited;
        waited.start();
        std::string found = starts();
        while (std::count(found.begin(), found.end(), '\n') + (found.empty() ? 0 : 1) < count
               && waited.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
            found = starts();
        }
        return found;
    }

    std::string starts() const
    {
        return sqlite3(QStringLiteral("SELECT BibNumber, Run, Ticks, Flag & 2049 FROM Events WHERE LogicalChannel = 0 "
                                      "AND idRace = '%1' ORDER BY Ticks")
                           .arg(entity->idRace().toString()));
    }

    int taken(int mailbox, int code)
    {
        int count = 0;
        while (const auto command = m_mailboxes.mailbox(mailbox)->take(0)) {
            if (command->id == code)
                ++count;
        }
        return count;
    }

    QQmlEngine m_engine;
    WorkerMailboxes m_mailboxes;
    EntityPtr<Race> entity;
    QSharedPointer<RunningRace> race;
    Sema* light = nullptr;
    QVector<QPair<uint, int>> grouped;
    QVector<int> serialCodes;
    QVector<int> printKinds;
    int armingCommands = 0;
};

TEST_F(SemaRace, TheGeneratedStartIsStoredForTheWaitingCompetitorAtTheStartMoment)
{
    light->setIsGenerateStart(true);
    competitor.bibNumber = 7;
    competitor.run = 1;
    runOnce();
    EXPECT_EQ(startsOnceThere(1), "7|1|" + std::to_string(at(10, 0, 11)) + "|2049");
    EXPECT_EQ(grouped, (QVector<QPair<uint, int>>{{7u, 1}}));
    EXPECT_TRUE(m_mailboxes.mailbox(2)->take(2000)) << "the stop worker hears of the start";
    EXPECT_EQ(armingCommands, 1) << "arming switches the light off";
    EXPECT_EQ(taken(0, 5), 2) << "the start worker: the end of the run and the switch-off after it";

    light->setActivationTime();
    light->setSemaOff();
    EXPECT_EQ(taken(0, 5), 1) << "the operator's switch-off";
}

TEST_F(SemaRace, NoStartIsGeneratedWhenTheLightDoesNotCreateStarts)
{
    competitor.bibNumber = 7;
    competitor.run = 1;
    runOnce();
    EXPECT_EQ(startsOnceThere(0), "");
    EXPECT_EQ(taken(2, 5), 0);
    EXPECT_EQ(taken(0, 5), 0) << "without created starts the start worker is not told";
}

TEST_F(SemaRace, TwoStepsAtTheStartMomentGenerateOneStart)
{
    const int personal = SemaEnum::SEMA_SEQUENCE_PERSONAL_2;
    light->setInterval(0, personal, {-2 * Second, SemaEnum::SEMA_SOUND_BOOP, SemaEnum::SEMA_COLOR_RED, false});
    light->setInterval(1, personal, {0, SemaEnum::SEMA_SOUND_BIP, SemaEnum::SEMA_COLOR_GREEN, true});
    light->setInterval(2, personal, {0, SemaEnum::SEMA_SOUND_LONG_BIP, SemaEnum::SEMA_COLOR_GREEN, true});
    light->setInterval(3, personal, {2 * Second, SemaEnum::NO_SEMA_SOUND, SemaEnum::SEMA_COLOR_OFF, false});
    light->setSequenceType(0, personal);
    light->setIsGenerateStart(true);
    competitor.bibNumber = 8;
    competitor.run = 1;
    runOnce(at(10, 0, 6));
    EXPECT_EQ(startsOnceThere(1), "8|1|" + std::to_string(at(10, 0, 3)) + "|2049");
    QThread::msleep(300);
    EXPECT_EQ(starts(), "8|1|" + std::to_string(at(10, 0, 3)) + "|2049") << "one start only";
}

// A race being closed is withdrawn first: the start moment that comes then
// stores nothing in it and its program is not asked.
TEST_F(SemaRace, ARaceBeingClosedGetsNoGeneratedStart)
{
    light->setIsGenerateStart(true);
    competitor.bibNumber = 7;
    competitor.run = 1;
    runOnce(at(10, 0, 10));
    Kx::Qiv3::UI::OpenRaceTurn::withdraw(race);
    tickUntil(at(10, 0, 22));
    QThreadPool::globalInstance()->waitForDone(2000);
    EXPECT_EQ(starts(), "");
    EXPECT_TRUE(grouped.isEmpty());
    EXPECT_EQ(taken(2, 5), 0) << "the stop worker hears of no start";
}

TEST_F(SemaRace, WithoutACompetitorDueNoStartIsStoredInASingleStartRace)
{
    light->setIsGenerateStart(true);
    runOnce();
    EXPECT_EQ(starts(), "");
}

EntityPtr<StartingList> autoStartAt(qint64 ticks)
{
    auto entry = EntityPtr<StartingList>::create(QVariant(QStringLiteral("entry")));
    entry->setStartTime(DateTime::ticksToWallClock(ticks));
    return entry;
}

// The run starts at the race's next automatic-start entry, skipping the
// steps already past; the next entry the service thread finds follows.
TEST_F(SemaRace, TheAutomaticStartModeRunsAtTheRacesNextEntry)
{
    Clock::setFixedTicks(at(10, 0, 25));
    race->setNextAutoStart(autoStartAt(at(10, 0, 30)));
    light->setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTOSTART);
    light->setSequenceStatus(true);
    EXPECT_FALSE(light->isOff());
    EXPECT_EQ(light->nextStart(), boost::optional<qint64>(at(10, 0, 30)));
    EXPECT_EQ(light->currentStep(), boost::optional<int>(2)) << "the steps up to 10:00:25 are past";

    tickUntil(at(10, 0, 35));
    race->setNextAutoStart(autoStartAt(at(10, 1, 20)));
    tickUntil(at(10, 0, 41));
    EXPECT_EQ(light->nextStart(), boost::optional<qint64>(at(10, 1, 20)));
    EXPECT_FALSE(light->isOff());

    // The entry that just ran is no next start: the light switches off.
    tickUntil(at(10, 1, 31));
    EXPECT_FALSE(light->nextStart());
    EXPECT_TRUE(light->isOff());
}

// While the run waits for its first step, a new entry replaces the start.
TEST_F(SemaRace, AnEntryThatChangesBeforeTheFirstStepMovesTheStart)
{
    race->setNextAutoStart(autoStartAt(at(10, 0, 30)));
    light->setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTOSTART);
    light->setSequenceStatus(true);
    EXPECT_EQ(light->currentStep(), boost::optional<int>(0));
    race->setNextAutoStart(autoStartAt(at(10, 0, 45)));
    tick();
    EXPECT_EQ(light->nextStart(), boost::optional<qint64>(at(10, 0, 45)));
    EXPECT_FALSE(light->isOff());
}

// Without an entry ahead the automatic-start mode waits for the key as the
// manual mode does.
TEST_F(SemaRace, TheAutomaticStartModeWithoutAnEntryWaitsLikeTheManualOne)
{
    light->setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTOSTART);
    light->setSequenceStatus(true);
    EXPECT_TRUE(light->isOff());
    EXPECT_TRUE(light->isSequenceRunning());
    EXPECT_FALSE(light->nextStart());
}

// The race keeps the run flags; a race opened again brings the light back
// as it was.
TEST_F(SemaRace, TheRunStateComesBackWhenTheRaceOpensAgain)
{
    light->setSequenceStatus(true);
    light->setActivationTime();
    EXPECT_EQ(storedText(entity, QStringLiteral("SemaIsActive")), "1");
    EXPECT_EQ(storedText(entity, QStringLiteral("SemaIsOff")), "0");
    light->restoreRunState(false, true);
    EXPECT_FALSE(light->isSequenceRunning());
    light->restoreRunState(true, false);
    EXPECT_TRUE(light->isSequenceRunning());
    EXPECT_FALSE(light->isOff());
}

// The lamp-key dialog's boxes for a race's light: the repetition key, the
// time typed, then quit.
int dialogKeyIndex = 0;
int answerRepetitionThenQuit(const QStringList&)
{
    return dialogKeyIndex++ == 0 ? Qt::Key_F1 : Qt::Key_F5;
}
int typeTwoMinutes(const QString&, const QString&, QString* text)
{
    *text = QStringLiteral("00:02:00");
    return Qt::Key_Return;
}

// A repetition typed in the dialog while the light is on stops the run and
// switches it on again as the switch does: from the next whole minute, and
// the race file says it runs, so that a race opened again has it running.
TEST_F(SemaRace, ARepetitionTypedWhileOnRestartsTheLightAndTheRaceKeepsItRunning)
{
    const Sema::DialogBoxes boxes{&answerRepetitionThenQuit, &typeTwoMinutes};
    Sema::setDialogBoxes(&boxes);
    dialogKeyIndex = 0;
    light->setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    light->setIsRestartWithNextMinute(true);
    light->setStartDate(QVariant(qlonglong(Today)));
    light->setStartTime(QVariant(qlonglong(at(10, 0, 30) - Today)));
    light->setRepetitionTime(QVariant(qlonglong(60 * Second)));
    light->setSequenceStatus(true);
    ASSERT_FALSE(light->isOff());
    Clock::setFixedTicks(at(10, 0, 40, 300));
    light->requestActivation();

    light->modifyAutoSequence();
    Sema::setDialogBoxes(nullptr);

    EXPECT_EQ(light->repetitionTime(), boost::optional<qint64>(120 * Second));
    EXPECT_TRUE(light->isSequenceRunning());
    EXPECT_FALSE(light->isOff());
    ASSERT_TRUE(light->startTime());
    EXPECT_EQ(*light->startTime() % (60 * Second), 0) << "moved to a whole minute";
    EXPECT_GT(*light->startTime(), at(10, 0, 30) - Today);
    EXPECT_EQ(storedText(entity, QStringLiteral("SemaIsActive")), "1");
    EXPECT_EQ(storedText(entity, QStringLiteral("SemaIsOff")), "0");
}

class SemaPcOnlineRace : public SemaRace
{
protected:
    const char* configuration() const override { return "PC_BI"; }
};

// A PC-online race whose starts come from the light: the start is stored as
// a generated start (not in the raw buffer), goes out with its code and
// print kind, and the program hears of the end of each run.
TEST_F(SemaPcOnlineRace, InStartModeTheGeneratedStartIsStoredAndTheProgramToldOfTheRunsEnd)
{
    race->setPcOnlineConfiguration(POEnum::START_MODE);
    light->setIsGenerateStart(true);
    competitor.bibNumber = 12;
    competitor.run = 1;
    runOnce();
    EXPECT_EQ(startsOnceThere(1), "12|1|" + std::to_string(at(10, 0, 11)) + "|2049");
    QThreadPool::globalInstance()->waitForDone(2000);
    {
        QMutexLocker lock(&m_mutex);
        EXPECT_EQ(serialCodes, QVector<int>{48});
        EXPECT_EQ(printKinds, QVector<int>{10});
    }
    EXPECT_EQ(taken(3, 5), 3) << "the program worker: the switch-off of arming, the end of the run and the "
                                 "switch-off after it";
}

TEST_F(SemaPcOnlineRace, InItsOtherConfigurationsTheProgramIsNotTold)
{
    race->setPcOnlineConfiguration(POEnum::ASSEGNAZIONE_PETTORALI);
    light->setIsGenerateStart(true);
    runOnce();
    EXPECT_EQ(taken(3, 5), 0);
}

} // namespace
} // namespace SemaRaceTest
