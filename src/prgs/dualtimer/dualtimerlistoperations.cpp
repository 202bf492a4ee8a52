// The operations of the timing screen's markers and run, on the worker's
// thread between two turns of its loop: a passage added or taken back by a
// drag, the arrived markers re-ordered (their passages' times follow the
// new order), the forerunner mode with the bibs kept aside, the run's times
// annulled and the couple's result confirmed. Each question answered no
// leaves everything as it was.
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/entities/dualtimeritem.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventqueries.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/laptimes.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/dualtimer/dualtimercodes.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/logcategories.h"
#include "race/runningrace.h"
#include "race/settingtext.h"
#include "ranking/rankingslistmodelex.h"

#include <algorithm>
#include <vector>

namespace Kx::Qiv3::UI {

namespace {

using DualTimerCodes::LineEnd;

// The serial code of a passage whose time a re-ordering changed.
constexpr char SubstitutedSerialCode = 'C';

// The race settings that keep the bibs while the forerunners run: tracks 1
// to 4, then the last bib.
QString forerunnerBibSettingOf(int track)
{
    // Track 3 gives "BibNumber3BeforeForerunner". Saving and loading both build the key here, so a
    // changed pattern would no longer find bibs already kept in a race.
    return QStringLiteral("BibNumber%1BeforeForerunner").arg(track);
}
const QString ForerunnerLastBibSetting = QStringLiteral("LastBibNumberBeforeForerunner");

DualTimerItemsListModelEx* listOfVariant(const QVariant& list)
{
    // Null when the variant holds no object or one of another class; the move handler then does
    // nothing.
    return qobject_cast<DualTimerItemsListModelEx*>(list.value<QObject*>());
}

} // namespace

void DualTimerThread::onAddLap(int itemIndex)
{
    // The false tells that no marker has been dragged; a drag from a before list to an after list
    // passes true, since its marker already stands in the new list.
    pushItemEvent(itemIndex, false, boost::none);
}

// The screen moved the marker already; what the move means is decided here.
void DualTimerThread::onDualTimerItemMoved(int itemIndex, QVariant origList, QVariant destList)
{
    try {
        if (!m_prg)
            return;
        const DualTimerItemsListModelEx* from = listOfVariant(origList);
        DualTimerItemsListModelEx* to = listOfVariant(destList);
        if (!from || !to)
            return;
        DualTimerItemsListModelEx* afterUp = m_prg->listAfterUp();
        DualTimerItemsListModelEx* afterDown = m_prg->listAfterDown();
        const DualTimerItemsListModelEx* beforeUp = m_prg->listBeforeUp();
        const DualTimerItemsListModelEx* beforeDown = m_prg->listBeforeDown();
        // A drag within one after list is a re-ordering. The two pairs below accept only lists of
        // the same lane, so a drag across lanes, or within a before list, matches no branch and
        // touches no event.
        if (from == to && (to == afterUp || to == afterDown)) {
            if (EventsListModelEx::askSure(tr("Substitute events")))
                substituteEvents(*to);
        } else if ((from == beforeUp && to == afterUp) || (from == beforeDown && to == afterDown)) {
            if (EventsListModelEx::askSure(tr("Add event")))
                pushItemEvent(itemIndex, true, boost::none);
        } else if ((from == afterUp && to == beforeUp) || (from == afterDown && to == beforeDown)) {
            if (EventsListModelEx::askSure(tr("Annul event")))
                annulLastPassage(itemIndex);
        }
    } catch (const std::exception& failure) {
        Exceptions::inlineExceptionHandler(failure.what(), "Kx::Qiv3::UI::DualTimerThread::onDualTimerItemMoved",
                                           __FILE__, __LINE__);
    }
}

// The arrived markers' furthest passages take their times in the markers'
// order, earliest first. Nothing changes unless every marker has a passage
// with a time.
void DualTimerThread::substituteEvents(const DualTimerItemsListModelEx& list)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model)
        return;
    const uint run = open->currentRun();
    struct Passage
    {
        // The index counts from 0 as in the markers, while the log and the colours want the track,
        // hence the + 1 at each use.
        EventPtr event;
        int itemIndex;
    };
    // Filled side by side, one entry per marker in list order. Only the times are sorted
    // afterwards, so entry i then pairs the i-th marker with the i-th earliest time.
    std::vector<Passage> passages;
    std::vector<qint64> ticks;
    for (const ItemPtr& marker : list.getList()) {
        const int itemIndex = int(marker->ItemIndex());
        const boost::optional<uint> bib = itemIndex >= 0 ? getBibNumber(uint(itemIndex)) : boost::none;
        const EventPtr passage =
            bib ? LapTimes(*model).findLastPassage(QVariant(), *bib, run, 0, 0, boost::none, nullptr) : nullptr;
        // This loop only collects, so leaving here for a missing bib, passage or time happens
        // before any event has been altered.
        if (!passage || !passage->Ticks()) {
            qCInfo(lcPrgs) << "No events substituted: the marker of track" << itemIndex + 1
                           << "has no passage with a time";
            return;
        }
        passages.push_back({passage, itemIndex});
        ticks.push_back(*passage->Ticks());
    }
    // With the markers of tracks 3 and 1 in that order and times 500 and 420, the sorted times are
    // 420 and 500: track 3 takes 420 and track 1 takes 500.
    std::sort(ticks.begin(), ticks.end());
    SerialOutput* serial = open->serial();
    PrintOutput* printer = open->printer();
    const uint format = open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING);
    for (size_t i = 0; i < passages.size(); ++i) {
        EventPtr& passage = passages[i].event;
        // Kept because the new time is set on the event before the race file accepts it; on a
        // refusal the event gets this one back and the loop ends.
        const boost::optional<qint64> before = passage->Ticks();
        passage->setTicks(ticks[i]);
        if (!model->update(passage)) {
            passage->setTicks(before);
            qCWarning(lcPrgs) << "The race file refused the new time of the passage of track"
                              << passages[i].itemIndex + 1;
            break;
        }
        if (serial)
            serial->serialOutEvent(true, true, passage, SubstitutedSerialCode, false);
        // Skips the paper only; the serial line went out before this test, so it does not depend
        // on a printer.
        if (!printer)
            continue;
        printer->printEventLine(passage, uint(PrintOutput::SubstituteKind), 0);
        // Read after the update, so that the net time printed below comes from the new time and
        // not from the one the passage had before.
        const EventTimes record = timesOf(passage, 0);
        const QByteArray colour = trackColor(passages[i].itemIndex + 1);
        if (record.logicalChannel == Qiv3Enum::QSTOP)
            printLine(0, 0, QString::asprintf(qPrintable(tr("STOP %-5.5s")), colour.constData()));
        else
            printLine(0, 0,
                      tr("LAP") + QString::asprintf("%-2u%-5.5s", uint(passage->LogicalChannel()), colour.constData()));
        printer->printTime(1, 2, format, record.netTime, 0, 0, true, open->isOnlySeconds());
    }
    // Reached after a refused time too, so the screen is told of the passages that were stored
    // before it.
    postCommand(UiStateChangedCommand);
}

