/*
 * Checks the process-wide values behind CoreContext's static methods: what the setters store, what
 * reset and unbind clear, and how long a race or a window stays reachable. FilledContext gives the
 * checked values non-default settings, expectFilled and expectDefaults compare the two states, and
 * the fixture resets the context on both sides of each test. The state is static, so without those
 * resets a test could see values left by an earlier one.
 */
#include "core/corecontext.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/utils.h"
#include "core/workermailboxes.h"

#include <QObject>
#include <QWeakPointer>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::CoreContext;
using UI::RaceParameters;
using UI::TimeSynchronization;

// Fills every value of the context, with counters for the sinks.
struct FilledContext
{
    // The sinks capture this and the context keeps the addresses of mailboxes and window, so the
    // object must stay where it was built and outlive any sink call made through the context.
    explicit FilledContext(const void* owner)
    {
        CoreContext::bind(owner);
        CoreContext::setOpenRace(race);
        CoreContext::setDateFormat(Qiv3Enum::DATE_FORMAT_MM_DD_YYYY);
        CoreContext::setTimeZoneShift(60);
        CoreContext::setMailboxes(&mailboxes);
        CoreContext::setPhysicalChannelNames({{1, QStringLiteral("Line  Start")}});
        CoreContext::setMainWindow(&window);
        CoreContext::setInfoMessageSink([this](const QString&, int, const QString&) { ++messages; });
        CoreContext::setSynchronizationSink([this](const TimeSynchronization&) { ++synchronizations; });
    }

    QSharedPointer<RaceParameters> race = QSharedPointer<RaceParameters>::create();
    UI::WorkerMailboxes mailboxes;
    QObject window;
    int messages = 0;
    int synchronizations = 0;
};

void expectFilled(const FilledContext& filled)
{
    EXPECT_EQ(CoreContext::openRace(), filled.race);
    EXPECT_EQ(CoreContext::dateFormat(), int(Qiv3Enum::DATE_FORMAT_MM_DD_YYYY));
    EXPECT_EQ(CoreContext::timeZoneShift(), 60);
    EXPECT_EQ(CoreContext::mailboxes(), &filled.mailboxes);
    // The channel names are read back through Utils; the two spaces must come out unchanged.
    EXPECT_EQ(UI::Utils::getPhysicalChannelString(1), QStringLiteral("Line  Start"));
    EXPECT_EQ(CoreContext::mainWindow(), &filled.window);
}

void expectDefaults()
{
    EXPECT_TRUE(CoreContext::openRace().isNull());
    EXPECT_EQ(CoreContext::dateFormat(), int(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY));
    EXPECT_EQ(CoreContext::timeZoneShift(), 0);
    EXPECT_EQ(CoreContext::mailboxes(), nullptr);
    EXPECT_EQ(UI::Utils::getPhysicalChannelString(1), QString());
    EXPECT_EQ(CoreContext::mainWindow(), nullptr);
}

class CoreContextTest : public ::testing::Test
{
protected:
    void SetUp() override { CoreContext::reset(); }
    void TearDown() override { CoreContext::reset(); }
};

TEST_F(CoreContextTest, ResetBringsBackEveryDefaultAndSilencesTheSinks)
{
    FilledContext filled(this);
    expectFilled(filled);
    CoreContext::showInfoMessage(QStringLiteral("shown"), 3000, QStringLiteral("#007743"));
    CoreContext::recordSynchronization(TimeSynchronization{});
    EXPECT_EQ(filled.messages, 1);
    EXPECT_EQ(filled.synchronizations, 1);

    CoreContext::reset();
    expectDefaults();
    CoreContext::showInfoMessage(QStringLiteral("dropped"), 3000, QStringLiteral("#007743"));
    CoreContext::recordSynchronization(TimeSynchronization{});
    // Still 1 each: the second pair of calls reached no sink, since reset had dropped both.
    EXPECT_EQ(filled.messages, 1);
    EXPECT_EQ(filled.synchronizations, 1);
}

// An owner replaced by a newer one goes after the newer one has filled the
// context: its unbind must leave the newer one's values alone.
TEST_F(CoreContextTest, OnlyTheLastOwnerClearsTheContext)
{
    // Only the addresses of these two matter: they serve as distinct owner keys.
    int firstOwner = 0;
    int secondOwner = 0;
    CoreContext::bind(&firstOwner);
    FilledContext filled(&secondOwner);

    CoreContext::unbind(&firstOwner);
    expectFilled(filled);

    CoreContext::unbind(&secondOwner);
    expectDefaults();
}

TEST_F(CoreContextTest, AReaderKeepsTheRaceItGotWhenTheRaceIsClosed)
{
    auto race = QSharedPointer<RaceParameters>::create();
    const QWeakPointer<RaceParameters> watch = race;
    CoreContext::setOpenRace(race);
    // Leaves the race to the context. A reference kept here would hold it alive, and the weak
    // pointer check below would prove nothing about held.
    race.reset();

    const QSharedPointer<RaceParameters> held = CoreContext::openRace();
    CoreContext::setOpenRace(nullptr);
    EXPECT_FALSE(watch.isNull());
    EXPECT_EQ(held, watch.toStrongRef());
    EXPECT_TRUE(CoreContext::openRace().isNull());
}

TEST_F(CoreContextTest, ADeletedMainWindowIsForgotten)
{
    auto window = std::make_unique<QObject>();
    CoreContext::setMainWindow(window.get());
    EXPECT_EQ(CoreContext::mainWindow(), window.get());
    window.reset();
    EXPECT_EQ(CoreContext::mainWindow(), nullptr);
    // Has no result to check: the call must simply return while no main window is set.
    UI::Utils::printActiveFocusItem();
}

} // namespace
} // namespace Kx::Qiv3::Test
