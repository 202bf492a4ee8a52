// The operator's bib entries on the four tracks, on the user-interface
// thread: the athlete who starts next on a track that has not started (the
// run, the "already used" question, the printed line, the earlier runs'
// base, the out-of-run mark, the marker and, with the race's last track,
// the next challenge), and the correction of a track under way (the
// couple's athletes exchanged or the track's athlete replaced). A
// correction is asked here and applied by the worker, which times the
// tracks meanwhile: the stored events first, then the bibs, then the
// rebuild of the tracks.
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/runtotals.h"
#include "prgs/dualtimer/dualtimercodes.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/logcategories.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QThread>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

using DualTimerCodes::RefusalColour;
using DualTimerCodes::RefusalMs;
using DualTimerCodes::AnnulledSerialCode;
using DualTimerCodes::BothTracks;
using DualTimerCodes::LineEnd;

// What leaves an earlier run out of the totals: not started, not arrived,
// disqualified or eliminated.
constexpr qint64 ExcludingRunFlags =
    EventFlags::NP_FLAG | EventFlags::NA_FLAG | EventFlags::SQ_FLAG | EventFlags::EL_FLAG;
constexpr int NumberExistsMs = 3000;
const QString NumberExistsColour = QStringLiteral("#007743");

} // namespace

bool DualTimerThread::setBibNumber1(const QString& bibNumberStr)
{
    return enterBibNumber(1, bibNumberStr);
}

bool DualTimerThread::setBibNumber2(const QString& bibNumberStr)
{
    return enterBibNumber(2, bibNumberStr);
}

bool DualTimerThread::setBibNumber3(const QString& bibNumberStr)
{
    return enterBibNumber(3, bibNumberStr);
}

bool DualTimerThread::setBibNumber4(const QString& bibNumberStr)
{
    return enterBibNumber(4, bibNumberStr);
}

bool DualTimerThread::enterBibNumber(int track, const QString& text)
{
    try {
        if (!isTrack(track) || !race() || !events() || !m_prg)
            return false;
        const uint bib = BibEntry::typedBib(text);
        return status(track) == DTEnum::RESET_STATE ? enterBeforeStart(track, bib) : correctAfterStart(track, bib);
    } catch (const std::exception& failure) {
        const QByteArray where = QStringLiteral("Kx::Qiv3::UI::DualTimerThread::setBibNumber%1").arg(track).toLatin1();
        Exceptions::inlineExceptionHandler(failure.what(), where.constData(), __FILE__, __LINE__);
        return false;
    }
}

// --- The athlete who starts next ---

bool DualTimerThread::enterBeforeStart(int track, uint bib)
{
    RunningRace* open = race();
    const uint old = currentBibNumber(track);
    const bool isEmptied = bib == 0 || bib == NoBib;
    if (isEmptied) {
        bib = NoBib;
    } else if (open->currentRun() == 0) {
        open->setCurrentRun(events()->searchNextRun(bib, 0, EventPtr(), Qiv3Enum::QSTART));
    } else if (BibEntry::hasValidFinish(*events(), open, bib, open->currentRun()) && !confirmUsedNumber(bib)) {
        updateBibNumber(track, old);
        return false;
    }
    // The worker times the tracks meanwhile: the number becomes the
    // track's only now that every box is answered, and only while the
    // track still waits for its start.
    if (!claimResetTrack(track, bib)) {
        updateBibNumber(track, currentBibNumber(track));
        return false;
    }
    // Track 1's number is stored at once, an emptied one too: a race
    // recalled after a crash comes back with the field as the operator
    // left it.
    if (track == 1)
        saveCurrentNumbers();
    if (isEmptied) {
        m_prg->removeTrackFromLists(track - 1);
        updateBibNumber(track, boost::none);
        updateTime(track, boost::none);
        updateGap(track, boost::none);
        changeCoupleState(coupleOf(track),
                          [track](CoupleState& state) { state.isDeleted = PrgBaseDual::trackFlagOf(track); });
    } else {
        printNewAthlete(track, bib);
        takeEarlierRuns(track, bib);
        markOutOfRun(track, bib);
        placeNewMarker(track);
    }
    if (const int other = trackHoldingBib(track, bib)) {
        emitFocusOnBibNumber(other);
        return false;
    }
    if (track != 1)
        saveCurrentNumbers();
    if ((track == 2 && !m_prg->isQuadConfiguration()) || track == 4)
        prepareChallenge();
    // The athlete started already in the run: the worker rebuilds the
    // track from the stored events.
    if (!isEmptied && open->currentRun() != 0 && status(track) == DTEnum::RESET_STATE &&
        BibEntry::hasValidStart(*events(), bib, open->currentRun()))
        postCommand(UiStateChangedCommand);
    return true;
}

bool DualTimerThread::claimResetTrack(int track, uint bib)
{
    QMutexLocker lock(&m_stateMutex);
    Track& claimed = m_tracks[indexOf(track)];
    if (claimed.status != DTEnum::RESET_STATE)
        return false;
    claimed.bibNumber = bib;
    return true;
}

