// What the start light sends out while it runs: the generated start of the
// competitor due, the display text the programs poll, the small board at
// the start and the start clock's sequence, start order and bib. All but
// the generated start run under the main lock of their caller.
#include "devices/sema.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailbox.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "core/workermailboxes.h"
#include "db/dbmaintenance.h"
#include "devices/logcategories.h"
#include "devices/semasequences.h"
#include "devices/semastarts.h"
#include "devices/tavicordevice.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"

#include <QThread>
#include <QThreadPool>

namespace Kx::Qiv3::UI {

namespace {

constexpr uint CountdownFormat = 0x2024;
constexpr uint BoardCountdownFormat = 0x2205;
constexpr int NextStartMessageMs = 3000;
constexpr int NextStartMessageLength = 41;
constexpr char InfoGreen[] = "#007743";
constexpr int GraphicVendrix = 1;
constexpr int GraphicZintel = 13;
constexpr uint ClearOperation = 128;
constexpr int BoardFont = 128;
// The width of the Quarn 4 bib line as composeBibLine builds it: one space, eight characters of
// time, a space and "N", then three places for the bib, 1 + 8 + 2 + 3 = 14.
constexpr int BibLineColumns = 14;
constexpr int StartPhysicalChannel = 9;
constexpr int StartWorkerRunEnded = 5;

using namespace SemaStarts;

// What the generated start needs, copied under the lock when the pass
// starts it: the task reads nothing of the light. The race's models are
// reached only within a turn on the open race, so that closing the race
// waits for the task; race tells the light's race apart from a later one.
struct GeneratedStart
{
    qint64 nextStart = 0;
    Sema::Competitor competitor;
    int programType = RaceParameters::NoProgramType;
    // Set only together with the PC online program type: isPcOnlineStartMode tests the program
    // itself, and both are read in the same pass under the main lock.
    bool pcOnlineStartMode = false;
    // Tells a start made without a race from one whose race has gone since. The weak pointer is
    // null in both cases, but the first is still pushed as a raw event while the second is
    // dropped.
    bool ofRace = false;
    QWeakPointer<RunningRace> race;
    std::shared_ptr<const Sema::Links> links;
};

// Hands a stored start to the serial output and the event printer. Each hook is optional, and a
// null event or missing links send nothing at all. The printer's last argument is 1 for an
// official start and 0 for a generated one.
void sendOut(const GeneratedStart& job, const Entities::EntityPtr<Entities::Event>& event, int code, int kind)
{
    if (!event || !job.links)
        return;
    if (job.links->serialOutEvent)
        job.links->serialOutEvent(event, code);
    if (job.links->printEventLine)
        job.links->printEventLine(event, kind, kind == OfficialStartKind ? 1 : 0);
}

// Runs on a pool thread and takes one of four ways: a start that counts beside the one already
// stored, a replacing start in PC online start mode, a plain raw event, or a replacing start of
// the single and group start programs. The order of the tests matters, because a later branch
// relies on the earlier ones having declined.
void storeGeneratedStart(const GeneratedStart& job)
{
    QThread::currentThread()->setObjectName(QStringLiteral("SemaEventThread"));
    // Held until the function returns, so the events model taken from the race below stays usable
    // through the last store and modify call.
    const OpenRaceTurn turn;
    // The race closed (or another opened) since the pass: its start is
    // dropped with it.
    if (job.ofRace && (!turn.race() || job.race.lock() != turn.race()))
        return;
    auto event = Entities::EntityPtr<Entities::Event>::create(QVariant());
    // The start carries the planned time, not the time at which this task gets its turn, so a busy
    // thread pool does not shift it.
    event->setTicks(job.nextStart);
    event->setPhysicalChannel(StartPhysicalChannel);
    event->setLogicalChannel(Qiv3Enum::QSTART);
    // Stays null for a light without a race, which leads to the raw event branch whatever the
    // program is.
    EventsListModelEx* events = job.ofRace ? turn.race()->eventsModel() : nullptr;
    const bool singleStart = job.programType == RaceParameters::SingleStartProgram
                             || job.programType == RaceParameters::GroupStartProgram;
    const bool pcOnline = job.programType == RaceParameters::PcOnlineProgram;
    const bool pcOnlineStartMode = job.pcOnlineStartMode;
    Entities::EntityPtr<Entities::Event> found;
    if (job.competitor.bibNumber)
        found = findStart(events, *job.competitor.bibNumber, uint(job.competitor.run.value_or(0)),
                          EventFlags::START_BIT_FLAG, startNandMask(job.programType));
    // A start found at or before the planned time is kept and the new one is stored beside it.
    // With a planned start of 10:00:30, one found at 10:00:00 makes this true; one found at
    // 10:00:40 makes it false, and the branches below may then replace it. PC online outside its
    // start mode never counts here.
    const bool counts = found && job.nextStart >= found->Ticks_() && !(pcOnline && !pcOnlineStartMode);
    const uint bib = job.competitor.bibNumber.value_or(0);
    const uint run = uint(job.competitor.run.value_or(0));
    if (events && counts) {
        sendOut(job, events->storeRawEvent(bib, event, run, CountedStartFlags), OfficialStartCode,
                OfficialStartKind);
    } else if (events && pcOnlineStartMode) {
        if (found)
            events->modifyEvent(found, replacedStart());
        sendOut(job, events->storeRawEvent(bib, event, run, GeneratedStartFlags), GeneratedStartCode,
                GeneratedStartKind);
    } else if (!job.competitor.bibNumber || !singleStart || !events) {
        // Without a bib, a race or a program that starts single competitors or groups, there is no
        // entry to attach the start to, so the event goes in raw and nothing is sent out or
        // printed from here.
        RawEventsListModel::pushEvent(0, event);
    } else {
        // The earlier start is marked as replaced before the new one is stored.
        if (found)
            events->modifyEvent(found, replacedStart());
        if (job.links && job.links->addToCurrentGroup)
            job.links->addToCurrentGroup(bib, int(run));
        sendOut(job, events->storeRawEvent(bib, event, run, GeneratedStartFlags), GeneratedStartCode,
                GeneratedStartKind);
        WorkerMailboxes* mailboxes = CoreContext::mailboxes();
        if (Mailbox<MailboxCommand>* mailbox = mailboxes ? mailboxes->mailbox(StopWorkerMailbox) : nullptr)
            mailbox->post(MailboxCommand{StartWorkerRunEnded, QVariant(), QVariant()});
    }
    Qiv3::Dal_QxORM::removeDatabaseByThread();
}

} // namespace

// --- Generated start ---

void Sema::startGeneratedStart(bool firstIteration, const Interval& step, const boost::optional<Interval>& before)
{
    // One run gives one start even when several steps share time 0. With steps at -10 s, 0 and 0,
    // the second is fired as the first of its pass and goes on; the third follows in the same pass
    // with firstIteration false, and its predecessor is at 0 as well. A sequence that begins at 0
    // has no step before and still generates its start.
    if (!firstIteration || step.time != 0 || (before && before->time == 0) || !isGenerateStart() || !m_nextStart)
        return;
    GeneratedStart job;
    job.nextStart = *m_nextStart;
    job.competitor = m_competitor;
    job.programType = m_race ? m_race->programType() : RaceParameters::NoProgramType;
    job.pcOnlineStartMode = isPcOnlineStartMode();
    const bool singleStart = job.programType == RaceParameters::SingleStartProgram
                             || job.programType == RaceParameters::GroupStartProgram;
    // These programs store the start under a bib and a run, so without both there is nothing to
    // store. Other programs go on without a bib.
    if (singleStart && (!job.competitor.bibNumber || !job.competitor.run))
        return;
    if (m_race) {
        // A race no longer open (being closed) starts nothing.
        const OpenRaceTurn turn;
        if (turn.race().data() != m_race)
            return;
        job.ofRace = true;
        job.race = turn.race().toWeakRef();
    }
    // The task keeps this set of links alive through its shared pointer, even if setLinks installs
    // another one meanwhile.
    job.links = links();
    // Storing waits for a turn on the open race and writes events, which would hold up the pass
    // and its lock. The job is copied into the task, and failures are caught inside it because an
    // exception leaving a pool thread would end the program.
    QThreadPool::globalInstance()->start([job] {
        try {
            storeGeneratedStart(job);
        } catch (const std::exception& failure) {
            qCCritical(lcDevices) << "Start light: generated start not stored:" << failure.what();
        }
    });
}

// --- Display text ---

void Sema::updateDisplay(qint64 t)
{
    const std::shared_ptr<const Links> installed = links();
    // A missing hook counts as permission, here and in updateTabBoard.
    const bool mayDraw = !installed || !installed->isBoardUpdateShown || installed->isBoardUpdateShown();
    if (mayDraw && m_nextStart) {
        QString text;
        // A light that is off shows the time of day of the coming start and goes blank once that
        // is reached. A light that is on shows the distance to the start, negative before it: at
        // 09:59:50 for a start at 10:00:00 the value is -10 s.
        if (isOff())
            text = t < *m_nextStart ? DateTime::displayTime(qlonglong(*m_nextStart % DateTime::QH24), TimeOfDayFormat)
                                    : QString();
        else
            text = DateTime::displayTime(qlonglong(t - *m_nextStart), CountdownFormat);
        setDisplayText(text);
    }
    updateTabBoard(t);
}

void Sema::showNextStart()
{
    if (!m_currentStep || !m_nextStart)
        return;
    // Start times are ticks that include the date, so the remainder by one day leaves the time of
    // day. The cut to 41 characters applies to the finished text, translation included.
    const QString text =
        (tr("Next start") + QStringLiteral(": %1"))
            .arg(DateTime::displayTime(qlonglong(*m_nextStart % DateTime::QH24), TimeOfDayFormat))
            .left(NextStartMessageLength);
    CoreContext::showInfoMessage(text, NextStartMessageMs, QLatin1String(InfoGreen));
}

// --- Tab board ---

namespace {

// Zero stands for a board written in text lines; any other value is the type number passed to the
// graphic hooks. The callers branch on that zero.
int graphicType(int tabType)
{
    if (tabType == SemaEnum::TAB_BEEPER_VENDRIX)
        return GraphicVendrix;
    if (tabType == SemaEnum::TAB_BEEPER_ZINTEL)
        return GraphicZintel;
    return 0;
}

} // namespace

// The operation reaches graphic boards only; a text board is cleared by overwriting its time line
// with blanks. Its bib line is left as it is.
void Sema::clearTabBoard(uint operation)
{
    const std::shared_ptr<const Links> installed = links();
    if (!drivesTabBoard() || !installed)
        return;
    const int type = graphicType(semaTabType());
    if (type != 0) {
        if (installed->tabClearRect)
            installed->tabClearRect(type, 0, 360, 90, 24, operation);
    } else if (installed->tabTextLine) {
        installed->tabTextLine(BoardTimeLine, QString(BlankLineLength, QLatin1Char(' ')));
    }
}

// Draws the fixed labels of the running layout, over which updateTabBoard later writes only the
// values: the countdown beside START in row 368 and the time of day beside TIME in row 376. On a
// text board it just blanks the time line.
void Sema::drawBoardIdleLayout()
{
    const std::shared_ptr<const Links> installed = links();
    if (!drivesTabBoard() || !installed)
        return;
    const int type = graphicType(semaTabType());
    if (type == 0) {
        if (installed->tabTextLine)
            installed->tabTextLine(BoardTimeLine, QString(BlankLineLength, QLatin1Char(' ')));
        return;
    }
    if (installed->tabClearRect)
        installed->tabClearRect(type, 0, 360, 90, 24, ClearOperation);
    if (installed->tabGraphicText) {
        installed->tabGraphicText(type, 0, 368, BoardFont, 1, tr("START"));
        installed->tabGraphicText(type, 0, 376, BoardFont, 1, tr("TIME "));
    }
}

// The bib line of the competitor due: empty without a bib.
QString Sema::composeBibLine(bool textKind) const
{
    if (!m_competitor.bibNumber)
        return QString();
    // Three digits fit on the board, so bib 1234 appears as 234 and bib 1005 as 5.
    const uint bib = *m_competitor.bibNumber % 1000;
    // The negative width pads on the right: bib 7 becomes "N 7" followed by three spaces. The text
    // form below pads on the left instead.
    if (!textKind)
        return tr("N %1", "Number").arg(bib, -4);
    QString line;
    if (semaTabType() == SemaEnum::TAB_BEEPER_QUARN_4 && m_nextStart) {
        const QString time =
            DateTime::displayTime(qlonglong(*m_nextStart % DateTime::QH24), TimeOfDayFormat).left(8);
        line = tr(" %1 N%2", "Number").arg(time).arg(bib, 3);
        // Pads or cuts to exactly 14 columns, so that the names appended by the caller begin at
        // the same column whatever the time text's length.
        line = line.leftJustified(BibLineColumns, QLatin1Char(' '), true);
    } else {
        line = QStringLiteral(" %1").arg(bib, 3);
    }
    return line;
}

// Refreshes the board from the display update, about once a second. Times are sent on each call,
// while the bib line is sent only when it differs from m_boardLineShown. The layout state decides
// when a graphic board needs clearing and new labels.
void Sema::updateTabBoard(qint64 t)
{
    const std::shared_ptr<const Links> installed = links();
    if (!drivesTabBoard() || !installed)
        return;
    const int type = graphicType(semaTabType());
    // While the board is busy with something else, the light clears its part once and then stays
    // silent. Idle matches neither Off nor On, so a graphic board gets a full redraw on the first
    // call after it is free.
    if (installed->isBoardBusy && installed->isBoardBusy()) {
        if (m_boardLayout != BoardLayout::Idle) {
            if (type != 0 && installed->tabClearRect)
                installed->tabClearRect(type, 0, 360, 90, 24, 0);
            if (installed->tabTextLine)
                installed->tabTextLine(BoardTimeLine, QString(BlankLineLength, QLatin1Char(' ')));
            m_boardLayout = BoardLayout::Idle;
        }
        return;
    }
    const bool mayDraw = !installed->isBoardUpdateShown || installed->isBoardUpdateShown();
    // The competitor's own run comes first, then the race's current run, and 0 when there is
    // neither.
    const uint run = uint(m_competitor.run.value_or(m_race ? int(m_race->currentRun()) : 0));
    const QStringList names = m_competitor.bibNumber && installed->athleteName
                                  ? installed->athleteName(*m_competitor.bibNumber, run)
                                  : QStringList();
    if (type == 0) {
        if (isOff()) {
            if (installed->tabTextTime)
                installed->tabTextTime(BoardTimeLine, TimeOfDayFormat, t % DateTime::QH24);
        } else if (mayDraw && m_nextStart && installed->tabTextTime) {
            const uint precision = m_race ? uint(m_race->timePrecision()) : RaceParameters::DefaultTimePrecision;
            installed->tabTextTime(BoardTimeLine, precision, t - *m_nextStart);
        }
        // Permission to draw is needed only while the light is on; when off, the bib line is
        // brought up to date regardless. The graphic branch keeps the same rule.
        if (!isOff() && !mayDraw)
            return;
        const QString line =
            m_competitor.bibNumber ? composeBibLine(true) + names.join(QLatin1Char(' ')) : QString();
        if (line == m_boardLineShown)
            return;
        // An empty line is sent as blanks, since the old characters have to be overwritten.
        if (installed->tabTextLine)
            installed->tabTextLine(BoardBibLine, line.isEmpty() ? QString(BlankLineLength, QLatin1Char(' ')) : line);
        m_boardLineShown = line;
        return;
    }
    const bool off = isOff();
    const uint operation = off ? ClearOperation : 1;
    // The bib row must end where the next row begins: 360 + 12 = 372 is the row of the time when
    // off, and 360 + 8 = 368 is the START row when on. Height, font and the row positions have to
    // be changed together.
    const int height = off ? 12 : 8;
    const int font = off ? 2 : 1;
    if (off) {
        if (m_boardLayout != BoardLayout::Off) {
            if (installed->tabClearRect)
                installed->tabClearRect(type, 0, 360, 90, 24, ClearOperation);
            m_boardLayout = BoardLayout::Off;
            // Clearing the area wiped the bib line too; forgetting what was shown makes the
            // comparison below draw it again.
            m_boardLineShown.clear();
        }
        if (installed->tabGraphicTime)
            installed->tabGraphicTime(type, 30, 372, BoardFont, 2, TimeOfDayFormat, t % DateTime::QH24);
    } else {
        if (m_boardLayout != BoardLayout::On) {
            drawBoardIdleLayout();
            m_boardLayout = BoardLayout::On;
            m_boardLineShown.clear();
        }
        if (installed->tabGraphicTime)
            installed->tabGraphicTime(type, 42, 376, BoardFont, 1, TimeOfDayFormat, t % DateTime::QH24);
        if (mayDraw && m_nextStart && installed->tabGraphicTime)
            installed->tabGraphicTime(type, 36, 368, BoardFont, 1, BoardCountdownFormat, t - *m_nextStart);
    }
    if (off || mayDraw) {
        // Serves only for comparison and is not drawn. The bar between the names keeps "A B", "C"
        // distinct from "A", "B C", which are drawn differently.
        const QString line = m_competitor.bibNumber ? composeBibLine(false) + names.join(QLatin1Char('|')) : QString();
        if (line != m_boardLineShown) {
            if (installed->tabClearRect)
                installed->tabClearRect(type, 0, 360, 90, height, operation);
            if (m_competitor.bibNumber && installed->tabGraphicText) {
                installed->tabGraphicText(type, 0, 360, BoardFont, font, composeBibLine(false));
                // Out of range, value() gives an empty string, so a competitor without names or
                // with only one needs no separate check.
                const QString first = names.value(0);
                if (!first.isEmpty())
                    installed->tabGraphicText(type, off ? 36 : 35, 360, BoardFont, font, first);
                else if (installed->tabClearRect)
                    installed->tabClearRect(type, 36, 360, 55, height, operation);
                // The second name goes to the right of the countdown in the START row, which
                // exists only in the running layout, so it is left out when the light is off.
                if (!off && installed->hasBoardSecondLine && installed->hasBoardSecondLine()
                    && !names.value(1).isEmpty())
                    installed->tabGraphicText(type, 71, 368, BoardFont, 1, names.value(1));
            }
            m_boardLineShown = line;
        }
    }
    if (installed->tabGraphicText)
        installed->tabGraphicText(type, 0, 0, 0, 0, QString());
}

// --- Start clock ---

namespace {

// Null when no links are installed, the hook is missing or there is no clock. A non-null result
// therefore also proves that installed is set.
TavicorDevice* startClockOf(const std::shared_ptr<const Sema::Links>& installed)
{
    return installed && installed->startClock ? installed->startClock() : nullptr;
}

// Called after the steps have gone to the clock. The flag also sets the lead that activate gives a
// manual start, 6 s while stale and 2 s otherwise, and activate reads it before sendStartSequence
// clears it here.
void clearStale(const std::shared_ptr<const Sema::Links>& installed)
{
    if (installed && installed->clearSequenceStale)
        installed->clearSequenceStale();
}

} // namespace

// Sends the steps alone, with no start time, before a run is begun by setSequenceStatus. It leaves
// m_lastSequenceId untouched, so the next start order still reports a change if the id differs
// from that of the last order.
void Sema::sendSequence()
{
    const std::shared_ptr<const Links> installed = links();
    TavicorDevice* clock = startClockOf(installed);
    if (!clock)
        return;
    const int type = firstListType();
    clock->setSequence(SemaSequences::id(type), SemaSequences::name(type), stepsOf(m_intervals, type));
    clearStale(installed);
}

// Gives the clock the complete order for the run: mode, start time and date, repetition, steps and
// bib. It needs an active step and a known start, so callers set both first.
void Sema::sendStartSequence()
{
    if (!m_currentStep || !m_nextStart)
        return;
    const std::shared_ptr<const Links> installed = links();
    TavicorDevice* clock = startClockOf(installed);
    if (!clock)
        return;
    const int type = firstListType();
    const QString id = SemaSequences::id(type);
    // The steps count as changed if the flag says so or if the id differs from the one last
    // ordered. The flag has to be read before clearStale below resets it.
    bool changed = installed->isSequenceStale && installed->isSequenceStale();
    if (id != m_lastSequenceId) {
        changed = true;
        m_lastSequenceId = id;
    }
    // Stays 0 when the sequence has no repetition time, as a manual run may have none.
    const qint64 repetition = m_repetitionTimes.value(type, 0);
    clock->setStartSequence(isAutomaticMode() ? 1 : 0, DateTime::displayCronoTime(qlonglong(*m_nextStart), 5, false),
                            DateTime::displayDate(qlonglong(*m_nextStart)),
                            DateTime::displayCronoTime(qlonglong(repetition)), id, SemaSequences::name(type),
                            stepsOf(m_intervals, type), changed, m_bibText,
                            sequenceMode() != SemaEnum::SEQUENCE_MODE_AUTOSTART);
    clearStale(installed);
}

// Fetches the competitor due and tells the clock only when the bib changes. runPass skips this
// once the competitor has started, so the bib stays until endOfRun or checkAutomaticStart clears
// that mark and calls here again.
void Sema::updateBibOnClock()
{
    const std::shared_ptr<const Links> installed = links();
    const Competitor competitor = installed && installed->competitor ? installed->competitor() : Competitor();
    // Compared before the member is overwritten. A change of run alone is still taken over for the
    // generated start and the board, but sends nothing to the clock.
    const bool bibChanged = competitor.bibNumber != m_competitor.bibNumber;
    m_competitor = competitor;
    if (!bibChanged)
        return;
    // Kept even without a clock, because sendStartSequence passes it along. When the bib goes away
    // the clock receives an empty text.
    m_bibText = competitor.bibNumber ? QString::number(*competitor.bibNumber) : QString();
    if (TavicorDevice* clock = startClockOf(installed))
        clock->setBibNumber(m_bibText);
}

void Sema::stopClockSequence()
{
    if (TavicorDevice* clock = startClockOf(links()))
        clock->stopSequence();
}

// Used when setIsOff turns the light off with its sequence still active; switchOff and
// stopAndReset stop the clock instead. There is no resume call: the clock gets a new start order
// from sendStartSequence.
void Sema::pauseClockSequence()
{
    if (TavicorDevice* clock = startClockOf(links()))
        clock->pauseSequence();
}

// For callers that hold the main lock: it returns at once and the message is shown from a pool
// thread. The task holds a copy of the text and no pointer to the light, so it may outlive both.
void Sema::showMessageLater(const QString& text, int timeMs)
{
    QThreadPool::globalInstance()->start([text, timeMs] { showMessage(text, timeMs); });
}

} // namespace Kx::Qiv3::UI
