/*
 * Texts and choices coming from the pages are checked here and then handed to the object that owns
 * the value: the program itself, the open race, its printer or its events model. Settings are
 * driven by one table: settingIds filters it by the current configuration, and settingValue and
 * writeSetting both refuse an id that the filter leaves out. The event methods first resolve a row
 * to its event, then either change one cell through the model or answer with the run, lane and lap
 * that the event stands for. Refusals come back as false, an invalid value or a map with a
 * message, and the pool length and heat fields also show the message themselves.
 */
#include "prgs/swimming/prgswimming.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/celledits.h"
#include "prgs/swimming/swimmingthread.h"
#include "race/runningrace.h"

#include <QVariantMap>

#include <limits>

// What the configuration, settings and events edit pages of the swimming
// program ask: the checks of the texts typed, the choices of their lists,
// the settings each configuration offers and where each is written, and
// the type texts of the events.

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

constexpr int RefusalMessageMs = 3000;

// A lane typed as the operator counts the lanes (from 0 when the race
// numbers them so), as the program numbers them.
boost::optional<uint> swimmingTypedLane(const QString& text, bool fromZero)
{
    // Text that is empty, negative or not a number gives none. Only the numbering is converted,
    // not bounded: "0" becomes lane 1 when lanes count from 0 and stays 0 otherwise, so a caller
    // that needs a real lane must still check the range.
    bool isNumber = false;
    const uint shown = text.trimmed().toUInt(&isNumber);
    if (!isNumber)
        return boost::none;
    return fromZero ? shown + 1 : shown;
}

// The keys are the contract with the reader of the map: "valid" has to be looked at first, because
// run, lane, lap and manual exist only in this answer and "message" only in the refusal.
QVariantMap swimmingLapAnswer(uint run, uint lane, uint lap, bool manual)
{
    return {{QStringLiteral("valid"), true},
            {QStringLiteral("run"), run},
            {QStringLiteral("lane"), lane},
            {QStringLiteral("lap"), lap},
            {QStringLiteral("manual"), manual}};
}

QVariantMap swimmingLapRefusal(const QString& message)
{
    return {{QStringLiteral("valid"), false}, {QStringLiteral("message"), message}};
}
const QString RefusalRed = QStringLiteral("#d12f2f");

// A whole number typed in a field, within its range.
boost::optional<qlonglong> swimmingPageNumber(const QString& text, qlonglong min, qlonglong max)
{
    // An empty field fails the conversion just as letters do, so it gives none rather than 0. Both
    // bounds are inclusive, and callers choose them so that their later narrowing cast cannot lose
    // digits.
    bool isNumber = false;
    const qlonglong number = text.trimmed().toLongLong(&isNumber);
    if (!isNumber || number < min || number > max)
        return boost::none;
    return number;
}

// Where a settings entry is written and the range it takes.
enum class SwimmingSettingTarget { Program, Printer, Race, SpecialLength };

struct SwimmingSettingEntry
{
    // For the Program, Printer and Race targets the id is also the Qt property name used to read
    // and write the value. Qt turns an undeclared name into a dynamic property, so a misspelt id
    // would be stored without reaching the real setting.
    const char* id;
    SwimmingSettingTarget target;
    // Both bounds are inclusive. A range of exactly 0 to 1 also tells writeSetting to pass the
    // value on as a bool.
    qlonglong min;
    qlonglong max;
    // The entry bears on the rankings of the heats.
    bool ranking;
};

constexpr qlonglong SwimmingFlagMax = 1;
constexpr qlonglong SwimmingNumberMax = 100000;
constexpr qlonglong SwimmingSpecialLengthMax = 10000;
constexpr int SpecialLengthCount = 9;
const char SpecialLengthPrefix[] = "specialLength";