bool DualTimerThread::confirmUsedNumber(uint bib)
{
    const BibEntry::UsedNumberTexts texts{tr("Number already used"), tr("Continue"), tr("Modify"),
                                          tr("Attention data will be deleted!")};
    return BibEntry::confirmUsedNumber(*events(), race(), bib, race()->currentRun(), texts, AnnulledSerialCode);
}

// The run label, when the race has none yet, opens the athlete's line.
void DualTimerThread::printNewAthlete(int track, uint bib)
{
    const RunningRace* open = race();
    PrintOutput* printer = open->printer();
    if (!printer)
        return;
    const QByteArray colour = trackColor(track);
    QMutexLocker paper(&printer->mutex());
    if (open->currentRun() == 0)
        printer->printText(1, 2, tr("R", "Run") + QString::asprintf("%u ", 0U));
    printer->printText(1, 2, QString::asprintf(qPrintable(tr("N%u %s")), bib, colour.constData()) + LineEnd);
}

// The total the athlete carries from the earlier runs: the track's shown
// time and the ranking's base. An athlete out of the totals shows 0 and
// marks the couple's exclusion.
void DualTimerThread::takeEarlierRuns(int track, uint bib)
{
    RunningRace* open = race();
    if (open->displayMode() != Qiv3Enum::SHOW_TOTAL) {
        {
            EventsLock lock(*this);
            m_trackStarts.setDisplayBaseTime(track, 0);
            m_baseTimes[indexOf(track)] = 0;
        }
        updateTime(track, qint64(0));
        return;
    }
    qint64 base = 0;
    qint64 word = 0;
    if (open->bestTimeOfRuns() == 0) {
        boost::optional<qint64> total;
        word = RunTotals(*events()).calcBaseTime(QVariant(), bib, open->currentRun(), EventPtr(),
                                                   boost::make_optional(open->bestTimeOfRuns()), total);
        base = word == 0 ? 0 : total.value_or(0);
    }
    {
        EventsLock lock(*this);
        m_trackStarts.setDisplayBaseTime(track, base);
        m_baseTimes[indexOf(track)] = base;
    }
    const bool isExcluded = (word & ExcludingRunFlags) != 0;
    const bool isFirst = track % 2 == 1;
    uint excluded = 0;
    changeCoupleState(coupleOf(track), [isExcluded, isFirst, &excluded](CoupleState& state) {
        if (isExcluded)
            state.excluded = isFirst ? uint(EventFlags::QPISTA_R)
                                     : (state.excluded == uint(EventFlags::QPISTA_R) ? BothTracks
                                                                                      : uint(EventFlags::QPISTA_B));
        excluded = state.excluded;
    });
    const bool showsZero = isExcluded || (!isFirst && excluded == uint(EventFlags::QPISTA_R));
    updateTime(track, showsZero ? 0 : base);
    if (track != 1)
        updateBaseGaps();
}

// Whether the athlete already left the run without a finish.
void DualTimerThread::markOutOfRun(int track, uint bib)
{
    const bool isOut = BibEntry::isOutOfRun(*events(), race(), bib, race()->currentRun());
    const uint own = PrgBaseDual::trackFlagOf(track);
    changeCoupleState(coupleOf(track), [isOut, own](CoupleState& state) {
        state.isDeleted = isOut ? (state.isDeleted | own) : (state.isDeleted & ~own);
    });
}

void DualTimerThread::placeNewMarker(int track)
{
    if (m_prg->isTrackInLists(track - 1))
        m_prg->refreshLists();
    else
        m_prg->homeListOf(track)->addItem(track - 1, false);
}

int DualTimerThread::trackHoldingBib(int track, uint bib) const
{
    const bool isQuad = m_prg && m_prg->isQuadConfiguration();
    std::vector<int> others;
    switch (track) {
    case 1: others = isQuad ? std::vector<int>{2, 3, 4} : std::vector<int>{2}; break;
    case 2: others = isQuad ? std::vector<int>{1, 3, 4} : std::vector<int>{1}; break;
    case 3: others = {1, 2, 4}; break;
    case 4: others = {1, 2, 3}; break;
    default: break;
    }
    for (const int other : others) {
        if (currentBibNumber(other) == bib)
            return other;
    }
    return 0;
}

// --- The correction of a track under way ---

// The operator's boxes are asked here; the events, the bibs and the
// rebuild are the worker's, handed over with the command that tells it the
// screen changed. A finish the worker stores before it applies the
// correction moves with the athlete's other events.
bool DualTimerThread::correctAfterStart(int track, uint bib)
{
    const uint old = currentBibNumber(track);
    if (bib == 0 || bib == NoBib) {
        updateBibNumber(track, old);
        return false;
    }
    if (bib == old)
        return true;
    if (m_prg->isQuadConfiguration()) {
        const int otherFirst = coupleOf(track) == CoupleA ? 3 : 1;
        if (bib == currentBibNumber(otherFirst) || bib == currentBibNumber(otherFirst + 1)) {
            Utils::showInfoMessage(tr("Number already exists"), NumberExistsMs, NumberExistsColour);
            return false;
        }
    }
    if (!EventsListModelEx::askSure(tr("Change bib number %1 to %2").arg(old).arg(bib)))
        return false;
    const uint currentRun = race()->currentRun();
    BibEntry::Correction correction{track, old, bib, currentRun, bib == currentBibNumber(partnerOf(track))};
    if (correction.isExchange) {
        dropFieldFocus(track);
    } else if (currentRun == 0) {
        correction.newRun = events()->searchNextRun(bib, 0, EventPtr(), Qiv3Enum::QSTART);
    } else if (BibEntry::hasValidStart(*events(), bib, currentRun) &&
               !EventsListModelEx::askSure(tr("Number already exists, substitute it"))) {
        return false;
    }
    postCommand(UiStateChangedCommand, correction.toVariant());
    return true;
}

