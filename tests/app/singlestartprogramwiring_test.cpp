// The single-start program inside the application: its number keys go
// through the application's typed-key queue, no faster than one per 100 ms,
// and the device's line locks reach it while its screen is bound.
#include "applicationfixture.h"
#include "prgs/programof.h"
#include "processeventsuntil.h"
#include "racefilesfixture.h"

#include "app/application.h"
#include "app/keyemitter.h"
#include "app/systemhw.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/mailbox.h"
#include "core/qiv3enum.h"
#include "core/workermailboxes.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "race/runningrace.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgSingleStart;

class SingleStartProgramInApplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UI::applicationInstance = QSharedPointer<UI::Application>::create(qGuiApp, nullptr, m_dir.path(), nullptr);
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int, const QString&) { infos << text; });
    }
    void TearDown() override
    {
        UI::CoreContext::setInfoMessageSink(nullptr);
        UI::CoreContext::setMailboxes(nullptr);
        UI::applicationInstance.reset();
    }

    int pending(int mailbox) const { return m_mailboxes.mailbox(mailbox)->count(); }
    UI::KeyEmitter& keys() const { return *UI::applicationInstance->keyEmitter(); }

    QStringList infos;

private:
    OwnSettingsStore m_settings;
    QTemporaryDir m_dir;
    UI::WorkerMailboxes m_mailboxes;
};

TEST_F(SingleStartProgramInApplication, NumberKeysGoThroughTheTypedKeyQueueAtMostOnePer100Ms)
{
    PrgSingleStart program;
    program.setStartThread(std::make_unique<UI::StartThread>(&program, nullptr));
    program.setLapThread(std::make_unique<UI::LapThread>(&program, nullptr));
    program.setStopThread(std::make_unique<UI::StopThread>(&program, nullptr));
    program.startThread()->setEditStatus(SIEnum::START_EDIT_ENABLED);
    keys().clearKeys();

    program.onKeyPressed(Qiv3Enum::QKEY_5, 0);
    EXPECT_EQ(program.startThread()->editStatus(), SIEnum::START_EDIT_ACTIVE);
    EXPECT_EQ(pending(0), 1);
    // The next key follows at once: dropped.
    program.onKeyPressed(Qiv3Enum::QKEY_7, 0);
    EXPECT_EQ(keys().takeKey(), int(Qiv3Enum::QKEY_5));
    EXPECT_EQ(keys().takeKey(), 0);

    QTest::qWait(150);
    program.onKeyPressed(Qiv3Enum::QKEY_7, 0);
    EXPECT_EQ(keys().takeKey(), int(Qiv3Enum::QKEY_7));
    EXPECT_EQ(pending(0), 1) << "the open entry reads the key";
}

// The program of a race the application opened, its screen bound.
class SingleStartProgramOfAnOpenRace : public RaceFilesFixture
{
protected:
    void SetUp() override
    {
        RaceFilesFixture::SetUp();
        init();
        createRace();
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int, const QString&) { infos << text; });
    }

    QStringList infos;
};

TEST_F(SingleStartProgramOfAnOpenRace, TheDevicesLineLocksReachTheProgramWhileItsScreenIsBound)
{
    PrgSingleStart* program = UI::programOf<UI::PrgSingleStart>(application().runningRace());
    ASSERT_NE(program, nullptr);
    UI::SystemHw* systemHw = application().systemHw();
    ASSERT_NE(systemHw, nullptr);

    emit systemHw->lineStatusStopLockedHandle();
    EXPECT_TRUE(infos.isEmpty()) << "not bound yet";

    QObject form;
    program->init(&form);
    // No line holds a locked impulse: the program says so.
    emit systemHw->lineStatusStopLockedHandle();
    emit systemHw->lineStatusLapLockedHandle();
    EXPECT_EQ(infos, (QStringList{QStringLiteral("No locked events"), QStringLiteral("No locked events")}));

    program->closeThreads();
    infos.clear();
    emit systemHw->lineStatusStopLockedHandle();
    EXPECT_TRUE(infos.isEmpty());
}

// An impulse that waits in its buffer before the timing screen is first
// shown (replayed when the race opened, or given meanwhile) was announced
// to no worker: the first showing announces it, and the start worker takes
// and stores it without waiting for a later impulse.
TEST_F(SingleStartProgramOfAnOpenRace, AnImpulseWaitingBeforeTheFirstShowingIsStored)
{
    UI::RunningRace* race = application().runningRace().data();
    PrgSingleStart* program = UI::programOf<UI::PrgSingleStart>(race);
    ASSERT_NE(program, nullptr);
    auto waiting = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    waiting->setidRace(race->race());
    waiting->setTicks(UI::DateTime::getDateTime());
    waiting->setPhysicalChannel(5);
    waiting->setLogicalChannel(Qiv3Enum::QSTART);
    UI::RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, waiting);

    QObject form;
    program->init(&form);
    EXPECT_TRUE(processEventsUntil([race, &waiting] {
        const UI::EventsListModelEx* events = race->eventsModel();
        return events && events->events().size() == 1
               && events->events().value(0)->idEvent().toString() == waiting->idEvent().toString();
    })) << "the waiting impulse was not stored";
    program->closeThreads();
}

} // namespace
} // namespace Kx::Qiv3::Test