// In the order the page shows them; the special lengths follow.
const SwimmingSettingEntry SwimmingSettingEntries[] = {
    {"isPrintCrono", SwimmingSettingTarget::Printer, 0, SwimmingFlagMax, false},
    {"isPrintSkippedTimes", SwimmingSettingTarget::Program, 0, SwimmingFlagMax, false},
    {"isPrintManualTime", SwimmingSettingTarget::Program, 0, SwimmingFlagMax, false},
    {"isPrintTimeDifference", SwimmingSettingTarget::Program, 0, SwimmingFlagMax, false},
    {"isPrintComplete", SwimmingSettingTarget::Program, 0, SwimmingFlagMax, false},
    {"deltaManual", SwimmingSettingTarget::Program, 0, SwimmingNumberMax, false},
    {"autoManual", SwimmingSettingTarget::Program, 0, SwimmingNumberMax, false},
    {"autoTouchpad", SwimmingSettingTarget::Program, 0, SwimmingNumberMax, false},
    {"isStaticRankingOnDisplayboard", SwimmingSettingTarget::Program, 0, SwimmingFlagMax, false},
    {"timeToRefreshListView", SwimmingSettingTarget::Race, 0, SwimmingNumberMax, false},
    {"isAssignRowingEventsOnlyToCurrentRun", SwimmingSettingTarget::Program, 0, SwimmingFlagMax, false},
    {"rankType", SwimmingSettingTarget::Race, Qiv3Enum::ORDINAL, Qiv3Enum::DENSE, true},
    {"timeFalseStartAnte", SwimmingSettingTarget::Program, 0, SwimmingNumberMax, false},
    {"timeFalseStartPost", SwimmingSettingTarget::Program, 0, SwimmingNumberMax, false},
    {"isArmedStartEnabled", SwimmingSettingTarget::Program, 0, SwimmingFlagMax, false},
    {"isUsingSpecialLength", SwimmingSettingTarget::Program, 0, SwimmingFlagMax, true},
    {"isDisplayEventLockedWithPopup", SwimmingSettingTarget::Race, 0, SwimmingFlagMax, false},
};

// The index (from 0) of a special length entry; none for another id.
boost::optional<int> specialLengthIndex(const QString& id)
{
    // The array size counts the closing null, so size minus one is the length of the prefix.
    // "specialLength3" leaves "3" and gives index 2; "specialLength" alone and "specialLength10"
    // give none.
    if (!id.startsWith(QLatin1String(SpecialLengthPrefix)))
        return boost::none;
    bool isNumber = false;
    const int number = id.mid(int(sizeof(SpecialLengthPrefix)) - 1).toInt(&isNumber);
    if (!isNumber || number < 1 || number > SpecialLengthCount)
        return boost::none;
    return number - 1;
}

// Table ids must match exactly, case included. The special lengths share one generated entry with
// an empty id, which is why code handling that target has to go back to specialLengthIndex with
// the id it was given.
boost::optional<SwimmingSettingEntry> swimmingSettingEntry(const QString& id)
{
    for (const SwimmingSettingEntry& entry : SwimmingSettingEntries) {
        if (id == QLatin1String(entry.id))
            return entry;
    }
    if (specialLengthIndex(id))
        return SwimmingSettingEntry{"", SwimmingSettingTarget::SpecialLength, 0, SwimmingSpecialLengthMax, true};
    return boost::none;
}

QVariantMap swimmingChoice(const QString& text, int value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}

} // namespace

// --- The session and race configuration pages ---

bool PrgSwimming::writePoolLength(const QString& text)
{
    // The upper bound is the largest uint, so the cast below keeps the number whole. The setter
    // runs only on a number in range, and its own refusal ends in the same message as a bad text.
    const boost::optional<qlonglong> metres = swimmingPageNumber(text, 1, std::numeric_limits<uint>::max());
    if (!metres || !setPoolLength(uint(*metres))) {
        Utils::showInfoMessage(tr("Error in inserting value in Pool Length"), RefusalMessageMs, RefusalRed);
        // Emitted although nothing was stored, so that whatever shows the pool length reads the
        // kept value again instead of leaving the refused text.
        emit poolLengthChanged();
        return false;
    }
    return true;
}

