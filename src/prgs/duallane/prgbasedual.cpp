/*
 * Gives the dual-lane programs a common base: defaults that answer nothing for tracks a program
 * does not time, and helpers built on the answers it overrides. The bracket helpers derive a phase
 * from the run number without its last digit, and the start helpers pick the earlier of two starts
 * and its track. The board state is read and written whole under its own mutex, and changes are
 * announced to the worker through its mailbox. Skipped start impulses are first collected, then
 * annulled, and finally either dropped or put back into their buffers.
 */
#include "prgs/duallane/prgbasedual.h"

#include "core/datetime.h"
#include "core/duenum.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/programworker.h"
#include "race/openrace.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

PrgBaseDual::PrgBaseDual(RunningRace* race, QObject* parent) : LockedLinesProgram(parent), m_race(race) {}

const RaceState* PrgBaseDual::lockedLinesRace() const
{
    return m_race;
}

BoardOutput* PrgBaseDual::displayboard() const
{
    // Null without a race, as is the events model below, so callers have to test both.
    return m_race ? m_race->displayboard() : nullptr;
}

EventsListModelEx* PrgBaseDual::eventsModel() const
{
    return m_race ? m_race->eventsModel() : nullptr;
}

const SettingKeys& PrgBaseDual::baseSettingKeys()
{
    using K = SettingKind;
    // Built once on first use and returned by reference, so the list stays valid for its callers.
    // Each default is written in the type its kind names, hence 0LL for LongLong and the casts to
    // uint.
    static const SettingKeys keys{
        {"MaxGap", "maxGap", K::LongLong, 0LL},
        {"IsAutoMaxGap", "isAutoMaxGap", K::Bool, false},
        {"LeftTrackSide", "leftTrackSide", K::UInt, uint(EventFlags::QPISTA_B)},
        {"LeftTrackSideDisplayboard", "leftTrackSideDisplayboard", K::UInt, uint(EventFlags::QPISTA_B)},
        {"IsPrintAllNetTimesAtStop", "isPrintAllNetTimesAtStop", K::Bool, true},
        {"IsUsePhaseBracket", "isUsePhaseBracket", K::Bool, false},
        {"IsBreakLineAfterEvent", "isBreakLineAfterEvent", K::Bool, false},
        {"IsRankingByChallenges", "isRankingByChallenges", K::Bool, false},
    };
    return keys;
}

Entities::EntityPtr<Entities::Event> PrgBaseDual::getFirstStartEvent() const
{
    return earlierStart(getStartEvent1(), getStartEvent2());
}

Entities::EntityPtr<Entities::Event> PrgBaseDual::earlierStart(const Entities::EntityPtr<Entities::Event>& first,
                                                               const Entities::EntityPtr<Entities::Event>& second)
{
    // The row index decides, not the time: with rows 14 and 12 the second start wins, and equal
    // rows keep the first. If one start is missing the other is returned, and null if both are.
    if (first && second)
        return second->RowIndex() < first->RowIndex() ? second : first;
    return first ? first : second;
}

uint PrgBaseDual::getFirstTrack() const
{
    const Entities::EntityPtr<Entities::Event> start = getFirstStartEvent();
    // Cuts the track bits out of the start's flags. 0 means that neither track has a start, or
    // that the start carries no track bit.
    return start ? uint(start->Flag() & EventFlags::TRACK_FLAGS) : 0;
}

void PrgBaseDual::refreshData()
{
    // Only queues the command: the worker acts on it when it reads its mailbox, so nothing is
    // refreshed yet when this returns.
    Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand);
}

// --- The defaults: a program that times no track answers nothing ---

