#pragma once

#include <QMetaObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

class BoardOutput;
class StartLight;
struct ProgramFrameHooks;

// What every program object with a screen of its own does alike through
// the application's hooks (the single-start program and the frame of the
// others): its timed message, the displayboard key with Alt, the lamp key,
// and cutting the page's connections.
namespace ProgramServices {

// How long a program's message stays.
constexpr int QuitMessageTimeMs = 1500;

// The message box, closing by itself; the log without the hooks.
void showMessage(const ProgramFrameHooks* hooks, const QString& text);
// The displayboard key with Alt: cleared boards are enabled again, the
// others cleared. Nothing without a board.
void toggleBoardsCleared(BoardOutput* board);
// The lamp key: with Alt the start light offers the choice of its automatic
// sequence; nothing without Alt or a light.
void handleLampKey(StartLight* light, bool altPressed);
// Cuts every connection and forgets them.
void disconnectAll(QVector<QMetaObject::Connection>& connections);

} // namespace ProgramServices

// The registration of a program's 100 ms status callback with the scheduler,
// and its stop when the race closes. Any thread may ask whether it runs.
class StatusRegistration
{
public:
    // A pass of the status callback or of the running time may still be
    // under way when its registration stops.
    static constexpr unsigned long SettleMs = 150;

    // Stops the registration held before, then registers callback.
    void start(const ProgramFrameHooks* hooks, std::function<void(uint)> callback);
    void stop(const ProgramFrameHooks* hooks);
    bool isRegistered() const { return m_isRegistered.load(); }

    // The close's part: the status callback stops and, when stopsRunningTime,
    // the running time too. With workers still to stop, each stop lets a
    // pass under way end first (only when it was registered or running).
    void stopForClose(const ProgramFrameHooks* hooks, bool hasWorkers, bool stopsRunningTime, bool hadRunningTime);

private:
    std::atomic<bool> m_isRegistered{false};
};

} // namespace Kx::Qiv3::UI
