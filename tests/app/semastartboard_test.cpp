// The start light's small board at the start as the application wires it:
// what the light draws reaches the open race's displayboard, which sends it
// to the boards and shows it in its emulator (read here from its signals),
// for each board kind.
#include "../devices/semarunfixture.h"
#include "testracefile.h"

#include "app/layerhooks.h"
#include "core/corecontext.h"
#include "displayboard/runningdisplayboard.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace SemaStartBoardTest {
namespace {

using namespace SemaRunFixture;
using Kx::Qiv3::UI::CoreContext;
using Kx::Qiv3::UI::DeviceDisplayboard;
using Kx::Qiv3::UI::RunningDisplayboard;
using Kx::Qiv3::UI::RunningRace;

constexpr int BoardLineAddress = 0xF;

class SemaStartBoard : public ::testing::Test, public Driver
{
protected:
    void SetUp() override
    {
        install();
        race = raceFile.openRace();
        race->setDisplayboard(std::make_unique<RunningDisplayboard>(race.data()));
        board = qobject_cast<DeviceDisplayboard*>(race->displayboard());
        ASSERT_NE(board, nullptr);
        CoreContext::setOpenRace(race);
    }

    void TearDown() override
    {
        CoreContext::setOpenRace(nullptr);
        race.reset();
        uninstall();
    }

    // Armed and off, the competitor due bib 12.
    void armWithBib(Sema& sema, SemaEnum::SemaTabType kind)
    {
        sema.setSemaTabType(kind);
        competitor.bibNumber = 12;
        sema.setSequenceStatus(true);
    }

    // The passes of the first second; the emulator hears of the lines
    // through queued signals.
    void passTheFirstSecond()
    {
        tickUntil(at(10, 0, 1, 500));
        QCoreApplication::processEvents();
    }

    void extendLinks(Sema::Links& links) override { Kx::Qiv3::UI::fillStartBoardLinks(links); }

    Kx::Qiv3::Test::TestRaceFile raceFile;
    QSharedPointer<RunningRace> race;
    DeviceDisplayboard* board = nullptr;
};

// A text board: the time of day on its time line, the bib of the
// competitor due on its bib line, as the emulator shows them.
TEST_F(SemaStartBoard, ATextBoardShowsTheTimeAndTheBibLineOfTheCompetitorDue)
{
    Sema sema(race.data());
    armWithBib(sema, SemaEnum::TAB_BEEPER_QUARN_2);
    QSignalSpy shown(board, &DeviceDisplayboard::displayboardData);
    passTheFirstSecond();
    QStringList lines;
    for (const QVariantList& line : shown) {
        EXPECT_EQ(line.at(0).toInt(), BoardLineAddress);
        lines << QStringLiteral("%1:%2").arg(line.at(1).toInt()).arg(line.at(2).toString());
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("0:") + DateTime::displayTime(qlonglong(at(10, 0, 1) % Day), 0x4025)))
        << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("8:  12"))) << lines.join(QLatin1Char('|')).toStdString();
}

// A graphic board: the area of the light cleared and the bib drawn in it,
// in the frames the board server sends to the boards.
TEST_F(SemaStartBoard, AGraphicBoardClearsItsAreaAndDrawsTheBib)
{
    Sema sema(race.data());
    armWithBib(sema, SemaEnum::TAB_BEEPER_VENDRIX);
    QSignalSpy sent(board, &DeviceDisplayboard::sendSocketData);
    QSignalSpy cleared(board, &DeviceDisplayboard::resetRect);
    passTheFirstSecond();
    int bibFrames = 0;
    for (const QVariantList& frame : sent)
        bibFrames += frame.at(0).toByteArray().contains("N 12 ") ? 1 : 0;
    EXPECT_EQ(bibFrames, 1) << "the bib drawn once, of " << sent.size() << " frames";
    EXPECT_FALSE(cleared.isEmpty());
}

} // namespace
} // namespace SemaStartBoardTest
