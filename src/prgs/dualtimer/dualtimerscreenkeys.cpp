// The key and caption rules of the dual timer's timing screen.
#include "core/dtenum.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "prgs/dualtimer/prgdualtimer.h"

#include <array>

namespace Kx::Qiv3::UI {

namespace {

using DualScreenStates = std::array<int, 4>;

DualScreenStates dualScreenStatesOf(const QVariantList& statuses)
{
    // Tracks missing from the list count as reset and entries past the fourth are ignored: a list
    // holding one running state gives running, reset, reset, reset.
    DualScreenStates states{DTEnum::RESET_STATE, DTEnum::RESET_STATE, DTEnum::RESET_STATE, DTEnum::RESET_STATE};
    for (int track = 0; track < int(states.size()) && track < statuses.size(); ++track)
        states[size_t(track)] = statuses.at(track).toInt();
    return states;
}

bool allDualTracksReset(const DualScreenStates& states)
{
    for (int state : states)
        if (state != DTEnum::RESET_STATE)
            return false;
    return true;
}

bool anyDualTrackIs(const DualScreenStates& states, int state)
{
    for (int current : states)
        if (current == state)
            return true;
    return false;
}

// A pending track action applies to a running track (a lap added) or to one
// that has started (any other).
bool dualTrackActionApplies(int uiStatus, int state)
{
    return uiStatus == DTEnum::STATUS_ADD_LAP ? state == DTEnum::RUNNING_STATE : state != DTEnum::RESET_STATE;
}

QString dualTrackActionName(int uiStatus)
{
    switch (uiStatus) {
    case DTEnum::STATUS_ADD_LAP:
        return QStringLiteral("addLap");
    case DTEnum::STATUS_REMOVE_LAP:
        return QStringLiteral("removeLap");
    case DTEnum::STATUS_DELETE_ITEM:
        return QStringLiteral("deleteItem");
    case DTEnum::STATUS_DNF_ITEM:
        return QStringLiteral("dnfItem");
    }
    return QString();
}

// A track of -1 means that the action concerns no single track, and an empty action means that the
// key does nothing. The uiStatus is the state the answer carries back along with the action.
QVariantMap dualKeyAction(const QString& action, int track = -1, int uiStatus = DTEnum::STATUS_DEFAULT)
{
    return {{QStringLiteral("action"), action}, {QStringLiteral("track"), track},
            {QStringLiteral("uiStatus"), uiStatus}};
}

QVariantMap pendingTrackAction(int track, int uiStatus, const DualScreenStates& states)
{
    // A track the action does not fit gives an empty action but keeps the pending status, so
    // another track can still be chosen. A fitting one answers with the default status, which ends
    // the choice.
    if (!dualTrackActionApplies(uiStatus, states[size_t(track)]))
        return dualKeyAction(QString(), -1, uiStatus);
    return dualKeyAction(dualTrackActionName(uiStatus), track);
}

QVariantMap dualTrackKeyAction(int track, const DualScreenStates& states, int uiStatus, bool altPressed)
{
    // With all tracks reset and an action pending, F1 and F2 still give their reset actions, while
    // F3 and F4 reach pendingTrackAction, where a reset track fits no action and the answer is
    // empty.
    const bool reset = allDualTracksReset(states);
    // F1 and F2 look at the tracks first, F3 and F4 at the pending action.
    if (track == 0 && reset)
        return dualKeyAction(QStringLiteral("changeForerunnerMode"));
    if (track == 1 && reset)
        return dualKeyAction(QStringLiteral("displayboard"));
    if (uiStatus != DTEnum::STATUS_DEFAULT)
        return pendingTrackAction(track, uiStatus, states);
    switch (track) {
    case 0:
        // The first press names no track: it only hands back the status to wait in, and the next
        // key then picks the track through pendingTrackAction.
        return dualKeyAction(QStringLiteral("chooseTrackAction"), -1, DTEnum::STATUS_REMOVE_LAP);
    case 1:
        return dualKeyAction(QStringLiteral("chooseTrackAction"), -1, DTEnum::STATUS_ADD_LAP);
    case 2:
        if (reset)
            return dualKeyAction(QStringLiteral("startingLists"));
        return dualKeyAction(QStringLiteral("chooseTrackAction"), -1,
                             altPressed ? DTEnum::STATUS_DNF_ITEM : DTEnum::STATUS_DELETE_ITEM);
    default:
        return dualKeyAction(reset ? QStringLiteral("rankings") : QStringLiteral("clearRun"));
    }
}

} // namespace

QVariantMap PrgDualTimer::functionKeyAction(int key, const QVariantList& statuses, int uiStatus, bool altPressed)
{
    const DualScreenStates states = dualScreenStatesOf(statuses);
    // The subtraction relies on F1 to F4 having consecutive codes and gives a track counted from
    // 0, so F3 becomes track 2.
    if (key >= Qiv3Enum::QKEY_F1 && key <= Qiv3Enum::QKEY_F4)
        return dualTrackKeyAction(key - Qiv3Enum::QKEY_F1, states, uiStatus, altPressed);
    if (key != Qiv3Enum::QKEY_F5)
        return dualKeyAction(QString());
    // A pending action takes F5 for itself: it is cancelled before the confirmation or the
    // settings are considered, even with Alt held.
    if (uiStatus != DTEnum::STATUS_DEFAULT)
        return dualKeyAction(QStringLiteral("cancelTrackAction"));
    // The confirmation looks at the first couple only.
    const bool firstCoupleStopped = states[0] == DTEnum::STOPPED_STATE || states[1] == DTEnum::STOPPED_STATE;
    const bool firstCoupleRunning = states[0] == DTEnum::RUNNING_STATE || states[1] == DTEnum::RUNNING_STATE;
    // Without Alt, the run is confirmed once a track of the couple has stopped and none is
    // running: stopped and reset confirms, stopped and running opens the settings. Alt confirms
    // whatever the states are.
    if (!altPressed && !(firstCoupleStopped && !firstCoupleRunning))
        return dualKeyAction(QStringLiteral("settings"));
    return dualKeyAction(QStringLiteral("confirmRun"));
}

QStringList PrgDualTimer::softKeyTexts(const QVariantList& statuses, int uiStatus, bool altPressed,
                                       bool forerunner) const
{
    const DualScreenStates states = dualScreenStatesOf(statuses);
    // The list has five captions, one for each key from F1 to F5, so a track the action does not
    // fit adds an empty text instead of being left out; otherwise the later captions would move to
    // the wrong keys.
    if (uiStatus != DTEnum::STATUS_DEFAULT) {
        QStringList texts;
        for (int track = 0; track < int(states.size()); ++track)
            texts << (dualTrackActionApplies(uiStatus, states[size_t(track)]) ? getTrackColorString(track)
                                                                               : QString());
        return texts << tr("Quit");
    }
    QStringList texts;
    if (allDualTracksReset(states))
        texts << (forerunner ? tr("Disable Forer.") : tr("Forerunner")) << tr("Displayboard")
              << tr("Starting Lists") << tr("Rankings");
    else
        texts << tr("- Lap") << tr("+ Lap") << (altPressed ? tr("Set DNF") : tr("Disqualify")) << tr("Clear run");
    const bool confirm = anyDualTrackIs(states, DTEnum::STOPPED_STATE) && !anyDualTrackIs(states, DTEnum::RUNNING_STATE);
    return texts << (confirm ? tr("Confirm") : tr("Settings"));
}

QString PrgDualTimer::sideButtonEText(int rightMenuMode, bool altPressed, bool wide)
{
    // With Alt held the button names the mode that follows the current one: in fast edit it reads
    // as the start list.
    const int shown = altPressed ? nextRightMenuMode(rightMenuMode) : rightMenuMode;
    switch (shown) {
    case DTEnum::START_LIST:
        return tr("Start\nList");
    case DTEnum::LOCKED_EVENTS:
        return wide ? tr("Locked\nEvents") : tr("LCK\nEvent");
    default:
        return tr("Fast\nEdit");
    }
}

int PrgDualTimer::nextRightMenuMode(int rightMenuMode)
{
    // The modes go round from fast edit to start list to locked events and back. An unknown mode
    // also leads to fast edit, so the cycle cannot get stuck.
    switch (rightMenuMode) {
    case DTEnum::FAST_EDIT:
        return DTEnum::START_LIST;
    case DTEnum::START_LIST:
        return DTEnum::LOCKED_EVENTS;
    default:
        return DTEnum::FAST_EDIT;
    }
}

QVariantList PrgDualTimer::duplicateBibTracks(int track, bool isQuad)
{
    QVariantList tracks;
    for (int other = 1; other <= 4; ++other) {
        const bool otherCouple = other > 2;
        // Tracks 3 and 4 are looked at by 1 and 2 only in four-track races.
        if (other == track || (otherCouple && track <= 2 && !isQuad))
            continue;
        tracks << other;
    }
    return tracks;
}

qlonglong PrgDualTimer::fastEditHiddenFlags()
{
    return EventFlags::AUX_BIT_FLAG | EventFlags::SPEED_BIT_FLAG | EventFlags::ANN_FLAG | EventFlags::FORERUNNER_FLAGS;
}

} // namespace Kx::Qiv3::UI