// The bibs of the race step aside while the forerunners run, and come back
// when the mode ends.
void DualTimerThread::onChangeForerunnerMode()
{
    RunningRace* open = race();
    if (!open)
        return;
    const bool isOn = !open->isForerunnerEnabled();
    open->setIsForerunnerEnabled(isOn);
    if (isOn) {
        // The bibs must be saved before they are set to NoBib below, as currentBibNumber would
        // otherwise have nothing left to keep.
        for (int track = 1; track <= TrackCount; ++track)
            open->saveValue(forerunnerBibSettingOf(track), SettingText::fromNumber(currentBibNumber(track)));
        open->saveValue(ForerunnerLastBibSetting, SettingText::fromNumber(lastBibNumber()));
        QMutexLocker lock(&m_stateMutex);
        for (Track& track : m_tracks)
            track.bibNumber = NoBib;
        m_lastBibNumber = NoBib;
    } else {
        const QVariant idRace = open->idRace();
        // All settings are read into locals first. The lock is then held only while the four bibs
        // and the last bib change together, so another thread taking it cannot see a mix of old
        // and new numbers.
        std::array<uint, TrackCount> bibs{};
        for (int track = 1; track <= TrackCount; ++track)
            bibs[indexOf(track)] = open->loadUIntValue(idRace, forerunnerBibSettingOf(track), NoBib);
        const uint lastBib = open->loadUIntValue(idRace, ForerunnerLastBibSetting, NoBib);
        QMutexLocker lock(&m_stateMutex);
        for (int track = 1; track <= TrackCount; ++track)
            m_tracks[indexOf(track)].bibNumber = bibs[indexOf(track)];
        m_lastBibNumber = lastBib;
    }
    // Both branches have released the state lock by now, as each lock ends with its block. The
    // numbers stored are the emptied ones when the mode starts and the restored ones when it ends.
    saveCurrentNumbers();
    emit resetFocusOnBibNumber1();
    for (int track = 1; track <= TrackCount; ++track)
        updateBibNumber(track, boost::none);
    postCommand(UiStateChangedCommand);
    emit setFocusOnBibNumber1();
}

