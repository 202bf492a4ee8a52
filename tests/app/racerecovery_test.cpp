// The race of an unclean end as the next run of the program meets it: the
// stored markers decide whether the race is reopened at the start; however
// it opens, its waiting impulses are filed again, the recovery ends and the
// device takes impulses again.
#include "processeventsuntil.h"
#include "raweventsfixture.h"

#include "core/entities/event.h"
#include "events/eventgenerator.h"
#include "events/raweventslistmodel.h"
#include "testsupport.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventGenerator;

class RaceRecoveryTest : public RawEventsFixture
{
protected:
    const UI::RawEventsListModel& buffer(int index) { return *application().eventChannels().rawEventsListModel(index); }

    // A run that leaves its race with a finish impulse no program took: no
    // timing screen was shown, so it waits in its buffer when the run ends.
    void runLeavingAWaitingImpulse()
    {
        UI::Application& app = init();
        app.workers().initThreads();
        createRace();
        app.eventGenerator()->generateEvent(EventGenerator::EVT_GEN_TYPE_STOP_KEY, true);
        ASSERT_TRUE(processEventsUntil([this] { return buffer(UI::STOP_EVENTS_BUFFER).size() == 1; }));
        m_waitingKey = buffer(UI::STOP_EVENTS_BUFFER).events().value(0)->idEvent().toString();
        endRun();
    }

    // No file and no setting of an earlier case is left.
    void startAfresh()
    {
        QDir folder(dataDirectory());
        for (const QString& name : folder.entryList(QDir::Files | QDir::NoDotAndDotDot))
            folder.remove(name);
        QSettings().clear();
        m_waitingKey.clear();
    }

    QString m_waitingKey;
};

TEST_F(RaceRecoveryTest, WhateverTheMarkersSayTheWaitingImpulseIsFiledAndTimingGoesOn)
{
    struct Case
    {
        const char* name;
        QVariant raceCorrectlyClosed;
        QVariant isInTimingMenu;
        QVariant raceOnceRecovered;
        // Whether the start reopens the race; otherwise the operator does.
        bool recoveredAtStart;
    };
    const Case cases[] = {
        {"closed cleanly", true, false, QVariant(), false},
        {"ended in the timing menu", false, true, false, true},
        {"ended in the timing menu after a recovery", false, true, true, true},
        {"ended outside, first time", false, false, QVariant(), true},
        {"ended outside, offered before", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        startAfresh();
        SetUp();
        runLeavingAWaitingImpulse();
        ASSERT_FALSE(m_waitingKey.isEmpty());
        // A clean close keeps the impulse no program took.
        EXPECT_EQ(rawEvents(QStringLiteral("SELECT idRawEvent || ' ' || (Flag & 2097152) FROM RawEvents")),
                  (m_waitingKey + QStringLiteral(" 0")).toStdString());

        settings.write(QStringLiteral("RaceCorrectlyClosed"), c.raceCorrectlyClosed);
        settings.write(QStringLiteral("IsInTimingMenu"), c.isInTimingMenu);
        if (c.raceOnceRecovered.isValid())
            settings.write(QStringLiteral("RaceOnceRecovered"), c.raceOnceRecovered);
        UI::Application& app = init();
        EXPECT_EQ(app.raceRecovery(), c.recoveredAtStart);
        app.workers().initThreads();
        app.raceFiles().openRaceAtStart();
        EXPECT_EQ(app.isRaceExist(), c.recoveredAtStart);
        if (!c.recoveredAtStart) {
            ASSERT_TRUE(app.recoverLastRace());
        }

        EXPECT_TRUE(processEventsUntil([&] { return !app.raceRecovery(); })) << "the recovery did not end";
        ASSERT_TRUE(processEventsUntil([this] { return buffer(UI::STOP_EVENTS_BUFFER).size() == 1; }));
        EXPECT_EQ(buffer(UI::STOP_EVENTS_BUFFER).events().value(0)->idEvent().toString(), m_waitingKey);

        app.eventGenerator()->generateEvent(EventGenerator::EVT_GEN_TYPE_START_KEY, true);
        EXPECT_TRUE(processEventsUntil([this] { return buffer(UI::START_EVENTS_BUFFER).size() == 1; }))
            << "an impulse after the recovery was not filed";
        EXPECT_EQ(rawEvents(QStringLiteral("SELECT COUNT(*) FROM RawEvents")), "2");
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
