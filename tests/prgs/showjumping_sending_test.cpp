// The show jumping program's sending again of stored data, compared with
// what the real serial object was asked to send: one horse's trial (its
// start and stop events in list order, phase 1 before phase 2, the result
// records of its stops to the offline lines) and the whole current run
// (every horse's events, no result records); annulled and aux events
// never go out; both under the wait overlay.
#include "showjumpingworkerfixture.h"

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

class ShowJumpingSendingTest : public ShowJumpingStoredEventsTest
{
protected:
    void SetUp() override
    {
        ShowJumpingStoredEventsTest::SetUp();
        auto frame = std::make_shared<UI::ProgramFrameHooks>(*UI::programFrameHooks());
        frame->showWaitPlease = [this](bool esc, bool gauge) {
            overlay << QStringLiteral("show(%1,%2)").arg(esc).arg(gauge);
        };
        frame->hideWaitPlease = [this] { overlay << QStringLiteral("hide"); };
        UI::setProgramFrameHooks(frame);
    }

    // Two horses of run 1 with two phases, stored in an order that mixes
    // the phases and the horses, with the events that are never sent
    // again: a countdown marker, a pause stop, an annulled stop and a
    // countdown start, each of bib 7.
    void storeRace()
    {
        openWorker(S::IDLE);
        program().setConcourseType(S::TWO_PHASES_SEP);
        store(7, 1, P::CountdownChannel, AUX_BIT_FLAG, {0});
        store(7, 1, P::QSTART, START_BIT_FLAG | AUX_BIT_FLAG, {45 * Second});
        store(7, 1, P::QSTART, START_BIT_FLAG, {46 * Second});
        store(8, 1, P::QSTART, START_BIT_FLAG, {50 * Second});
        store(7, 1, P::QSTOP, STOP_BIT_FLAG | AUX_BIT_FLAG, {60 * Second});
        store(7, 1, P::QLAP1, LAP_BIT_FLAG, {70 * Second});
        store(7, 1, P::QSTOP, STOP_BIT_FLAG | ANN_FLAG, {80 * Second});
        store(7, 100, P::QSTART, START_BIT_FLAG, {90 * Second});
        store(8, 1, P::QSTOP, STOP_BIT_FLAG, {95 * Second});
        // A phase-1 stop corrected after phase 2 began: later in the list.
        store(7, 1, P::QSTOP, STOP_BIT_FLAG, {99 * Second});
        store(7, 100, P::QSTOP, STOP_BIT_FLAG, {130 * Second});
        store(7, 2, P::QSTART, START_BIT_FLAG, {200 * Second});
        store(7, 2, P::QSTOP, STOP_BIT_FLAG, {250 * Second});
        m_serialBefore = serial.sentEvents().size();
        overlay.clear();
    }

    // kind:line choice:bib/run/channel/seconds from the base, per record.
    std::string sent() const
    {
        QStringList out;
        const auto outputs = serial.sentEvents();
        for (int index = m_serialBefore; index < outputs.size(); ++index) {
            const auto& output = outputs[index];
            out << QStringLiteral("%1:%2:%3/%4/%5/%6")
                       .arg(QLatin1Char(output.kind))
                       .arg(output.online ? QStringLiteral("on") : QStringLiteral("off"))
                       .arg(output.event->BibNumber())
                       .arg(output.event->Run())
                       .arg(output.event->LogicalChannel())
                       .arg((*output.event->Ticks() - Base) / Second);
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }

    QStringList overlay;
};

struct HorseSendingCase
{
    const char* name;
    int bib;
    int run;
    const char* sent;
};

TEST_F(ShowJumpingSendingTest, OneHorsesTrialPhase1ThenPhase2WithResultsOfItsStops)
{
    const HorseSendingCase cases[] = {
        {"BothPhases", 7, 1,
         "0:on:7/1/0/46 0:on:7/1/65535/99 @:off:7/1/65535/99 0:on:7/100/0/90 0:on:7/100/65535/130 "
         "@:off:7/100/65535/130"},
        {"OnePhaseHorse", 8, 1, "0:on:8/1/0/50 0:on:8/1/65535/95 @:off:8/1/65535/95"},
        {"SecondPhaseRunOnly", 7, 100, "0:on:7/100/0/90 0:on:7/100/65535/130 @:off:7/100/65535/130"},
        {"AnotherRun", 7, 2, "0:on:7/2/0/200 0:on:7/2/65535/250 @:off:7/2/65535/250"},
        {"HorseWithoutEvents", 9, 1, ""},
        {"RunWithoutEvents", 7, 3, ""},
        // Bib or run 0 would match every horse or every run.
        {"NoBib", 0, 1, ""},
        {"NoRun", 7, 0, ""},
    };
    for (const HorseSendingCase& c : cases) {
        SCOPED_TRACE(c.name);
        storeRace();
        program().sendAllData(c.bib, c.run);
        EXPECT_EQ(sent(), c.sent);
        if (c.bib > 0 && c.run > 0) {
            EXPECT_EQ(overlay.join(QLatin1Char(' ')).toStdString(), "show(0,1) hide");
        }
        closeCase();
    }
}

TEST_F(ShowJumpingSendingTest, TheCurrentRunEveryHorsePhase1FirstWithoutResults)
{
    for (const uint current : {1U, 100U}) {
        SCOPED_TRACE(current);
        storeRace();
        race().setCurrentRun(current);
        program().resendRunData();
        EXPECT_EQ(sent(),
                  "0:on:7/1/0/46 0:on:8/1/0/50 0:on:7/1/1/70 0:on:8/1/65535/95 0:on:7/1/65535/99 "
                  "0:on:7/100/0/90 0:on:7/100/65535/130");
        EXPECT_EQ(overlay.join(QLatin1Char(' ')).toStdString(), "show(0,1) hide");
        closeCase();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
