/*
 * Answers what the rest of the program asks about a two-track race, from three sources: the track
 * state a subclass hands out through trackStarts(), the settings of the race, and the race that is
 * open now. Questions about the first start build on each other, from getFirstTrack() through
 * getFirstStartEvent() to the two start event getters. The run questions combine the settings with
 * the open race. The board state is shared through a mutex and copied whole in both directions.
 */
#include "prgs/dualtimer/prgbasedual.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "prgs/dualtimer/trackstarts.h"
#include "race/openrace.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

PrgBaseDual::PrgBaseDual(QObject* parent) : TimingProgram(parent) {}

const SettingKeys& PrgBaseDual::baseSettingKeys()
{
    using K = SettingKind;
    // Built once, on the first call. The second name in each row is a property declared in the
    // header and the last value repeats its default, so change the two together.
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

Entities::EntityPtr<Entities::Event> PrgBaseDual::getStartEvent1() const
{
    // Read once into a local, so the null test and the call use the same pointer.
    const TrackStarts* starts = trackStarts();
    return starts ? starts->startEvent(1) : Entities::EntityPtr<Entities::Event>();
}

Entities::EntityPtr<Entities::Event> PrgBaseDual::getStartEvent2() const
{
    const TrackStarts* starts = trackStarts();
    return starts ? starts->startEvent(2) : Entities::EntityPtr<Entities::Event>();
}

qint64 PrgBaseDual::getDisplayBaseTime1() const
{
    const TrackStarts* starts = trackStarts();
    return starts ? starts->displayBaseTime(1) : 0;
}

qint64 PrgBaseDual::getDisplayBaseTime2() const
{
    const TrackStarts* starts = trackStarts();
    return starts ? starts->displayBaseTime(2) : 0;
}

Entities::EntityPtr<Entities::Event> PrgBaseDual::getFirstStartEvent() const
{
    const Entities::EntityPtr<Entities::Event> first = getStartEvent1();
    const Entities::EntityPtr<Entities::Event> second = getStartEvent2();
    if (first && second)
        return second->RowIndex() < first->RowIndex() ? second : first;
    return first ? first : second;
}

uint PrgBaseDual::getFirstTrack() const
{
    const Entities::EntityPtr<Entities::Event> start = getFirstStartEvent();
    // The mask drops the event's other flag bits, so the result compares directly with a track
    // flag.
    return start ? uint(start->Flag() & EventFlags::TRACK_FLAGS) : 0;
}

uint PrgBaseDual::getBaseRun() const
{
    const QSharedPointer<RunningRace> race = OpenRace::current();
    if (!race || !isUsePhaseBracket())
        return 0;
    // Integer division drops the last digit: run 23 gives 20, run 7 gives 0.
    return race->currentRun() / 10 * 10;
}

bool PrgBaseDual::isHeadToHeadRun(int run, bool bracketRule) const
{
    if (run <= 0 || !isRankingByChallenges())
        return false;
    // Without bracketRule, a run outside the bracket goes on to the race check below.
    if (bracketRule && isUsePhaseBracket() && !isBracketRun(uint(run)))
        return false;
    const QSharedPointer<RunningRace> race = OpenRace::current();
    return race && race->bestTimeOfRuns() == 0;
}

QString PrgBaseDual::getTrackColorString(int /*index*/) const
{
    return QString();
}

char PrgBaseDual::getTrackColorLetter(uint track) const
{
    const QString name = getTrackColorString(int(track));
    // The empty test must come first, as at(0) needs a character to read.
    return name.isEmpty() ? ' ' : name.at(0).toLatin1();
}

QString PrgBaseDual::getPhaseName(int run) const
{
    if (!isUsePhaseBracket())
        return QString();
    // Run 25 becomes 20, a semifinal; run 35 becomes 30, which has no name and gives an empty
    // string.
    switch (run / 10 * 10) {
    case 0:
        return tr("Qualifications");
    case 10:
        return tr("Finals");
    case 20:
        return tr("Semifinals");
    case 40:
        return tr("Quarters");
    case 80:
        return tr("Eights");
    case 160:
        return tr("Sixteenths");
    default:
        return QString();
    }
}

PrgBaseDual::TrackBoardState PrgBaseDual::trackBoardState() const
{
    // The copy is made before the lock is released, so a reader never gets a half-written state.
    QMutexLocker lock(&m_boardStateMutex);
    return m_trackBoardState;
}

void PrgBaseDual::setTrackBoardState(const TrackBoardState& state)
{
    QMutexLocker lock(&m_boardStateMutex);
    m_trackBoardState = state;
}

} // namespace Kx::Qiv3::UI