bool PrgSwimming::writeHeatField(uint run, const QString& field, const QString& text)
{
    // Shows the message and returns false in one step, so each field below can leave before its
    // setter is called. The label is the field's name as the operator sees it.
    const auto refuse = [](const QString& label) {
        Utils::showInfoMessage(tr("Error in inserting value in %1").arg(label), RefusalMessageMs, RefusalRed);
        return false;
    };
    // Run 0 is excluded separately from the heat check, since these fields belong to a numbered
    // heat. This leaves without a message because no typed text has been looked at yet.
    if (!SwimmingThread::isHeatRun(run) || run == 0 || !swimmingThread())
        return false;
    // Despite its name it also bounds the rearm seconds and the heat number. It is the largest
    // int, so the cast to int for the heat cannot overflow.
    constexpr qlonglong MaxMetres = std::numeric_limits<int>::max();
    if (field == QLatin1String("distance")) {
        const auto metres = swimmingPageNumber(text, 0, MaxMetres);
        if (!metres)
            return refuse(tr("Distance[m]"));
        setLength(run, uint(*metres));
    } else if (field == QLatin1String("laps")) {
        // A heat has at least one lap: the worker keeps no count of 0.
        const auto laps = swimmingPageNumber(text, 1, Qiv3Enum::QMAX_LAP_NUMBER);
        if (!laps)
            return refuse(isRowing() ? tr("# Impulses") : tr("Laps"));
        setTotalLaps(run, uint(*laps));
    } else if (field == QLatin1String("rearm")) {
        const auto seconds = swimmingPageNumber(text, 0, MaxMetres);
        if (!seconds)
            return refuse(tr("Rearm [s]"));
        setRearmTime(run, *seconds);
    } else if (field == QLatin1String("heat")) {
        const auto heat = swimmingPageNumber(text, 0, MaxMetres);
        if (!heat)
            return refuse(tr("Heat"));
        setHeat(run, int(*heat));
    } else {
        // An unknown field is a mismatch between the page and this method, not an operator's
        // mistake, so it goes to the log instead of a message.
        qCWarning(lcPrgs) << "The race configuration page has no field" << field;
        return false;
    }
    return true;
}

QVariantList PrgSwimming::heatFieldChoices(const QString& list) const
{
    QVariantList choices;
    // Each range starts with an empty text of value 0, the "nothing chosen" entry, followed by one
    // entry per value with both ends included. The member pointer lets the same loop use the
    // event, sex or style texts.
    const auto addRange = [&](int first, int last, QString (PrgSwimming::*text)(int) const) {
        choices.append(swimmingChoice(QString(), 0));
        for (int value = first; value <= last; ++value)
            choices.append(swimmingChoice((this->*text)(value), value));
    };
    // The rowing test has to come before the plain "style" branch, which would otherwise take both
    // cases. The last two lists have no empty entry, and an unknown list name gives an empty list.
    if (list == QLatin1String("event"))
        addRange(SWEnum::EVENT_QUALIF, SWEnum::EVENT_SERIE, &PrgSwimming::getEventString);
    else if (list == QLatin1String("sex"))
        addRange(SWEnum::SEX_MASCHI, SWEnum::SEX_MISTI, &PrgSwimming::getSexString);
    else if (list == QLatin1String("style") && isRowing())
        addRange(SWEnum::STYLE_C1, SWEnum::STYLE_K4, &PrgSwimming::getStyleString);
    else if (list == QLatin1String("style"))
        addRange(SWEnum::STYLE_LIBERO, SWEnum::STYLE_MISTI, &PrgSwimming::getStyleString);
    else if (list == QLatin1String("stepHeat"))
        choices = {swimmingChoice(tr("Increase Heat"), SWEnum::INCREASE_STEP_HEAT),
                   swimmingChoice(tr("Decrease Heat"), SWEnum::DECREASE_STEP_HEAT)};
    else if (list == QLatin1String("quellinMode"))
        choices = {swimmingChoice(tr("Standard"), 0), swimmingChoice(tr("Inverted"), 1)};
    return choices;
}

uint PrgSwimming::moveConfiguredHeat(uint run, int step)
{
    // Computed in a signed 64-bit type because an unsigned sum would wrap: run 1 with step -2
    // gives -1 here, which the range check refuses, instead of a huge run number.
    const qlonglong next = qlonglong(run) + step;
    // Getting the same run back tells the caller that nothing moved; the configuration is then not
    // initialized again.
    if (step == 0 || next < 1 || next > Qiv3Enum::QMAX_RUN_NUMBER)
        return run;
    initializeRaceConfig(uint(next), run);
    return uint(next);
}

// --- The settings page ---

