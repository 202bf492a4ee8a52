#pragma once

#include <QMutex>
#include <QObject>

namespace Kx::Qiv3::UI {

class DeviceDisplayboard;

// The worker that keeps the picture of a pixel board for the emulator
// window, on a thread of its own for as long as its displayboard lives. So
// far it starts and stops with its displayboard; the picture comes with the
// pixel emulator.
class EmulatorDisplayboardThread : public QObject
{
    Q_OBJECT

public:
    explicit EmulatorDisplayboardThread(DeviceDisplayboard* owner);

    bool isQuitRequested() const;

signals:
    void quit();
    void finished();

public slots:
    void process();
    void quitHandler();

private:
    mutable QMutex m_mutex;
    bool m_isQuitRequested = false;
    DeviceDisplayboard* m_owner = nullptr;
};

} // namespace Kx::Qiv3::UI
