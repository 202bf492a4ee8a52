// The dual timer's paper: a couple's result when its run closes, the
// preparation of the next challenge with the previous run's result, and the
// speeds of a timed passage.
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/devicelink.h"
#include "events/printoutput.h"
#include "prgs/dualtimer/dualtimercodes.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/duallane/tracktexts.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

using DualTimerCodes::BothTracks;
using DualTimerCodes::LineEnd;

// The pairs of mode and attribute: headings and notices, and plain lines.
constexpr uint HeadMode = 1;
constexpr uint HeadAttribute = 2;
constexpr uint PlainMode = 0;
constexpr uint PlainAttribute = 0;

const QString RuleLine = QString(24, QLatin1Char('_')) + LineEnd;

// The winner and exclusion masks use these bits relative to the couple: the first bit stands for
// track 1 in couple A and for track 3 in couple B.
constexpr uint FirstTrack = uint(EventFlags::QPISTA_R);
constexpr uint SecondTrack = uint(EventFlags::QPISTA_B);

} // namespace

// Tracks count from 1 in this class and from 0 in the colour lookup, so track 3 asks for colour 2.
// The bytes are UTF-8 because QString::asprintf reads a %s argument as UTF-8. A caller may pass
// constData() of the returned temporary straight into the call, as it lives until the full
// expression ends, but must not keep the pointer.
QByteArray DualTimerThread::trackColor(int track) const
{
    return m_prg ? m_prg->getTrackColorString(track - 1).toUtf8() : QByteArray();
}

// --- The couples' results ---

void DualTimerThread::printCoupleResultA()
{
    printCoupleResult(CoupleA);
}

void DualTimerThread::printCoupleResultB()
{
    printCoupleResult(CoupleB);
}

// Builds the block in a fixed order: net times if wanted, couple heading in a four-track race,
// result, closing rule. Without a printer or a program nothing is printed.
void DualTimerThread::printCoupleResult(Couple couple)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer || !m_prg)
        return;
    const int first = couple == CoupleA ? 1 : 3;
    const int second = first + 1;
    const uint run = open->currentRun();
    // Read before the paper is held: the paper's lock is taken last.
    const qint64 baseDifference = baseTime(first) - baseTime(second);
    // No other printout splits the block.
    QMutexLocker paper(&printer->mutex());
    if (m_prg->isPrintAllNetTimesAtStop()) {
        // A track without an athlete is skipped, so a lone runner still gets a net time line.
        for (const int track : {first, second}) {
            if (const uint bib = currentBibNumber(track); bib != NoBib)
                printer->printEventResult(bib, run, true);
        }
    }
    // With the gap switched off for this run, the rule alone closes the block and no winner is
    // named.
    if (!m_prg->isShowGap(int(run))) {
        printer->printText(HeadMode, HeadAttribute, RuleLine);
        return;
    }
    if (couple == CoupleB && !m_prg->isQuadConfiguration())
        return;
    if (m_prg->isQuadConfiguration())
        printer->printText(HeadMode, HeadAttribute, (couple == CoupleA ? tr("Couple A") : tr("Couple B")) + LineEnd);
    const CoupleState state = coupleState(couple);
    // An exclusion outranks the winner mask: once either athlete is out, the result is worked out
    // from the exclusion and the base times, and state.winner is not looked at.
    if (state.excluded != 0) {
        printer->printText(HeadMode, HeadAttribute, tr("Race result") + LineEnd);
        printExclusion(state.excluded, first, second, baseDifference, HeadMode, HeadAttribute);
    } else if (state.winner == BothTracks) {
        printer->printText(HeadMode, HeadAttribute, tr("SAMETIME") + LineEnd);
    } else if (state.winner & (FirstTrack | SecondTrack)) {
        // The value for both tracks was handled above, so one lane is named here, the first bit
        // being looked at first. For couple B with the first bit set, this is track 3. A winner of
        // 0 reaches none of the branches and leaves just the rule below.
        const int winner = (state.winner & FirstTrack) ? first : second;
        printer->printText(HeadMode, HeadAttribute,
                           QString::asprintf(qPrintable(tr("WINS %s N%u")), trackColor(winner).constData(),
                                             currentBibNumber(winner)) +
                               LineEnd);
    }
    printer->printText(HeadMode, HeadAttribute, RuleLine);
}