bool PrgBaseDual::isShowGap(int /*run*/) const { return false; }
QString PrgBaseDual::getTrackColorString(int /*index*/) const { return QString(); }
// 0 stands for no letter; getTrackColorLetter turns it into a space.
char PrgBaseDual::getTrackColorChar(int /*index*/) const { return 0; }
// 0 carries no track bit, unlike the stored default of this setting, which is track B.
uint PrgBaseDual::getLeftTrackSide() const { return 0; }
uint PrgBaseDual::getLeftTrackSideDisplayboard() const { return 0; }
bool PrgBaseDual::getIsUsePhaseBracket() const { return false; }
int PrgBaseDual::getCurrentPhaseBracket() const { return 0; }
// An empty optional keeps "no answer" apart from a bib of 0.
boost::optional<uint> PrgBaseDual::getTrackBibNumber1() const { return boost::none; }
boost::optional<uint> PrgBaseDual::getTrackBibNumber2() const { return boost::none; }
boost::optional<uint> PrgBaseDual::getTrackBibNumber3() const { return boost::none; }
boost::optional<uint> PrgBaseDual::getTrackBibNumber4() const { return boost::none; }
// With the first two starts null, getFirstStartEvent answers null and getFirstTrack 0.
Entities::EntityPtr<Entities::Event> PrgBaseDual::getStartEvent1() const { return {}; }
Entities::EntityPtr<Entities::Event> PrgBaseDual::getStartEvent2() const { return {}; }
Entities::EntityPtr<Entities::Event> PrgBaseDual::getStartEvent3() const { return {}; }
Entities::EntityPtr<Entities::Event> PrgBaseDual::getStartEvent4() const { return {}; }
Entities::EntityPtr<Entities::Event> PrgBaseDual::getLastTrackEvent1() const { return {}; }
Entities::EntityPtr<Entities::Event> PrgBaseDual::getLastTrackEvent2() const { return {}; }
Entities::EntityPtr<Entities::Event> PrgBaseDual::getLastTrackEvent3() const { return {}; }
Entities::EntityPtr<Entities::Event> PrgBaseDual::getLastTrackEvent4() const { return {}; }
qint64 PrgBaseDual::getDisplayBaseTime1() const { return 0; }
qint64 PrgBaseDual::getDisplayBaseTime2() const { return 0; }
qint64 PrgBaseDual::getDisplayBaseTime3() const { return 0; }
qint64 PrgBaseDual::getDisplayBaseTime4() const { return 0; }
int PrgBaseDual::getTrackRun1() const { return 0; }
int PrgBaseDual::getTrackRun2() const { return 0; }
PrgBaseDual::TrackResult PrgBaseDual::getTrackResult1() const { return {}; }
PrgBaseDual::TrackResult PrgBaseDual::getTrackResult2() const { return {}; }
PrgBaseDual::TrackResult PrgBaseDual::getTrackResult3() const { return {}; }
PrgBaseDual::TrackResult PrgBaseDual::getTrackResult4() const { return {}; }
uint PrgBaseDual::getExcludedA() const { return 0; }
uint PrgBaseDual::getIsDeletedA() const { return 0; }
bool PrgBaseDual::isRunningTimeShown1() const { return false; }
bool PrgBaseDual::isRunningTimeShown2() const { return false; }
bool PrgBaseDual::isRunningTimeShown3() const { return false; }
bool PrgBaseDual::isRunningTimeShown4() const { return false; }
int PrgBaseDual::getTrackStatus1() const { return 0; }
int PrgBaseDual::getTrackStatus2() const { return 0; }
int PrgBaseDual::getTrackStatus3() const { return 0; }
int PrgBaseDual::getTrackStatus4() const { return 0; }
int PrgBaseDual::getPreviousBaseRun() const { return 0; }
int PrgBaseDual::getBaseRun() const { return 0; }
QString PrgBaseDual::getBasePhaseName() const { return QString(); }
QString PrgBaseDual::getPhaseName(int /*run*/) const { return QString(); }
bool PrgBaseDual::getIsRankingByChallenges() const { return false; }

// --- Shared by the programs' answers ---

char PrgBaseDual::getTrackColorLetter(uint track) const
{
    const char letter = getTrackColorChar(int(track));
    // A space keeps the result printable: a 0 character could end a text it is put into.
    return letter ? letter : ' ';
}

uint PrgBaseDual::currentRun() const
{
    // Without a race this is 0, which bracketBaseRun passes on as base 0.
    return m_race ? m_race->currentRun() : 0;
}

int PrgBaseDual::bracketBaseRun() const
{
    if (!isUsePhaseBracket())
        return 0;
    const uint run = currentRun();
    // Takes off the last digit, so the runs of one phase share a base: 43 - 3 gives 40, and 40
    // stays 40.
    return int(run - run % 10);
}

// Each phase is fed by the one with twice its pairings; the widest
// phase and the qualifications have none before them.
int PrgBaseDual::bracketPreviousBaseRun() const
{
    switch (bracketBaseRun()) {
    case DUEnum::MANCHE_FINALI:
        return DUEnum::MANCHE_SEMIFINALI;
    case DUEnum::MANCHE_SEMIFINALI:
        return DUEnum::MANCHE_QUARTI;
    case DUEnum::MANCHE_QUARTI:
        return DUEnum::MANCHE_OTTAVI;
    case DUEnum::MANCHE_OTTAVI:
        return DUEnum::MANCHE_SEDICESIMI;
    // Taken by the sixteenths, by the qualifications and by a base that belongs to no phase.
    default:
        return DUEnum::MANCHE_QUALIFICAZIONI;
    }
}

