// What the timing form shows of the race's rules and of the keys: the name
// of its concourse type, the limits of the phase on screen, the captions of
// the function keys by the worker's status and those of the side buttons
// with their quick entries.
#include "prgs/showjumping/prgshowjumping.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"

#include <cmath>

#include <QRegularExpression>

namespace Kx::Qiv3::UI {

namespace {

// Only the exact text "2" selects the second phase; any other text, an empty one included, makes
// shownMaxTime and shownTimeLimit answer with the first phase's limits.
bool showsPhase2(const QString& phaseText)
{
    return phaseText == QLatin1String("2");
}

// IDLE is not part of this group: the captions and formAction treat an idle worker separately from
// one that waits for a start.
bool isWaiting(int status)
{
    return status == SJEnum::WAITING || status == SJEnum::WAITING_NO_COUNTDOWN;
}

bool isRunning(int status)
{
    return status == SJEnum::HORSE_RUNNING || status == SJEnum::HORSE_RUNNING_1 || status == SJEnum::HORSE_RUNNING_2;
}

// A trial on course or ended whose last event the worker can take back.
bool hasEventToDelete(int status)
{
    return status == SJEnum::BARRAGE_PAUSE || status == SJEnum::COUNTDOWN || status == SJEnum::COUNTDOWN_2
           || status == SJEnum::HORSE_ARRIVED || status == SJEnum::RUNNING_STOPPED || status == SJEnum::COUNTDOWN_STOPPED;
}

// The groups are tested in turn, and "Memo" is left for IDLE and for any status in none of them.
// formAction repeats the same three tests to open the memo page, so a status moved between groups
// changes caption and action together, but a new test here must be added there too.
QString f1Text(int status)
{
    if (isWaiting(status))
        return PrgShowJumping::tr("Clear");
    if (isRunning(status))
        return PrgShowJumping::tr("Annul Event");
    if (hasEventToDelete(status))
        return PrgShowJumping::tr("Delete Event");
    return PrgShowJumping::tr("Memo");
}

// A status outside IDLE and the three groups gets an empty caption.
QString f2Text(int status)
{
    if (status == SJEnum::IDLE)
        return PrgShowJumping::tr("Run");
    if (isWaiting(status) || isRunning(status) || hasEventToDelete(status))
        return PrgShowJumping::tr("Clear Run");
    return QString();
}

// The forerunner flag changes the caption in IDLE only; once a horse waits or is on course it has
// no effect.
QString f3Text(int status, bool forerunner)
{
    if (isWaiting(status))
        return PrgShowJumping::tr("Delete Athlete");
    if (isRunning(status) || hasEventToDelete(status))
        return PrgShowJumping::tr("Out of Race");
    if (status == SJEnum::IDLE)
        return forerunner ? PrgShowJumping::tr("Dis. OutOfRace") : PrgShowJumping::tr("Out of Race");
    return QString();
}

// Alt matters in two statuses only. In HORSE_RUNNING_2 the plain key offers the correction of
// phase 1 and Alt the stop time; in HORSE_ARRIVED the plain key confirms and Alt modifies the stop
// time.
QString f4Text(int status, bool alt)
{
    switch (status) {
    case SJEnum::IDLE: return PrgShowJumping::tr("Confirm");
    case SJEnum::WAITING:
    case SJEnum::WAITING_NO_COUNTDOWN:
    case SJEnum::BARRAGE_PAUSE:
    case SJEnum::COUNTDOWN:
    case SJEnum::COUNTDOWN_2: return PrgShowJumping::tr("Ins. Start Time");
    case SJEnum::HORSE_RUNNING:
    case SJEnum::HORSE_RUNNING_1: return PrgShowJumping::tr("Ins. Stop Time");
    case SJEnum::HORSE_RUNNING_2: return alt ? PrgShowJumping::tr("Ins. Stop Time") : PrgShowJumping::tr("Correct Phase1");
    case SJEnum::HORSE_ARRIVED: return alt ? PrgShowJumping::tr("Mod. Stop Time") : PrgShowJumping::tr("Confirm");
    default: return QString();
    }
}

// Locked events come first: while they are shown they hide even the "Continue" of an arrived
// horse. "Settings" is what remains, and formAction opens the settings page under the same
// condition.
QString f5Text(int status, bool alt, bool lockedEventsShown)
{
    if (lockedEventsShown)
        return alt ? PrgShowJumping::tr("Handle LCK Ev.") : PrgShowJumping::tr("Handle Last LCK");
    if (status == SJEnum::HORSE_ARRIVED)
        return PrgShowJumping::tr("Continue");
    return PrgShowJumping::tr("Settings");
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

// The phase is taken from the text on screen, not from the worker's status.
qlonglong PrgShowJumping::shownMaxTime(const QString& phaseText) const
{
    return showsPhase2(phaseText) ? maxTime2() : maxTime();
}

qlonglong PrgShowJumping::shownTimeLimit(const QString& phaseText) const
{
    return showsPhase2(phaseText) ? timeLimit2() : timeLimit();
}

// The list runs from F1 to F5, one caption per key, with an empty string where a key has none, so
// the positions must not shift.
QStringList PrgShowJumping::softKeyTexts(int status, int uiStatus, bool alt, bool forerunner, bool lockedEventsShown)
{
    // While phase 1 is corrected only its end is offered.
    if (uiStatus == SJEnum::STATUS_EDIT_PHASE_1)
        return {QString(), QString(), QString(), tr("Correct Phase1"), tr("Back to race")};
    return {f1Text(status), f2Text(status), f3Text(status, forerunner), f4Text(status, alt),
            f5Text(status, alt, lockedEventsShown)};
}

// The correction of phase 1 shows "Back to race" on the fifth key, but the worker's onKeyPressed
// ends it on F3 only, hence the exchange. In other UI statuses the key passes unchanged.
int PrgShowJumping::workerKey(int key, int uiStatus)
{
    if (uiStatus == SJEnum::STATUS_EDIT_PHASE_1 && key == Qiv3Enum::QKEY_F5)
        return Qiv3Enum::QKEY_F3;
    return key;
}

// An empty answer means that the key opens no page of the form. For example, F1 gives "memo" in
// IDLE but nothing in HORSE_RUNNING, where its caption is "Annul Event".
QString PrgShowJumping::formAction(int key, int status, int uiStatus, bool lockedEventsShown)
{
    if (uiStatus == SJEnum::STATUS_EDIT_PHASE_1)
        return QString();
    // The keys whose caption names the form's own page.
    if (key == Qiv3Enum::QKEY_F1 && !isWaiting(status) && !isRunning(status) && !hasEventToDelete(status))
        return QStringLiteral("memo");
    if (key == Qiv3Enum::QKEY_F5 && !lockedEventsShown && status != SJEnum::HORSE_ARRIVED)
        return QStringLiteral("settings");
    return QString();
}

// Six texts in fixed order: the three quick entries, the sign switch, the menu switch and the
// custom entry.
QStringList PrgShowJumping::sideKeyTexts(int selectionMode, int sign, bool points) const
{
    const QString signText = sign < 0 ? QStringLiteral("- ") : QStringLiteral("+ ");
    QStringList texts;
    const bool corrections = selectionMode == SJEnum::UI_TIME_CORRECTION;
    for (int index = 0; index < 3; ++index) {
        // The value is asked for with sign 1 because signText already carries the sign; passing
        // the sign on would show a minus twice.
        const double value = quickEntryValue(selectionMode, index, 1);
        texts << signText + (corrections ? QString::number(qlonglong(value)) : DateTime::displayPenalty(value));
    }
    texts << QStringLiteral("+ / -");
    // The caption names the list the button leads to, not the one on screen.
    texts << (rightMenuMode() == SJEnum::LOCKED_EVENTS ? tr("Start\nList") : tr("Locked\nEvents"));
    if (corrections)
        texts << tr("Custom\nTime C.");
    else
        texts << (points ? tr("Custom\nPoints") : tr("Custom\nPenalty"));
    return texts;
}

// Index runs from 0 to 2, and any other gives 0.0. A sign of 0 counts as plus; with a second
// correction of 6, index 1 and sign -1 give -6.0. Every mode but UI_TIME_CORRECTION reads the
// penalties.
double PrgShowJumping::quickEntryValue(int selectionMode, int index, int sign) const
{
    const double direction = sign < 0 ? -1.0 : 1.0;
    if (selectionMode == SJEnum::UI_TIME_CORRECTION) {
        const qlonglong corrections[] = {availableTimeCorrection1(), availableTimeCorrection2(),
                                         availableTimeCorrection3()};
        return index >= 0 && index < 3 ? direction * double(corrections[index]) : 0.0;
    }
    const double penalties[] = {availablePenalty1(), availablePenalty2(), availablePenalty3()};
    return index >= 0 && index < 3 ? direction * penalties[index] : 0.0;
}

// True means that the value was handed to its setter; a wrong index, mode or text returns false
// and changes nothing.
bool PrgShowJumping::setAvailableValue(int selectionMode, int index, const QString& text)
{
    if (index < 0 || index > 2)
        return false;
    bool isNumber = false;
    // A masked entry keeps blanks where digits were not typed.
    const QString typed = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
    if (selectionMode == SJEnum::UI_TIME_CORRECTION) {
        // Whole seconds only: "1 2" has become "12" and is taken, while "1.5" or a field left
        // blank fails the conversion.
        const qlonglong seconds = typed.toLongLong(&isNumber);
        if (isNumber)
            setAvailableTimeCorrection(index, seconds);
        return isNumber;
    }
    if (selectionMode != SJEnum::UI_PENALTY)
        return false;
    const double penalty = typed.toDouble(&isNumber);
    if (isNumber && std::isfinite(penalty))
        setAvailablePenalty(index, penalty);
    return isNumber && std::isfinite(penalty);
}

} // namespace Kx::Qiv3::UI
