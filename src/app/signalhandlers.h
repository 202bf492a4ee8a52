#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace Kx::Qiv3::UI {

// Turns the process signals into orderly behaviour.
// SIGTERM and SIGINT only write a byte to a pipe; the event loop reads it
// and asks the application to quit, so shut-down runs its normal path.
// SIGSEGV, SIGILL, SIGFPE and SIGABRT write the signal name and a stack
// trace (to standard error and the log file) with async-signal-safe calls
// only, then let the default action end the process.
class SignalHandlers : public QObject
{
    Q_OBJECT

public:
    explicit SignalHandlers(QObject* parent = nullptr);
    ~SignalHandlers() override;

    // Installs the handlers for SIGFPE, SIGABRT, SIGSEGV, SIGTERM, SIGINT and
    // SIGILL. The log file is where a fatal signal's report is appended.
    bool install(const QString& logFile);

    static const char* signalName(int signalNumber);

signals:
    void quitRequested(int signalNumber);

private:
    void readQuitRequest();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Kx::Qiv3::UI