QString PrgBaseDual::bracketBasePhaseName() const
{
    return isUsePhaseBracket() ? phaseNameOfBase(bracketBaseRun()) : QString();
}

QString PrgBaseDual::bracketPhaseName(int run) const
{
    // The integer division drops the last digit, as bracketBaseRun does for the current run: 27 /
    // 10 * 10 gives 20.
    return isUsePhaseBracket() ? phaseNameOfBase(run / 10 * 10) : QString();
}

QString PrgBaseDual::phaseNameOfBase(int base) const
{
    // QT_TR_NOOP marks the texts for the translation files but leaves them in the source language.
    // They must stay so here, because the name serves below as the key of two lookups.
    const char* name = nullptr;
    switch (base) {
    case DUEnum::MANCHE_QUALIFICAZIONI:
        name = QT_TR_NOOP("Qualifications");
        break;
    case DUEnum::MANCHE_FINALI:
        name = QT_TR_NOOP("Finals");
        break;
    case DUEnum::MANCHE_SEMIFINALI:
        name = QT_TR_NOOP("Semifinals");
        break;
    case DUEnum::MANCHE_QUARTI:
        name = QT_TR_NOOP("Quarters");
        break;
    case DUEnum::MANCHE_OTTAVI:
        name = QT_TR_NOOP("Eights");
        break;
    case DUEnum::MANCHE_SEDICESIMI:
        name = QT_TR_NOOP("Sixteenths");
        break;
    default:
        // Leaves before the lookups, which need a name.
        return QString();
    }
    // A program may carry its own translation of a phase; the shared one
    // stands in for it otherwise.
    const QString own = QCoreApplication::translate(metaObject()->className(), name);
    // translate() hands back the source text when it finds no entry, so an equal text means that
    // the program has no translation of its own. One spelled exactly like the source also falls
    // through to tr(), which looks in the shared class's context.
    return own != QLatin1String(name) ? own : tr(name);
}

bool PrgBaseDual::isHeadToHeadRun(int run, bool bracketRule) const
{
    // Ranking by challenges is the first condition for a head-to-head run; a run of 0 or below is
    // no run at all.
    if (run <= 0 || !isRankingByChallenges())
        return false;
    // Only when the caller asks for the bracket rule and the bracket is in use are runs outside it
    // ruled out; otherwise the run's place in the bracket does not matter.
    if (bracketRule && isUsePhaseBracket() && !isBracketRun(uint(run)))
        return false;
    // Asks the open race, not m_race, and holds it by shared pointer until the answer is there.
    // With no race open, or with a best time of runs set, no run is head to head.
    const QSharedPointer<RunningRace> race = OpenRace::current();
    return race && race->bestTimeOfRuns() == 0;
}

PrgBaseDual::TrackBoardState PrgBaseDual::trackBoardState() const
{
    QMutexLocker lock(&m_boardStateMutex);
    // The copy is made before the lock is released, so the caller gets one whole state and never a
    // mix of two. It does not follow later changes.
    return m_trackBoardState;
}

void PrgBaseDual::setTrackBoardState(const TrackBoardState& state)
{
    QMutexLocker lock(&m_boardStateMutex);
    m_trackBoardState = state;
}

bool PrgBaseDual::isMaxGapExceeded(qint64 gap) const
{
    qint64 roundedMaxGap = maxGap();
    // With the automatic gap off, or a limit of 0 or less, no gap counts as exceeded.
    if (!isAutoMaxGap() || roundedMaxGap <= 0)
        return false;
    // Rounds the local copy in place; the setting itself keeps its value. The gap is compared as
    // it was given, by its size alone: against a rounded limit of 500, both 501 and -501 exceed
    // it, while 500 does not.
    DateTime::roundNetTime(roundedMaxGap);
    return (gap < 0 ? -gap : gap) > roundedMaxGap;
}

void PrgBaseDual::connectForm(QObject* form)
{
    // The slots are looked up by their text on this object at run time, so a program must keep
    // these names and parameter types. The connections join the others held by the session.
    m_session.connections() << connectPageSignals(form, this,
                                                  {
                                                      {SIGNAL(destroyed(QObject*)), SLOT(onQmlDestroyed(QObject*))},
                                                      {SIGNAL(quitFromSettings()), SLOT(onQuitFromSettings())},
                                                      {SIGNAL(setQuit()), SLOT(onSetQuit())},
                                                      {SIGNAL(tableViewEventChanged(int)), SLOT(onTableViewEventChanged(int))},
                                                      {SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))},
                                                      {SIGNAL(handleLampKey(bool)), SLOT(onHandleLampKey(bool))},
                                                  });
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    // Without hooks, or without this one among them, the page is still connected but no line locks
    // are.
    if (hooks && hooks->connectLineLocks)
        m_session.connections() << hooks->connectLineLocks(*this);
}

