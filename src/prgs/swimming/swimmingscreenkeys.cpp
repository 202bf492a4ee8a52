/*
 * Turns a snapshot of heat and lane flags into lists of caption and action pairs, keeping no state
 * between calls. The selected lane and the Alt key choose which set of function keys is built, and
 * the side buttons have a set of their own. An entry's position in the list is its key, so a key
 * with nothing to do stays as an empty entry. toVariant then turns a list into maps for the
 * screen. The remaining functions step the right-hand panel's mode, list the printouts and search
 * the channel map for a lane's input.
 */
#include "prgs/swimming/swimmingscreenkeys.h"

#include "core/qiv3enum.h"
#include "core/swenum.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI {

namespace {

// The context here must be the one given to QT_TRANSLATE_NOOP, which only marks a string for
// translation; the lookup happens at each call, so captions follow the language installed then.
QString screenKeyText(const char* text)
{
    return QCoreApplication::translate("SwimmingScreenKeys", text);
}

// Only the caption is translated; the action stays a fixed name, so it does not change with the
// language.
SwimmingScreenKeys::Key screenKey(const char* text, const char* action)
{
    return {screenKeyText(text), QString::fromLatin1(action)};
}

// Holds a key's place in a list, so that the keys after it do not move up.
const SwimmingScreenKeys::Key NoScreenKey{};

bool heatHasFlag(const SwimmingScreenKeys::State& state, uint flag)
{
    return (state.heatFlags & flag) != 0;
}

bool selectedLaneHas(const SwimmingScreenKeys::State& state, uint flag)
{
    return (state.laneFlags & flag) != 0;
}

// The lane input codes within a hundred: the manual buttons (of the three
// manual configurations too), then the pads.
bool isManualInputCode(int code)
{
    // The last range ends at 100 because codes run from 1 to 100 here, and lane 10 of that range
    // is 100 rather than 0.
    return (code >= 11 && code <= 20) || (code >= 71 && code <= 80) || (code >= 91 && code <= 100);
}

bool isTouchPadInputCode(int code)
{
    return code >= 31 && code <= 40;
}

// The lane a lane input code (within its hundred) belongs to.
uint laneOfInputCode(int code)
{
    // 31 gives lane 1 and 37 lane 7, while 40 and 100 end in 0 and give lane 10.
    return code % 10 == 0 ? 10u : uint(code % 10);
}

} // namespace

SwimmingScreenKeys::Keys SwimmingScreenKeys::softKeys(const State& state)
{
    return state.selectedLane != 0 ? laneSoftKeys(state) : heatSoftKeys(state);
}