QStringList PrgSwimming::settingIds() const
{
    // The list is rebuilt from the current configuration on each call. As settingValue and
    // writeSetting both consult it, a condition added here also blocks reading and writing the
    // setting, not just showing it.
    const SWEnum::Configuration shown = configuration();
    const bool rowing = isRowingConfiguration(shown);
    const bool climbing = shown == SWEnum::CONFIGURAZIONE_CLIMBING;
    // Backups are times of a second input of the lane: a touch pad beside
    // a manual, or the three manuals.
    const bool backups = !isOnlyManual() || isThreeManualConfiguration(shown);
    // Differs from backups for a manual-only configuration with three manuals: the backup entries
    // stay in the list while autoTouchpad is left out.
    const bool touchPads = !isOnlyManual();
    const bool startPads = shown == SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI_START;
    QStringList ids;
    for (const SwimmingSettingEntry& entry : SwimmingSettingEntries) {
        const QString id = QLatin1String(entry.id);
        const bool backupEntry = id == QLatin1String("isPrintManualTime") || id == QLatin1String("isPrintTimeDifference")
                                 || id == QLatin1String("isPrintComplete") || id == QLatin1String("deltaManual")
                                 || id == QLatin1String("autoManual");
        if (backupEntry && !backups)
            continue;
        if (id == QLatin1String("autoTouchpad") && !touchPads)
            continue;
        if (id == QLatin1String("isAssignRowingEventsOnlyToCurrentRun") && !rowing)
            continue;
        // The prefix covers both timeFalseStartAnte and timeFalseStartPost; a new id starting the
        // same way would fall under this condition too.
        if (id.startsWith(QLatin1String("timeFalseStart")) && !startPads)
            continue;
        if ((id == QLatin1String("isUsingSpecialLength") || id == QLatin1String("isArmedStartEnabled")) && climbing)
            continue;
        ids.append(id);
    }
    // Climbing loses the numbered lengths together with the isUsingSpecialLength switch dropped
    // above, so the two conditions must stay in step.
    if (!climbing) {
        for (int number = 1; number <= SpecialLengthCount; ++number)
            ids.append(QLatin1String(SpecialLengthPrefix) + QString::number(number));
    }
    return ids;
}

QVariant PrgSwimming::settingValue(const QString& id) const
{
    // Looking the id up is not enough: "specialLength03" parses as number 3 and finds an entry,
    // but the list holds only "specialLength3", so it is refused here.
    const boost::optional<SwimmingSettingEntry> entry = swimmingSettingEntry(id);
    if (!entry || !settingIds().contains(id))
        return QVariant();
    const RunningRace* open = race();
    QVariant value;
    switch (entry->target) {
    case SwimmingSettingTarget::Program:
        value = property(entry->id);
        break;
    case SwimmingSettingTarget::Printer:
        // Without an open race or a printer the value stays invalid, which the caller can tell
        // apart from a setting of 0.
        value = open && open->printer() ? open->printer()->property(entry->id) : QVariant();
        break;
    case SwimmingSettingTarget::Race:
        if (open && id == QLatin1String("rankType"))
            return qlonglong(open->rankType());
        value = open ? open->property(entry->id) : QVariant();
        break;
    case SwimmingSettingTarget::SpecialLength:
        // The entry was found through the same index, so the optional holds a value here. A length
        // missing from the stored list reads as 0.
        return specialLengths().value(*specialLengthIndex(id), 0);
    }
    // Switches are answered as 1 or 0 so that the page handles numbers throughout, matching the
    // ranges in the table and what writeSetting accepts.
    if (value.type() == QVariant::Bool)
        return value.toBool() ? 1 : 0;
    return value.isValid() ? QVariant(value.toLongLong()) : QVariant();
}