// The field belongs to the screen's thread.
void DualTimerThread::dropFieldFocus(int track)
{
    QObject* field = m_txtBibNumbers[indexOf(track)].data();
    if (!field)
        return;
    if (QThread::currentThread() == field->thread())
        field->setProperty("focus", false);
    else
        QMetaObject::invokeMethod(field, [field] { field->setProperty("focus", false); }, Qt::QueuedConnection);
}

// On the worker's thread. An entry made on an earlier state (a second
// correction typed before the first was applied, or a number another
// track took meanwhile) is not applied to a later one.
void DualTimerThread::applyCorrection(const BibEntry::Correction& correction)
{
    const int track = correction.track;
    if (!isTrack(track) || !events())
        return;
    EventsListModelEx* model = events();
    const uint run = race()->currentRun();
    const auto stored = [](uint number) { return number == NoBib ? 0U : number; };
    const bool current = isCorrectionCurrent(correction);
    const BibEntry::PairEvents before =
        correction.isExchange
            ? BibEntry::PairEvents::of(*model, stored(correction.oldBib), run, correction.newBib, run)
            : BibEntry::PairEvents::of(*model, stored(correction.oldBib), run, correction.newBib, correction.newRun);
    if (current && moveCorrectedEvents(correction)) {
        // A race reopened later, after a crash too, comes back with the
        // corrected athletes.
        saveCurrentNumbers();
        return;
    }
    // The tracks keep their athletes and the field shows the track's bib
    // again. Events the race file took before it refused stay under their
    // new numbers: the rebuild follows what the file holds, and the
    // operator is told to check them.
    const uint kept = currentBibNumber(track);
    updateBibNumber(track, kept);
    if (!current && kept == correction.newBib)
        return;
    const bool partly = before.changedIn(*model);
    const QString why = partly    ? tr("Bib number %1 partly changed: the race file refused the rest; check its events")
                        : current ? tr("Bib number %1 not changed: the race file refused it")
                                  : tr("Bib number %1 not changed: the track changed meanwhile");
    Utils::showInfoMessage(why.arg(correction.oldBib), RefusalMs, RefusalColour);
}

bool DualTimerThread::isCorrectionCurrent(const BibEntry::Correction& correction) const
{
    const int track = correction.track;
    if (currentBibNumber(track) != correction.oldBib || status(track) == DTEnum::RESET_STATE)
        return false;
    if (correction.isExchange)
        return currentBibNumber(partnerOf(track)) == correction.newBib;
    return trackHoldingBib(track, correction.newBib) == 0;
}

// The stored events first: only once the race file took them do the
// tracks change athletes.
bool DualTimerThread::moveCorrectedEvents(const BibEntry::Correction& correction)
{
    EventsListModelEx* model = events();
    const int track = correction.track;
    const uint run = race()->currentRun();
    const auto stored = [](uint number) { return number == NoBib ? 0U : number; };
    if (correction.isExchange) {
        const int partner = partnerOf(track);
        const int first = track % 2 == 1 ? track : partner;
        const uint firstBib = first == track ? correction.newBib : correction.oldBib;
        const uint secondBib = first == track ? correction.oldBib : correction.newBib;
        if (!model->swapAllEvents(stored(firstBib), run, stored(secondBib), run))
            return false;
        {
            EventsLock lock(*this);
            setCurrentBibNumber(track, correction.newBib == 0 ? NoBib : correction.newBib);
            setCurrentBibNumber(partner, correction.oldBib == 0 ? NoBib : correction.oldBib);
        }
        updateBibNumber(partner, currentBibNumber(partner));
        return true;
    }
    if (!model->swapAllEvents(stored(correction.oldBib), run, correction.newBib, correction.newRun))
        return false;
    setCurrentBibNumber(track, correction.newBib);
    race()->restoreCurrentRun(correction.newRun);
    return true;
}

void DualTimerThread::finishProcessing()
{
    QVariant what;
    QVariant unused;
    while (Utils::findMailboxCommand(ProgramWorkerMailbox, UiStateChangedCommand, what, unused, true)) {
        const boost::optional<BibEntry::Correction> correction = BibEntry::Correction::fromVariant(what);
        if (!correction)
            continue;
        if (!events()) {
            qCWarning(lcPrgs) << "The bib correction of track" << correction->track << "to" << correction->newBib
                              << "was not applied: the race was closed first";
            continue;
        }
        applyCorrection(*correction);
    }
}

} // namespace Kx::Qiv3::UI