// Every time of the run's athletes is annulled and the tracks wait for new
// bibs; the current numbers are not stored.
void DualTimerThread::onClearRun()
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model)
        return;
    bool isAnyUnderWay = false;
    for (int track = 1; track <= TrackCount; ++track)
        isAnyUnderWay = isAnyUnderWay || status(track) != DTEnum::RESET_STATE;
    // With all four tracks in the reset state the method ends without asking, since the question
    // comes second in the condition.
    if (!isAnyUnderWay || !EventsListModelEx::askSure(tr("Annul run times")))
        return;
    const uint run = open->currentRun();
    // Events are annulled and ranked for tracks 1 and 2 only, unless the program object reports
    // the quad configuration; the bibs further down are cleared for all four tracks in both cases.
    const int tracks = m_prg && m_prg->isQuadConfiguration() ? TrackCount : 2;
    for (int track = 1; track <= tracks; ++track) {
        const uint bib = currentBibNumber(track);
        if (bib == 0 || bib == NoBib)
            continue;
        EventFilter filter;
        // Has to come before the fields are set, because it resets the filter and would wipe the
        // bib and run.
        model->clearFilter(filter, false);
        filter.bibNumber = bib;
        filter.run = run;
        filter.nandMask = EventFlags::ANN_FLAG;
        // A refusal is only logged: the remaining tracks are still handled and the run is still
        // cleared.
        if (!EventStatus(*model).setAllFlags(filter, EventFlags::ANN_FLAG, 0, DualTimerCodes::AnnulledSerialCode))
            qCWarning(lcPrgs) << "The race file refused the annulment of some events of N" << bib;
    }
    printLine(0, 0, tr("Race annulled!") + LineEnd);
    // Must stay ahead of the block that clears the bibs, because the ranking looks up the athletes
    // through currentBibNumber.
    rankClearedRun(tracks);
    {
        // The block releases the lock before the signals below are emitted, so a slot called
        // directly by them does not run while this thread holds it.
        QMutexLocker lock(&m_stateMutex);
        for (Track& track : m_tracks)
            track.bibNumber = NoBib;
        m_lastBibNumber = NoBib;
    }
    for (int track = 1; track <= TrackCount; ++track)
        emitBibNumber(track, QString());
    for (int track = 1; track <= TrackCount; ++track)
        emitGap(track, QString());
    emit runCleared();
    resetTracks(false, true);
    checkIconsOnTrack(true);
    checkAcquiredStartEvents(DualTimerCodes::BothTracks);
}

// Takes the cleared run out of the real-time ranking. When the best time over runs counts,
// dropping one run can bring another run's time forward, so the whole ranking is redone; otherwise
// the athletes on the given tracks are purged for the current run only.
void DualTimerThread::rankClearedRun(int tracks)
{
    RunningRace* open = race();
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    if (!ranking)
        return;
    if (open->bestTimeOfRuns() != 0) {
        ranking->redoRanking(false, false);
        return;
    }
    for (int track = 1; track <= tracks; ++track)
        ranking->rankPurge(currentBibNumber(track), open->currentRun(), Qiv3Enum::QSTOP, track != 1, false);
}

// The couple's result is final: it is printed, the next challenges are
// numbered and the tracks wait for the next couple.
void DualTimerThread::onConfirmRun()
{
    RunningRace* open = race();
    if (!open)
        return;
    const DTEnum::Status first = status(1);
    const DTEnum::Status second = status(2);
    const bool isStopped = first == DTEnum::STOPPED_STATE || second == DTEnum::STOPPED_STATE;
    const bool isRunning = first == DTEnum::RUNNING_STATE || second == DTEnum::RUNNING_STATE;
    // One of tracks 1 and 2 must have stopped and neither may still run. Stopped and reset leads
    // to the question; stopped and running ends here without asking.
    if (!isStopped || isRunning || !EventsListModelEx::askSure(tr("Confirm result")))
        return;
    const bool isQuad = m_prg && m_prg->isQuadConfiguration();
    // Printed while the tracks still hold their bibs, which are cleared further down.
    printCoupleResultA();
    if (isQuad)
        printCoupleResultB();
    EventsListModelEx* model = events();
    // A result of 7 gives couple A challenge 7 and couple B challenge 8; without an events model
    // they get 0 and 1.
    const int challenge = model ? EventQueries(*model).getChallengeNumber(open->currentRun(), 0, 0) : 0;
    setChallenge(CoupleA, challenge);
    setChallenge(CoupleB, challenge + 1);
    {
        QMutexLocker lock(&m_stateMutex);
        // Counts down so that the highest track with a bib supplies the last bib: 11, 12, 13 and
        // NoBib give 13. If no track has one, the former last bib stays. It has to run before the
        // loop that clears the bibs.
        for (int track = isQuad ? TrackCount : 2; track >= 1; --track) {
            const uint bib = m_tracks[indexOf(track)].bibNumber;
            if (bib != NoBib) {
                m_lastBibNumber = bib;
                break;
            }
        }
        for (Track& track : m_tracks)
            track.bibNumber = NoBib;
    }
    // Stores the empty tracks together with the last bib just found, so it must follow the block
    // above.
    saveCurrentNumbers();
    for (int track = 1; track <= TrackCount; ++track)
        updateBibNumber(track, boost::none);
    resetTracks(false, true);
    emit setFocusOnBibNumber1();
}

} // namespace Kx::Qiv3::UI