// A selected lane: its presence, qualification, abandon and lock; with Alt
// the annulment of its last touch and the backup times.
SwimmingScreenKeys::Keys SwimmingScreenKeys::laneSoftKeys(const State& state)
{
    const bool started = heatHasFlag(state, SWEnum::FLAG_RACE_STARTED);
    const bool laneStarted = selectedLaneHas(state, SWEnum::FLAG_LANE_PARTITA);
    const bool finished = selectedLaneHas(state, SWEnum::FLAG_LANE_ARRIVATA);
    if (state.altPressed) {
        // Five empty entries rather than an empty list, so that each function key still has its
        // entry.
        if (!laneStarted)
            return {NoScreenKey, NoScreenKey, NoScreenKey, NoScreenKey, NoScreenKey};
        // With manual timing only, a single key covers the annulment, under the same action name
        // as the touch pad's key below.
        if (state.onlyManual)
            return {screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Annul Event"), "annulTouchPad"), NoScreenKey,
                    NoScreenKey, NoScreenKey, NoScreenKey};
        return {screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Ann. TouchPad"), "annulTouchPad"),
                screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Ann. Manual"), "annulManual"),
                screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Assign\nBackup"), "assignBackup"), NoScreenKey,
                NoScreenKey};
    }
    // The five entries are appended in key order, each line adding exactly one even when its key
    // is empty.
    Keys keys;
    // Presence changes before the start only.
    keys << (started ? NoScreenKey
             : selectedLaneHas(state, SWEnum::FLAG_LANE_ABITATA)
                 ? screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Absent"), "absentPresent")
                 : screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Present"), "absentPresent"));
    // The caption names what the press will do, while the action is the same in both states; the
    // lock key further down works the same way.
    keys << (selectedLaneHas(state, SWEnum::FLAG_LANE_SQUALIFICATO)
                 ? screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Re-qualify"), "disqualify")
                 : screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Disqualify"), "disqualify"));
    // Offered only between the lane's own start and its arrival.
    keys << (laneStarted && !finished ? screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Abbandon"), "abandon")
                                      : NoScreenKey);
    keys << (selectedLaneHas(state, SWEnum::FLAG_LANE_LOCKED)
                 ? screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Unlock"), "lock")
                 : screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Lock"), "lock"));
    keys << screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Edit"), "edit");
    return keys;
}

// No lane selected: the heat's pages and printouts; with Alt its
// configuration, the start's recovery, the rearm time and its annulment.
SwimmingScreenKeys::Keys SwimmingScreenKeys::heatSoftKeys(const State& state)
{
    const bool started = heatHasFlag(state, SWEnum::FLAG_RACE_STARTED);
    if (state.altPressed) {
        // A start swaps the keys over: the session's configuration goes, and the start's recovery
        // and the annulment appear.
        return {screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Configure\nRace"), "configureRace"),
                started ? NoScreenKey
                        : screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Configure\nSession"), "configureSession"),
                started ? screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Recover Start"), "recoverStart")
                        : NoScreenKey,
                screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Change Rearm T."), "changeRearm"),
                started ? screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Annul Race"), "annulRace") : NoScreenKey};
    }
    // The last key prints the header unless the state reports an armed or unarmed start; then it
    // toggles the arming, and its caption tells the present state rather than the next one.
    Key last = screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Print Header"), "printHeader");
    if (state.armedStart == SWEnum::START_ARMED)
        last = screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Start armed"), "toggleArmedStart");
    else if (state.armedStart == SWEnum::START_NOT_ARMED)
        last = screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Start not armed"), "toggleArmedStart");
    return {screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Settings"), "settings"),
            screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Races List"), "racesList"),
            screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Edit"), "edit"),
            screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Print"), "print"), last};
}

// A: the right-hand panel's next list; B: the next heat; C and D the heat's
// and the session's configuration (the session's not while the heat runs);
// E: the heat list; F: the printouts.
SwimmingScreenKeys::Keys SwimmingScreenKeys::sideKeys(const State& state)
{
    // The caption names the list the press leads to, not the one shown: while the time list is up
    // it reads "Time Seq.". For the three named modes it must keep to the order in
    // nextRightMenuMode.
    Key nextList = screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Time\nList"), "nextRightMenu");
    if (state.rightMenuMode == SWEnum::TIME_LIST)
        nextList = screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Time\nSeq."), "nextRightMenu");
    else if (state.rightMenuMode == SWEnum::TIME_SEQUENCE)
        nextList = screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Miss\nList"), "nextRightMenu");
    // The session's configuration comes back once the whole heat has finished, whereas
    // heatSoftKeys with Alt withholds it for as long as the started flag is set.
    const bool running =
        heatHasFlag(state, SWEnum::FLAG_RACE_STARTED) && !heatHasFlag(state, SWEnum::FLAG_RACE_FINISH_ALL);
    return {nextList,
            screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Race\n+ 1"), "newTrial"),
            screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Conf\nRace"), "configureRace"),
            running ? NoScreenKey
                    : screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Conf\nSess"), "configureSession"),
            screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Race\nList"), "racesList"),
            screenKey(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Print"), "print")};
}

// Empty keys are converted too, as maps with two empty strings, so the index in the result is
// still the key's position.
QVariantList SwimmingScreenKeys::toVariant(const Keys& keys)
{
    QVariantList list;
    for (const Key& key : keys)
        list << QVariantMap{{QStringLiteral("text"), key.text}, {QStringLiteral("action"), key.action}};
    return list;
}

// Steps round a ring: missing list, time list, time sequence and back to the missing list, which
// is also where an unknown mode goes.
int SwimmingScreenKeys::nextRightMenuMode(int mode)
{
    switch (mode) {
    case SWEnum::MISSING_LIST:
        return SWEnum::TIME_LIST;
    case SWEnum::TIME_LIST:
        return SWEnum::TIME_SEQUENCE;
    default:
        return SWEnum::MISSING_LIST;
    }
}

QVariantList SwimmingScreenKeys::printoutChoices(int page)
{
    // A null text stands for an empty key and gets an empty caption without going to the
    // translator.
    const auto choice = [](const char* text, int type) {
        return QVariantMap{{QStringLiteral("text"), text ? screenKeyText(text) : QString()},
                           {QStringLiteral("printoutType"), type}};
    };
    // Page 0 is the first box; every other value gives the second.
    if (page == 0)
        return {choice(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Official"), SWEnum::STAMPA_CLASS_UFFICIALE),
                choice(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Heats"), SWEnum::STAMPA_CLASS_BATTERIE),
                choice(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "All"), SWEnum::STAMPA_CLASS_TUTTE),
                choice(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Official+Lap"), SWEnum::STAMPA_CLASS_UFF_LAP),
                choice(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Other"), OtherPrintouts)};
    return {choice(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Copy"), SWEnum::STAMPA_COPIA),
            choice(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Manuals"), SWEnum::STAMPA_CLASS_MANUALI),
            choice(nullptr, NoPrintout), choice(nullptr, NoPrintout),
            choice(QT_TRANSLATE_NOOP("SwimmingScreenKeys", "Quit"), NoPrintout)};
}

// Walks the channel map in ascending physical order and returns the first input of the wanted
// kind. The first input of the other kind is remembered on the way and returned only when the walk
// finds no exact match.
int SwimmingScreenKeys::laneInputChannel(const QMap<int, int>& physicalToLogical, uint lane, int side, int kind)
{
    if (lane < 1 || lane > uint(SWEnum::QMAX_CORSIE) || side < 0 || side > 1)
        return -1;
    // The far end's codes lie one hundred higher: at side 1 the logical channel 133 becomes code
    // 33, the touch pad of lane 3.
    const int hundred = side == 0 ? 0 : 100;
    int fallback = -1;
    // Only the pods' and the radio's inputs: the lines and keys below them
    // carry lap channels whose numbers look like lane codes.
    for (auto it = physicalToLogical.lowerBound(Qiv3Enum::QPOD0_CODE); it != physicalToLogical.cend(); ++it) {
        const int code = it.value() - hundred;
        // The range check also drops the other end's inputs: at side 0 the same 133 is above 100,
        // and at side 1 a 33 becomes -67.
        if (code < 1 || code > 100 || laneOfInputCode(code) != lane)
            continue;
        const bool manual = isManualInputCode(code);
        const bool pad = isTouchPadInputCode(code);
        if ((kind == ManualInput && manual) || (kind == TouchPadInput && pad))
            return it.key();
        // A code outside both groups, such as 53, gives lane 3 too but must not serve as a
        // substitute; the sign test keeps the first substitute found.
        if ((manual || pad) && fallback < 0)
            fallback = it.key();
    }
    return fallback;
}

} // namespace Kx::Qiv3::UI