bool PrgSwimming::writeSetting(const QString& id, const QVariant& value)
{
    RunningRace* open = race();
    const boost::optional<SwimmingSettingEntry> entry = swimmingSettingEntry(id);
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    // The entry has to be tested before its bounds are read. An open race is required even for the
    // program's own settings, because the change is recorded on the race at the end.
    if (!open || !entry || !isNumber || number < entry->min || number > entry->max || !settingIds().contains(id))
        return false;
    // Properties that are switches get a real bool and the others a number. The rank type does not
    // depend on this, as it goes through its own setter below.
    const bool flag = entry->max == SwimmingFlagMax && entry->min == 0;
    switch (entry->target) {
    case SwimmingSettingTarget::Program:
        if (id == QLatin1String("isArmedStartEnabled"))
            setIsArmedStartEnabled(number != 0);
        else
            setProperty(entry->id, flag ? QVariant(number != 0) : QVariant(number));
        break;
    case SwimmingSettingTarget::Printer:
        // Leaves before the race is marked, so a setting with no printer to receive it does not
        // count as a change.
        if (!open->printer())
            return false;
        open->printer()->setProperty(entry->id, number != 0);
        break;
    case SwimmingSettingTarget::Race:
        if (id == QLatin1String("rankType"))
            open->setRankType(Qiv3Enum::RankType(number));
        else
            open->setProperty(entry->id, flag ? QVariant(number != 0) : QVariant(number));
        break;
    case SwimmingSettingTarget::SpecialLength:
        setSpecialLength(*specialLengthIndex(id), uint(number));
        break;
    }
    open->setIsSettingChanged(true);
    return true;
}

// True for rankType, isUsingSpecialLength and the nine special lengths. The id is not checked
// against the current configuration, and an unknown one gives false.
bool PrgSwimming::isRankingSetting(const QString& id) const
{
    const boost::optional<SwimmingSettingEntry> entry = swimmingSettingEntry(id);
    return entry && entry->ranking;
}

// --- The events edit page ---

QString PrgSwimming::eventTypeText(qlonglong flag, bool wide) const
{
    const auto pick = [wide](const QString& shortText, const QString& wideText) { return wide ? wideText : shortText; };
    // Several flags can be set together and the first match below wins, so the order is the rule:
    // an annulled event reads ANN whatever else it carries, and a skipped backup reads Skb before
    // its automatic flag is considered.
    const bool manual = flag & SWIMMING_MANUAL_FLAG;
    const bool skipped = flag & SKIPPED_FLAG;
    if (flag & ANN_FLAG)
        return pick(tr("ANN"), tr("ANNULLED"));
    if (flag & NA_FLAG)
        return pick(tr("DNF"), tr("DID NOT FINISHED"));
    if (flag & NP_FLAG)
        return pick(tr("DNS"), tr("DID NOT STARTED"));
    if (flag & START_BIT_FLAG)
        return pick(tr("SPD"), tr("StartPad"));
    if (skipped)
        return manual ? pick(tr("Skb", "Skipped backup"), tr("Skipped backup")) : pick(tr("SK"), tr("SKIPPED"));
    if (flag & SWIMMING_AUTO_FLAG)
        return manual ? pick(tr("BkA", "Backup Automatic"), tr("Backup Autom.")) : pick(tr("Aut", "Automatic"), tr("Automatic"));
    if (flag & KEYB_FLAG)
        return pick(tr("Key", "Keyboard"), tr("Keyboard"));
    // Reached only when none of the flags above decided. R2 is the case with neither the manual
    // nor the third-manual flag, so with three manuals the text is never empty; in other
    // configurations an event without the manual flag gets an empty text.
    if (isThreeManualConfiguration(configuration())) {
        if (manual)
            return tr("R1");
        return (flag & SWIMMING_3_MANUAL_FLAG) ? tr("R3") : tr("R2");
    }
    if (manual)
        return pick(tr("Bck"), tr("Backup"));
    return QString();
}

