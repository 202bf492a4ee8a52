#pragma once

#include "app/keycontrol.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/workerkeypad.h"

#include <memory>

namespace Kx::Qiv3::UI {

// The keypad entry of a program worker: the application's key control, as
// the worker frames reach it.
class WorkerKeypadControl : public WorkerKeypad
{
public:
    // How soon a quit is asked again while the entry is still open.
    static constexpr int QuitRetryMs = 50;

    bool isEntryOpen() const override;
    // Ends the open entry, and is asked again on the key control's thread
    // until no entry is open: it serves the worker's quit, after which no
    // entry may keep the worker.
    void quitEntry() override;
    void setError() override;
    TimeEntry& timeEntry() override { return m_control; }
    NumberResult getNumber(const NumberEntry& entry) override;
    void endEntryWithKey(int key) override;
    void resetTimeout() override;
    void setActiveFocus() override;
    int takeTypedKey() override;
    void putBackTypedKey(int key) override;
    bool isAltPressed() const override;
    TextResult getText(QObject* field, const QString& initial) override;
    KeyControl& keyControl() { return m_control; }

private:
    KeyControl m_control;
};

// What the program workers (single start's and the one of every other
// program) use of the application: a key control per worker, the impulse
// announcements and the software timers. The application installs it as it
// attaches the timing subsystems.
std::shared_ptr<const ProgramWorkerHooks> applicationWorkerHooks();

} // namespace Kx::Qiv3::UI
