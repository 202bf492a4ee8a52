// The properties of the running race whose setters do more than store the
// value: they save their key at once and tell the rankings, the starting
// list, the boards and the printer.
#include "race/runningrace.h"

#include "events/boardoutput.h"
#include "events/printoutput.h"
#include "events/timingprogram.h"
#include "race/settingtext.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QQmlEngine>

namespace Kx::Qiv3::UI {

// A show jumping race moves between the phases of one round by 99 runs:
// that is the same ranking.
void RunningRace::setCurrentRun(uint run)
{
    const uint previous = currentRun();
    if (run == previous)
        return;
    // Both runs are unsigned, so the smaller is taken from the larger: 1 to 100 and 100 to 1 both
    // give 99 and skip the ranking, while 1 to 2 gives 1 and redoes it.
    const bool phaseOfSameRound = isShowJumping() && (run > previous ? run - previous : previous - run) == 99;
    RankingsListModelEx* realTimeRanking = phaseOfSameRound ? nullptr : realTimeRankingModel();

    // Assigned before anything else, so that the forms, the ranking and the starting list already
    // find the new run.
    assignCurrentRun(run);
    saveValue(CurrentRunKey, SettingText::fromNumber(run));
    // Run 0 has no form of its own; the forms stay on the run they show.
    if (run != 0)
        followRunInForms(run);
    if (realTimeRanking)
        realTimeRanking->redoRanking(false, false);
    // Single start and PC-online move their next-starting list themselves.
    StartingListsListModelEx* nextStartingList = nextStartingListModel();
    if (nextStartingList && !isSingleGroupStart() && !isPcOnline())
        nextStartingList->setRun(run);
}

void RunningRace::setIsForerunnerEnabled(bool value)
{
    // A false result ends the call here, with nothing saved, signalled or printed.
    if (!assignIsForerunnerEnabled(value))
        return;
    saveValue(QStringLiteral("IsForerunnerEnabled"), SettingText::fromBool(value));
    emit isForerunnerEnabledChanged(value);

    // During a race recovery the mode is still saved and signalled, but the boards and the printer
    // are left alone. The callback may be unset, which counts as no recovery.
    const ApplicationState state = applicationState();
    if (state.isRaceRecovery && state.isRaceRecovery())
        return;
    // The boards are cleared on entering and on leaving the mode, but reenabled only on leaving.
    if (BoardOutput* boards = displayboard()) {
        boards->clear(true, false);
        if (!value)
            boards->reenable(false, false);
    }
    PrintOutput* receipts = printer();
    if (!receipts)
        return;
    const QString rule = QStringLiteral("\r\n**********************\r\n");
    const QString title = tr("*** FORERUNNER MODE **");
    receipts->printText(0, 0, rule);
    // Switching on prints the title alone between the two rules; switching off adds a line break
    // and the disabled line below it.
    if (value) {
        receipts->printText(0, 0, title);
    } else {
        receipts->printText(0, 0, title + QStringLiteral("\r\n"));
        receipts->printText(0, 0, tr("**** DISABLED !!! ****"));
    }
    receipts->printText(0, 0, rule + QStringLiteral("\r\n"));
}

void RunningRace::setDisplayboardNumber(int value)
{
    // The exchange stores the new value and returns the old one in a single atomic step, so when
    // two threads set the same value only one of them saves and signals. The emulator setters
    // below work the same way.
    if (m_displayboardNumber.exchange(value, std::memory_order_relaxed) == value)
        return;
    saveValue(QStringLiteral("DisplayboardNumber"), SettingText::fromNumber(value));
    emit displayboardNumberChanged();
}

void RunningRace::setEmulatorDisplayboardType(Qiv3Enum::EmulatorDisplayboardType value)
{
    if (m_emulatorDisplayboardType.exchange(value, std::memory_order_relaxed) == value)
        return;
    saveValue(QStringLiteral("EmulatorDisplayboardType"), SettingText::fromNumber(int(value)));
    emit emulatorDisplayboardTypeChanged();
}

void RunningRace::setEmulatorDisplayboardRows(int value)
{
    if (m_emulatorDisplayboardRows.exchange(value, std::memory_order_relaxed) == value)
        return;
    saveValue(QStringLiteral("EmulatorDisplayboardRows"), SettingText::fromNumber(value));
    emit emulatorDisplayboardRowsChanged();
}

void RunningRace::setEmulatorDisplayboardColumns(int value)
{
    if (m_emulatorDisplayboardColumns.exchange(value, std::memory_order_relaxed) == value)
        return;
    saveValue(QStringLiteral("EmulatorDisplayboardColumns"), SettingText::fromNumber(value));
    emit emulatorDisplayboardColumnsChanged();
}

void RunningRace::setEmulatorDisplayboardZoom(float value)
{
    // Compared exactly, without a tolerance: even a tiny difference in zoom counts as a change and
    // is saved.
    if (m_emulatorDisplayboardZoom.exchange(value, std::memory_order_relaxed) == value)
        return;
    saveValue(QStringLiteral("EmulatorDisplayboardZoom"), SettingText::fromDouble(double(value)));
    emit emulatorDisplayboardZoomChanged();
}

// The form object the race already holds stays.
void RunningRace::setPrgForm(QObject* form)
{
    // Without this check, setting the same form again would delete it and then keep a pointer to
    // the deleted object.
    if (form == m_prgForm)
        return;
    delete m_prgForm.data();
    m_prgForm = form;
    // The race deletes the form itself, so the QML engine must not collect it as garbage. A null
    // form only removes the old one.
    if (form)
        QQmlEngine::setObjectOwnership(form, QQmlEngine::CppOwnership);
}

// Without a program object the answer is false.
bool RunningRace::showPenaltyInRanking(int run) const
{
    const TimingProgram* timingProgram = program();
    return timingProgram && timingProgram->showsPenaltyInRanking(run);
}

} // namespace Kx::Qiv3::UI
