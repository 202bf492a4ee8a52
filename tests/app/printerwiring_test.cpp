// The application's receipt printer as the open race and the paper window
// see it: the race's models and devices reach the printer when the race
// opens and leave it when the race closes, and what is printed lands on
// the published paper.
#include "processeventsuntil.h"
#include "racefilesfixture.h"

#include "devices/clima.h"
#include "events/eventslistmodelex.h"
#include "events/modemlink.h"
#include "printer/printer.h"
#include "printer/printoutpaper.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test::PrinterWiringTest {
namespace {

class PrinterWiring : public RaceFilesFixture
{
};

TEST_F(PrinterWiring, TheOpenRacesModelsReachThePrinterAndLeaveItOnClosing)
{
    UI::Application& app = init();
    UI::Printer* printer = app.printer();
    createRace();
    const QSharedPointer<UI::RunningRace> race = app.runningRace();
    ASSERT_TRUE(race);
    EXPECT_EQ(printer->runningRace(), race.data());
    ASSERT_NE(race->eventsModel(), nullptr);
    EXPECT_EQ(printer->eventsModel(), race->eventsModel());
    EXPECT_EQ(printer->groupsModel(), race->groupsModel());
    EXPECT_EQ(printer->rankingsModel(), race->rankingModel());
    EXPECT_EQ(printer->modem(), race->modem());
    EXPECT_EQ(printer->clima(), app.clima());
    // The race's own printer options were loaded after the attachment.
    EXPECT_TRUE(printer->isTotalPrintingEnabled());

    EXPECT_TRUE(app.closeRace());
    EXPECT_EQ(printer->runningRace(), nullptr);
    EXPECT_EQ(printer->eventsModel(), nullptr);
    EXPECT_EQ(printer->groupsModel(), nullptr);
    EXPECT_EQ(printer->rankingsModel(), nullptr);
    EXPECT_EQ(printer->modem(), nullptr);
}

TEST_F(PrinterWiring, PrintedPiecesLandOnThePublishedPaper)
{
    UI::Application& app = init();
    auto* paper = qobject_cast<UI::PrintoutPaper*>(contextObject("printoutPaper"));
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper, app.printoutPaper());
    paper->clear();
    app.printer()->printText(1, 2, QStringLiteral("Printed 100%\r\n"));
    app.printer()->printLineFeed(1);
    ASSERT_TRUE(processEventsUntil([paper] { return paper->lineCount() == 2; }));
    EXPECT_EQ(paper->lines(), QStringList({QStringLiteral("Printed 100%"), QString()}));
}

} // namespace
} // namespace Kx::Qiv3::Test::PrinterWiringTest