QVariantMap PrgSwimming::editEventCell(int rowIndex, const QString& column, const QString& text)
{
    const auto answer = &CellEdits::answer;
    // The row is resolved to its model and event together, and the model is used only once the
    // event is known to exist. A row without an event is refused with an empty message.
    const auto [model, event] = CellEdits::eventOfRow(race(), rowIndex);
    if (!event)
        return answer(false, QString());
    // Tested before the column is looked at, so no cell of an annulled event can be changed from
    // here.
    if (event->hasFlag(ANN_FLAG))
        return answer(false, tr("Can't edit annulled event"));
    const QString typed = text.trimmed();
    if (column == QLatin1String("Ticks") || column == QLatin1String("StartTicks")) {
        // Empty text never reaches the model and counts as a refused time.
        const bool changed = !typed.isEmpty()
                             && (column == QLatin1String("Ticks")
                                     ? model->changeTicksFromListView(rowIndex, typed, QString())
                                     : model->changeSwimmingStartTicksFromListView(rowIndex, typed));
        return answer(changed, changed ? QString() : tr("Error in inserting time"));
    }
    bool changed = false;
    // Both run columns report their errors under this label, and so does a column name that
    // matches none of the branches.
    QString field = tr("Race");
    if (column == QLatin1String("Lane")) {
        field = tr("Lane");
        // The model is given the lane in the program's numbering: with lanes counted from 0, a
        // typed "0" is passed on as "1".
        const boost::optional<uint> lane = swimmingTypedLane(typed, isLaneNumberFrom0());
        changed = lane && model->changeSwimmingLaneFromListView(rowIndex, QString::number(*lane));
    } else if (column == QLatin1String("Run")) {
        changed = !typed.isEmpty() && model->changeRunFromListView(rowIndex, typed, QString());
    } else if (column == QLatin1String("StartRun")) {
        const auto run = swimmingPageNumber(typed, 1, Qiv3Enum::QMAX_RUN_NUMBER);
        changed = run && model->changeSwimmingStartRunFromListView(rowIndex, int(*run));
    }
    return answer(changed, changed ? QString() : tr("Error in inserting value in %1").arg(field));
}

QVariantMap PrgSwimming::lapOfEvent(int rowIndex) const
{
    const QString refused = tr("Can't delete this event");
    const auto event = CellEdits::eventOfRow(race(), rowIndex).second;
    // A start has no lap of its own, so it is refused along with annulled events before the
    // channel is read as a lap.
    if (!event || event->hasFlag(ANN_FLAG | START_BIT_FLAG) || event->LogicalChannel() == Qiv3Enum::QSTART)
        return swimmingLapRefusal(refused);
    const uint run = uint(event->Run());
    const uint totalLaps = getTotalLaps(run);
    const qlonglong channel = event->LogicalChannel();
    // The stop channel stands for the last lap, and any other channel is taken as the lap number
    // itself. In a heat of 8 laps a stop gives lap 8; a heat with 0 laps gives 0, which the next
    // check refuses.
    const uint lap = channel == Qiv3Enum::QSTOP ? totalLaps : uint(channel);
    if (lap < 1 || lap > totalLaps)
        return swimmingLapRefusal(refused);
    // A touch names its lane; one stored without it is the lane's swimmer's.
    uint lane = event->Aux() ? uint(*event->Aux()) : 0;
    if (lane == 0) {
        // The search works on a snapshot held for the whole block. Lanes count from 1 while the
        // array counts from 0, and the loop ends at the first lane with the event's bib. If the
        // run or the bib is not found, the lane stays 0 and is refused below.
        if (const auto heats = heatsSnapshot(); heats && heats->contains(run)) {
            const LaneHeats::SwimmingHeat& heat = heats->value(run);
            for (std::size_t each = 1; each <= heat.lanes.size() && lane == 0; ++each)
                if (heat.lanes[each - 1].bibNumber == uint(event->BibNumber()))
                    lane = uint(each);
        }
    }
    if (lane < 1 || lane > totalLanes())
        return swimmingLapRefusal(refused);
    return swimmingLapAnswer(run, lane, lap, event->hasFlag(SWIMMING_MANUAL_FLAG));
}

QVariantMap PrgSwimming::typedBackupLap(uint run, const QString& laneText, const QString& lapText) const
{
    // The lane is checked after conversion, so the bounds are in the program's numbering: with
    // lanes counted from 0, "0" passes as lane 1; counted from 1, "0" is refused.
    const boost::optional<uint> lane = swimmingTypedLane(laneText, isLaneNumberFrom0());
    if (!lane || *lane < 1 || *lane > totalLanes())
        return swimmingLapRefusal(tr("Error in inserting value in %1").arg(tr("Lane")));
    // Lap 0 is accepted here, unlike in lapOfEvent, and the heat's last lap is included. The
    // answer is marked manual in every case because the caller asks about a backup time.
    const auto lap = swimmingPageNumber(lapText, 0, getTotalLaps(run));
    if (!lap)
        return swimmingLapRefusal(tr("Error in inserting value in %1").arg(tr("Lap")));
    return swimmingLapAnswer(run, *lane, uint(*lap), true);
}

} // namespace Kx::Qiv3::UI
