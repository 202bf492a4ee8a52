// What the PC-online screens ask of the program: the functions their soft
// keys run in each situation, the settings a configuration offers and where
// each is written, the list's cell edits and the start intervals.
#include "prgs/pconline/prgpconline.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/timingconstants.h"
#include "events/eventslistmodelex.h"
#include "events/startlight.h"
#include "prgs/programframe/celledits.h"
#include "race/runningrace.h"

#include <QVariantMap>

#include <array>

namespace Kx::Qiv3::UI {

namespace {

using Keys = std::array<const char*, 5>;

// The place in the array is the place of the soft key, so a key without a function keeps its slot
// with an empty name and the list stays five long. Left out instead, the functions behind it would
// move one key forward.
QVariantMap keysAnswer(const Keys& functions, bool altShown, bool f4Lit)
{
    QStringList names;
    for (const char* name : functions)
        names.append(QLatin1String(name));
    return {{QStringLiteral("functions"), names},
            {QStringLiteral("altShown"), altShown},
            {QStringLiteral("f4Lit"), f4Lit}};
}

// The four keys of an impulse that waits, which the worker handles.
const Keys ImpulseKeys{"skipEvent", "annulEvent", "skipAll", "annulAll", ""};
// Answered while a bib is being typed and no impulse is shown.
const Keys NoKeys{"", "", "", "", ""};

// The settings of the page in the order shown; the race keeps the last
// three, the hold-offs of the tubes and the manual inputs are the race's
// table.
const char* const SettingOrder[] = {
    "holdHoffTimeT", "holdHoffTimeM", "holdHoffTimeFastTube", "timeToConfirm", "timeToInsertNumber",
    "isPrintSkippedEvents", "resendDataCount", "checkEventExist", "sendOnlyEventsWithBibNumber", "isAlwaysInEdit",
    "isPrintTimeImmediately", "bibMode", "isCreateNewEventAfterChanges", "timeToRefreshListView",
    "isDisplayEventLockedWithPopup"};
// settingValue and writeSetting both branch on this list, so a name here is read from and written
// to the race under that very property name. A setting of the race that is missing here would be
// looked up on the program instead.
const QStringList RaceOwnSettings{QStringLiteral("isCreateNewEventAfterChanges"), QStringLiteral("timeToRefreshListView"),
                               QStringLiteral("isDisplayEventLockedWithPopup")};
// Only the vintage cars have tubes.
const QStringList TubeSettings{QStringLiteral("holdHoffTimeT"), QStringLiteral("holdHoffTimeFastTube")};
// The hold-offs shown are those of the channel of a tube and of a manual
// input.
constexpr uint TubeChannel = 0;
constexpr uint ManualChannel = 1;

} // namespace

// The situations are tried from the most urgent down and the first that fits answers: impulse or
// bib entry, then the Alt page of the vintage cars, then the ordinary page.
QVariantMap PrgPcOnline::passageKeys(bool altPressed, bool impulseShown, bool bibInEdit, uint stationChannel,
                                     bool hasBibFilter) const
{
    const POEnum::Configuration shown = configuration();
    const bool vintage = shown == POEnum::AUTOSTORICHE;
    const bool f4Lit = vintage && altPressed && isHoldHoffTimeFastTube();
    // An impulse waits for its bib, or the bib is being typed: only the
    // keys of the impulse.
    if ((shown == POEnum::ASSEGNAZIONE_PETTORALI && impulseShown) || bibInEdit)
        return keysAnswer(impulseShown ? ImpulseKeys : NoKeys, false, f4Lit);
    // With tubes the ordinary page gives the second key to advanceTube, so the tubes' hold-off
    // moves here. Without tubes the ordinary page offers it, and this page has the hold-off of the
    // manual inputs.
    if (vintage && altPressed)
        return keysAnswer({"reprint", tubesCount() != 0 ? "holdoffTubes" : "holdoffManuals", "exportExcel", "fastTube",
                           ""},
                          false, f4Lit);
    // Example for the vintage cars with two tubes: an impulse shown at station channel 0 gives
    // annulEvent, while one at channel 1 fails the first test and gives advanceTube. Where bibs
    // are assigned, a shown impulse was already answered above.
    const char* f2 = "";
    if (impulseShown && (!vintage || stationChannel == 0))
        f2 = "annulEvent";
    else if (vintage)
        f2 = tubesCount() != 0 ? "advanceTube" : "holdoffTubes";
    else if (getIsUsingBibs())
        f2 = hasBibFilter ? "deleteFilter" : "filterBib";
    return keysAnswer({altPressed ? "exportExcel" : "resendEvents", f2, getIsUsingBibs() ? "searchBib" : "",
                       "searchRow", "settings"},
                      true, f4Lit);
}

// Unlike passageKeys, a shown impulse takes over the keys here in whatever configuration is set.
QVariantMap PrgPcOnline::startKeys(bool altPressed, bool impulseShown, bool bibInEdit, bool lightOff) const
{
    if (impulseShown || bibInEdit)
        return keysAnswer(impulseShown ? ImpulseKeys : NoKeys, false, false);
    if (!altPressed)
        return keysAnswer({"sema", "lightTime", "lightRepetition", "resendEvents", "settings"}, true, false);
    // An interval is offered while the light is off and its sequence allows
    // it.
    const auto interval = [lightOff](qlonglong seconds, const char* name) { return lightOff && seconds > 0 ? name : ""; };
    // The names tell only how things stood when the page asked; useInterval tests the light and
    // the seconds again when the key is pressed.
    return keysAnswer({"semaSettings", "forerunner", interval(getAvailableInterval1(), "interval1"),
                       interval(getAvailableInterval2(), "interval2"), interval(getAvailableInterval3(), "interval3")},
                      true, false);
}

// Of the 15 settings 13 remain without the vintage cars. This narrows only what is listed:
// settingValue and writeSetting still accept the tube settings by name.
QStringList PrgPcOnline::settingIds() const
{
    const bool vintage = configuration() == POEnum::AUTOSTORICHE;
    QStringList ids;
    for (const char* id : SettingOrder) {
        const QString name = QLatin1String(id);
        if (vintage || !TubeSettings.contains(name))
            ids.append(name);
    }
    return ids;
}

// An invalid value means an unknown name, or a setting kept by the race while no race is open.
// writeSetting relies on this to refuse such names.
QVariant PrgPcOnline::settingValue(const QString& id) const
{
    const RunningRace* open = race();
    if (id == QLatin1String("holdHoffTimeT"))
        return open ? open->getHoldoffTimes(TubeChannel) : QVariant();
    if (id == QLatin1String("holdHoffTimeM"))
        return open ? open->getHoldoffTimes(ManualChannel) : QVariant();
    if (RaceOwnSettings.contains(id))
        return open ? open->property(id.toLatin1().constData()) : QVariant();
    // The id becomes a property name, so it must first be found in SettingOrder. Without this test
    // a page could read other properties of the program and, through writeSetting, change them.
    bool known = false;
    for (const char* name : SettingOrder)
        known = known || id == QLatin1String(name);
    return known ? property(id.toLatin1().constData()) : QVariant();
}

// Only values that convert to a whole number are taken: "12" passes, "abc" is refused. The
// refusals come before the first write, so a refused value changes nothing.
bool PrgPcOnline::writeSetting(const QString& id, const QVariant& value)
{
    RunningRace* open = race();
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    if (!open || !isNumber || !settingValue(id).isValid())
        return false;
    if (id == QLatin1String("holdHoffTimeT"))
        open->setHoldoffTimesTubes(number);
    else if (id == QLatin1String("holdHoffTimeM"))
        open->setHoldoffTimesManuals(number);
    else if (id == QLatin1String("bibMode")) {
        // Tested before the cast, so a number beyond either end never becomes a BibMode. Returning
        // here also keeps the race from being marked as changed.
        if (number < POEnum::BIB_MODE_CLEAR_BIB || number > POEnum::BIB_MODE_DECREASE_BIB)
            return false;
        setBibMode(POEnum::BibMode(number));
    } else if (RaceOwnSettings.contains(id))
        open->setProperty(id.toLatin1().constData(), number);
    else
        setProperty(id.toLatin1().constData(), number);
    // The race carries the mark for the program's own settings too, which is why none can be
    // written without an open race.
    open->setIsSettingChanged(true);
    return true;
}

QVariantMap PrgPcOnline::editCell(int rowIndex, const QString& column, const QString& text)
{
    const auto answer = &CellEdits::answer;
    const auto [model, event] = CellEdits::eventOfRow(race(), rowIndex);
    if (!event)
        return answer(false, QString());
    if (event->hasFlag(EventFlags::ANN_FLAG))
        return answer(false, tr("Can't edit annulled event"));
    const QString typed = text.trimmed();
    // Time and date share one model call, with the column not edited passed as an empty text. An
    // empty entry is refused here, since the call would then carry neither.
    if (column == QLatin1String("Ticks")) {
        const bool changed = !typed.isEmpty() && model->changeTicksFromListView(rowIndex, typed, QString());
        return answer(changed, changed ? QString() : tr("Error in inserting time"));
    }
    if (column == QLatin1String("Date")) {
        const bool changed = !typed.isEmpty() && model->changeTicksFromListView(rowIndex, QString(), typed);
        return answer(changed, changed ? QString() : tr("Error in inserting date"));
    }
    // A column not named below leaves this false and is answered as a number error.
    bool changed = false;
    if (column == QLatin1String("BibNumber"))
        changed = model->changeBibNumberFromListView(rowIndex, typed);
    else if (column == QLatin1String("LogicalChannel"))
        changed = model->changeLogicalChannelFromListView(rowIndex, typed);
    else if (column == QLatin1String("Run"))
        changed = model->changeRunFromListView(rowIndex, typed, QString());
    return answer(changed, changed ? QString() : tr("Error in inserting number"));
}

// The first match wins, so an event both annulled and declared not arrived reads as annulled.
QString PrgPcOnline::flagText(qlonglong flag, uint logicalChannel, bool wide) const
{
    using namespace EventFlags;
    // All the bits asked for must be set. A start without the aux bit is therefore no START SEQ; a
    // test for just one common bit would label every start so.
    const auto has = [flag](qint64 bits) { return (flag & bits) == bits; };
    if (has(ANN_FLAG))
        return wide ? tr("ANNULLED") : tr("ANN");
    if (has(NA_FLAG))
        return wide ? tr("DID NOT FINISHED") : tr("DNF");
    if (has(NP_FLAG))
        return wide ? tr("DID NOT STARTED") : tr("DNS");
    if (configuration() == POEnum::START_MODE) {
        // The light's own marks: a sequence started (start and aux) or
        // stopped (stop and aux).
        if (has(START_BIT_FLAG | AUX_BIT_FLAG))
            return tr("START SEQ");
        if (has(STOP_BIT_FLAG | AUX_BIT_FLAG))
            return tr("STOP SEQ");
        if (has(SKIPPED_FLAG))
            return wide ? tr("SKIPPED") : tr("SK");
        if (logicalChannel == 1)
            return wide ? tr("LAP 1") : tr("L1");
    }
    return has(PC_ONLINE_AUTO_TUBE_FLAG) ? QStringLiteral("*") : QString();
}

// An index outside 1 to 3 yields 0 seconds and is refused like an interval that is not available.
bool PrgPcOnline::useInterval(int index)
{
    const qlonglong seconds = index == 1   ? getAvailableInterval1()
                              : index == 2 ? getAvailableInterval2()
                              : index == 3 ? getAvailableInterval3()
                                           : 0;
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (!light || seconds <= 0 || !light->isOff())
        return false;
    // The new time must be in place before the cyclic sequence starts from it. The light's lock is
    // not taken, as the change may ask in a box.
    light->changeRepetitionTimeWhenIsOff(QVariant(seconds * TicksPerSecond));
    light->startSequenceCyclic();
    return true;
}

} // namespace Kx::Qiv3::UI