// Who wins when athletes of the couple are out of the totals: the other
// one; of two, the one with the smaller base time.
void DualTimerThread::printExclusion(uint excluded, int first, int second, qint64 baseDifference, uint mode,
                                     uint attribute)
{
    // The callers have already checked the race and its printer and hold the paper's mutex, so
    // neither is tested or locked here. A new caller must do the same.
    PrintOutput* printer = race()->printer();
    int winner = 0;
    if (excluded == BothTracks) {
        printer->printText(mode, attribute, tr("Disqualified athletes") + LineEnd);
        // The difference is first minus second: base times of 62000 and 61500 give 500, so the
        // second track wins. Equal times leave the winner at 0 and no winner line is printed.
        winner = baseDifference > 0 ? second : (baseDifference < 0 ? first : 0);
    } else if (excluded == FirstTrack) {
        winner = second;
    } else if (excluded == SecondTrack) {
        winner = first;
    }
    if (winner != 0)
        printer->printText(
            mode, attribute,
            QString::asprintf(qPrintable(tr("Wins %s for disq.")), trackColor(winner).constData()) + LineEnd);
}

// --- The next challenge ---

void DualTimerThread::prepareChallenge()
{
    // The order matters: the challenges are set first, then the base times and the display mode
    // are settled, and the board commands and the printout that read them come last.
    RunningRace* open = race();
    if (!open || !m_prg)
        return;
    if (const auto hooks = programFrameHooks(); hooks && hooks->showMessage)
        hooks->showMessage(tr("Chronometer ready"), TrackTexts::ReadyMessageMs);
    const int challenge = challengeNumberOfRun();
    // Couple B gets the number after couple A's, so a run at challenge 5 gives 5 to A and 6 to B.
    // This happens in two-track races too.
    setChallenge(CoupleA, challenge);
    setChallenge(CoupleB, challenge + 1);
    {
        // The lock covers the four base times and is released at the end of this block, before the
        // printouts below take the paper's lock.
        EventsLock lock(*this);
        // One excluded athlete is enough to clear both tracks of the couple, so neither shows a
        // time carried over against the other.
        if (excludedA() != 0) {
            m_trackStarts.setDisplayBaseTime(1, 0);
            m_trackStarts.setDisplayBaseTime(2, 0);
        }
        if (excludedB() != 0) {
            m_trackStarts.setDisplayBaseTime(3, 0);
            m_trackStarts.setDisplayBaseTime(4, 0);
        }
    }
    // Couple A alone decides the mode. It must be stored before the commands are queued, as
    // queueChallengeCommands loads it for the athletes it shows.
    m_coupleDisplayMode.store(excludedA() != 0 ? int(Qiv3Enum::SHOW_MANCHE) : int(open->displayMode()));
    queueChallengeCommands();
    if (m_prg->isShowGap(int(open->currentRun()))) {
        printPreviousRunResult(CoupleA);
        if (m_prg->isQuadConfiguration())
            printPreviousRunResult(CoupleB);
    }
    checkAcquiredStartEvents(BothTracks);
    if (const DeviceLink* link = open->net(); link && link->isActive())
        postCommand(StateChangedCommand);
}

// Relies on prepareChallenge having checked the race. A race without a display board queues
// nothing.
void DualTimerThread::queueChallengeCommands()
{
    RunningRace* open = race();
    BoardOutput* board = open->displayboard();
    if (!board)
        return;
    // One command is reused for the whole batch: the statuses and the two bib numbers set here
    // stay the same throughout, while the loops below rewrite the board, code, bib, run and mode.
    DisplayboardCommand command;
    command.logicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    command.status1 = uint(status(1));
    command.status2 = uint(status(2));
    command.bibNumber1 = currentBibNumber(1);
    command.bibNumber2 = currentBibNumber(2);
    command.programFlag = true;
    // Both boards are cleared before an athlete is shown, so a track without a bib leaves its
    // board empty instead of showing the last athlete.
    for (const uint boardSet : {0U, 1U}) {
        command.boardIndex = boardSet;
        command.code = DisplayboardCommand::CLEAR_ATHLETE;
        command.bibNumber = 0U;
        command.run = 0;
        command.displayMode = Qiv3Enum::NO_DISPLAY_MODE;
        board->queueCommand(command);
    }
    for (const int track : {1, 2}) {
        const uint bib = currentBibNumber(track);
        if (bib == NoBib)
            continue;
        // Track 1 goes to board 0 and track 2 to board 1.
        command.boardIndex = uint(track - 1);
        command.code = DisplayboardCommand::SHOW_ATHLETE;
        command.bibNumber = bib;
        command.run = open->currentRun();
        command.displayMode = uint(m_coupleDisplayMode.load());
        board->queueCommand(command);
    }
}