void PrgBaseDual::postUiStateChanged()
{
    // Goes to the same mailbox as refreshData but carries a different command.
    Utils::postMailboxCommand(ProgramWorkerMailbox, ProgramWorker::UiStateChangedCommand);
}

// --- The start impulses skipped while no athlete was ready ---

QVector<Entities::EntityPtr<Entities::Event>> PrgBaseDual::findSkippedStarts(const EventsListModelEx& model,
                                                                             const RaceState* race, uint tracks,
                                                                             const boost::optional<uint>& logicalChannel)
{
    EventFilter filter;
    // Clearing has to come first, since it would wipe the conditions set below. Without a channel
    // given, the filter keeps the one that clearing leaves.
    model.clearFilter(filter, false);
    if (logicalChannel)
        filter.logicalChannel = *logicalChannel;
    // A match must carry the skipped flag and none of the settled ones, so a start already dealt
    // with is not offered again.
    filter.andMask = EventFlags::SKIPPED_FLAG;
    filter.nandMask = SettledStartFlags;
    QVector<Entities::EntityPtr<Entities::Event>> skipped;
    EventQueries::forEachMatch(EventSearch(model, race), filter,
                               [&skipped, tracks](const Entities::EntityPtr<Entities::Event>& found) {
                                   // Tested here and not through andMask, because one track in
                                   // common is enough: when both tracks are asked for, a start on
                                   // either of them is taken.
                                   if ((found->Flag() & qint64(tracks)) != 0)
                                       skipped << found;
                                   // Asks for the next match, also after a start of another track.
                                   return true;
                               });
    return skipped;
}

QString PrgBaseDual::skippedStartsQuestion(uint tracks) const
{
    // The general text needs every track bit to be present; otherwise the question names one track
    // by its colour.
    if ((tracks & uint(EventFlags::TRACK_FLAGS)) == uint(EventFlags::TRACK_FLAGS))
        return tr("Some events acquired\nDelete events?");
    // Index 1 is track B; a mask without that bit gives index 0.
    const int index = (tracks & uint(EventFlags::QPISTA_B)) != 0 ? 1 : 0;
    return tr("Some events %1 track acquired\nDelete events?").arg(getTrackColorString(index));
}

bool PrgBaseDual::offerSkippedStarts(EventsListModelEx& model,
                                     const QVector<Entities::EntityPtr<Entities::Event>>& skipped, uint tracks,
                                     const StartCopier& copyOf, bool clearBeforeTakingAgain) const
{
    const QString none;
    // Delete is the fourth text and so comes back as F4. Any other answer, Escape included, counts
    // as Manage, so nothing is deleted without the operator choosing it.
    const bool isDelete = EventsListModelEx::askQuestion(skippedStartsQuestion(tracks),
                                                         {none, none, none, tr("Delete"), tr("Manage")},
                                                         Qiv3Enum::QKEY_ESCAPE)
                          == Qiv3Enum::QKEY_F4;
    QVector<StartCopy> takenAgain;
    for (Entities::EntityPtr<Entities::Event> event : skipped) {
        EventsListModelEx::EventChanges annulled;
        annulled.orMask = EventFlags::ANN_FLAG;
        // Annulled whatever the answer was: a start that is taken again comes in anew from its
        // copy, and the old row must not count beside it. One that cannot be annulled is logged
        // and not copied, or it would count twice.
        if (!model.modifyEvent(event, annulled)) {
            qCWarning(lcPrgs) << "The skipped start" << event->RowIndex() << "could not be annulled";
            continue;
        }
        if (!isDelete)
            takenAgain << copyOf(*event);
    }
    // The impulses dropped here count as taken: the next opening of the
    // race must not offer them again.
    if (isDelete || clearBeforeTakingAgain)
        RawEventsListModel::deleteAllEvents();
    // The clearing above must stay ahead of the pushes below, or it would wipe the copies as well.
    // Copies collected as 1, 2, 3 are pushed as 3, 2, 1, which leaves 1 at the front when they
    // share a buffer.
    if (isDelete)
        return true;
    // Each goes to the front of its buffer: the latest first, so that they
    // wait there in the order they came.
    for (auto copy = takenAgain.rbegin(); copy != takenAgain.rend(); ++copy)
        RawEventsListModel::pushEvent(copy->buffer, copy->event);
    // False tells the caller that the starts were not deleted, also when none of them could be
    // annulled and nothing was pushed.
    return false;
}

} // namespace Kx::Qiv3::UI
