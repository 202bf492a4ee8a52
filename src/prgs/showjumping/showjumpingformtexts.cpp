// What the timing form shows of the race's rules: the name of its concourse
// type, and the limits of the phase on screen.
#include "prgs/showjumping/prgshowjumping.h"

namespace Kx::Qiv3::UI {

namespace {

bool showsPhase2(const QString& phaseText)
{
    return phaseText == QLatin1String("2");
}

} // namespace

QString PrgShowJumping::raceTypeName(int concourseType)
{
    switch (concourseType) {
    case SJEnum::ONE_PHASE: return tr("Single");
    case SJEnum::TWO_PHASES_CONS: return tr("Two phases (single score)");
    case SJEnum::TWO_PHASES_SEP: return tr("Two phases (two scores)");
    case SJEnum::BARRAGE: return tr("Consecutive Barrage");
    case SJEnum::POINTS_RACE: return tr("Race to point");
    case SJEnum::POINTS_RACE_WITH_CON_ELIMINATED: return tr("Race to point (take delet.)");
    default: return QString();
    }
}

qlonglong PrgShowJumping::shownMaxTime(const QString& phaseText) const
{
    return showsPhase2(phaseText) ? maxTime2() : maxTime();
}

qlonglong PrgShowJumping::shownTimeLimit(const QString& phaseText) const
{
    return showsPhase2(phaseText) ? timeLimit2() : timeLimit();
}

} // namespace Kx::Qiv3::UI