// The gap a couple carries into the new run, or who won it when athletes
// are out of the totals.
void DualTimerThread::printPreviousRunResult(Couple couple)
{
    RunningRace* open = race();
    PrintOutput* printer = open->printer();
    if (!printer)
        return;
    const int first = couple == CoupleA ? 1 : 3;
    const int second = first + 1;
    const CoupleState state = coupleState(couple);
    // Read before the paper is held: the paper's lock is taken last.
    const qint64 baseDifference = baseTime(first) - baseTime(second);
    qint64 d = 0;
    {
        // The two display base times are read under one lock so that they belong together, and the
        // lock is given back before the paper's is taken.
        EventsLock lock(*this);
        d = m_trackStarts.displayBaseTime(first) - m_trackStarts.displayBaseTime(second);
    }
    QMutexLocker paper(&printer->mutex());
    // Excluded athletes end the printout here: a winner may be named, but no gap is printed.
    if (state.excluded != 0) {
        printer->printText(HeadMode, HeadAttribute, tr("Result previous run") + LineEnd);
        printExclusion(state.excluded, first, second, baseDifference, PlainMode, PlainAttribute);
        return;
    }
    // A gap needs two athletes, totals on display and nothing deleted in the couple; otherwise not
    // even the heading is printed.
    if (currentBibNumber(first) == NoBib || currentBibNumber(second) == NoBib ||
        open->displayMode() != Qiv3Enum::SHOW_TOTAL || state.isDeleted != 0)
        return;
    if (d == 0)
        return;
    // The larger base time is the slower one: 62000 against 61500 gives d = 500, and the first
    // track is printed with the gap.
    const int slower = d > 0 ? first : second;
    printer->printText(HeadMode, HeadAttribute, tr("Result previous run") + LineEnd);
    // The format pads or cuts the colour to six places to keep the times aligned. No line end is
    // added, since the time follows on the same line.
    printer->printText(PlainMode, PlainAttribute,
                       QString::asprintf(qPrintable(tr("GAP %-6.6s")), trackColor(slower).constData()));
    // The sign is passed apart from the value, so the gap goes in as a positive amount: a d of
    // -500 is printed as 500 with a plus, beside the second track's colour.
    printer->printTime(int(PlainMode), int(PlainAttribute), open->timePrecision() | Qiv3Enum::QFMT_RUNNING,
                       d > 0 ? d : -d, '+', 0, true, open->isOnlySeconds());
}

// --- The speeds ---

void DualTimerThread::printSpeeds(const EventTimes& record)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    const QByteArray unit = open->getSpeedString().toUtf8();
    // A speed of 9.25 is padded to six places with three decimals, giving " 9.250" before the
    // unit.
    const auto printSpeed = [printer, &unit](const QString& label, double value) {
        printer->printText(HeadMode, HeadAttribute,
                           QStringLiteral("   ") + label +
                               QString::asprintf(" = %6.3f %s", value, unit.constData()) + LineEnd);
    };
    // Each speed is optional and printed only if the record holds it. The average is left out on
    // the first lap channel and the lap speed on the start channel, while the radio speed has no
    // such condition.
    if (record.averageSpeed && record.logicalChannel != Qiv3Enum::QLAP1)
        printSpeed(tr("ASpe", "ASpe is Average speed"), *record.averageSpeed);
    if (record.lapSpeed && record.logicalChannel != Qiv3Enum::QSTART)
        printSpeed(tr("LSpe", "LSpe is lap speed"), *record.lapSpeed);
    if (record.radioSpeed)
        printSpeed(tr("RSpe", "RSpe is Radio speed"), *record.radioSpeed);
}

// Comes with the deletion of a track.
void DualTimerThread::checkAcquiredStartEvents(uint /*tracks*/) {}

} // namespace Kx::Qiv3::UI
