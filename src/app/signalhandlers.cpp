/*
 * Handles signals along two paths that share the static data below. A fatal signal is dealt with
 * entirely inside its handler, which writes one report to standard error and one to the log file
 * and then raises the signal again. A quit signal crosses a pipe, so that its logging and
 * quitRequested run in the event loop. install() prepares the log path, the UTC offset and the
 * pipe first, because a handler can run as soon as it is installed.
 */
#include "app/signalhandlers.h"

#include "app/logcategories.h"
#include "core/utils.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace Kx::Qiv3::UI {

namespace {

// Read end, then write end; -1 means not created yet. Nothing here closes the pair, so a later
// install() uses it again.
int s_quitPipe[2] = {-1, -1};
// Filled before any handler is installed and only read inside them.
char s_logFile[4096] = {};
long s_utcOffsetSeconds = 0;

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};
constexpr int kFatalSignals[] = {SIGFPE, SIGABRT, SIGSEGV, SIGILL};

void writeAll(int fd, const char* text, size_t length)
{
    // A write may take only part of the text or be interrupted before it takes any; both cases
    // continue. Any other failure gives up, since a handler has nowhere to report it.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

// Writes value as zero-padded decimal of the given width into out.
char* putNumber(char* out, long value, int width)
{
    // Fills from the last digit to the first, so 7 at width 2 gives 07. No terminator is written;
    // the returned pointer is where the next character goes.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// Local time as "yyyy-MM-dd hh:mm:ss.zzz", computed by hand because the C
// library's time conversions are not safe inside a signal handler.
void formatLocalTime(char* out)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + s_utcOffsetSeconds;
    long long days = local / 86400;
    long secondsOfDay = static_cast<long>(local % 86400);
    // Division rounds towards zero, so a time before 1970 leaves a negative remainder: -1 becomes
    // second 86399 of day -1.
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01.
    days += 719468;
    // An era is 400 years or 146097 days, with years counted from 1 March so that a leap day comes
    // last. Day 11017 plus 719468 is 730485, exactly five eras, which gives 1 March 2000. Month
    // indexes 10 and 11 are January and February of the next calendar year.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = static_cast<long>(days - era * 146097);
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long year = static_cast<long>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);

    char* p = putNumber(out, year, 4);
    *p++ = '-';
    p = putNumber(p, month, 2);
    *p++ = '-';
    p = putNumber(p, day, 2);
    *p++ = ' ';
    p = putNumber(p, secondsOfDay / 3600, 2);
    *p++ = ':';
    p = putNumber(p, secondsOfDay / 60 % 60, 2);
    *p++ = ':';
    p = putNumber(p, secondsOfDay % 60, 2);
    *p++ = '.';
    p = putNumber(p, now.tv_nsec / 1000000, 3);
    *p = '\0';
}

void reportFatalSignal(int fd, const char* name, void* const* frames, int frameCount)
{
    char time[32];
    formatLocalTime(time);
    writeText(fd, "ERROR|");
    writeText(fd, time);
    writeText(fd, "|fatalSignalHandler||");
    writeText(fd, name);
    writeText(fd, "\n");
    backtrace_symbols_fd(frames, frameCount, fd);
}

extern "C" void fatalSignalHandler(int signalNumber)
{
    void* frames[128];
    const int frameCount = backtrace(frames, 128);
    const char* name = SignalHandlers::signalName(signalNumber);

    reportFatalSignal(STDERR_FILENO, name, frames, frameCount);
    if (s_logFile[0] != '\0') {
        const int fd = ::open(s_logFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            reportFatalSignal(fd, name, frames, frameCount);
            ::close(fd);
        }
    }
    // The signal is blocked while its own handler runs, so the raised one stays pending and ends
    // the process once the handler returns.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

extern "C" void quitSignalHandler(int signalNumber)
{
    // The interrupted code may be about to read errno, which the write can change. The pipe is
    // non-blocking, so a full one drops the byte instead of halting the thread.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (s_quitPipe[1] >= 0)
        (void)::write(s_quitPipe[1], &byte, 1);
    errno = savedErrno;
}

void installHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

SignalHandlers::SignalHandlers(QObject* parent) : QObject(parent) {}

SignalHandlers::~SignalHandlers()
{
    // The fatal handlers stay installed: they use static data only and need no object.
    for (int signalNumber : kQuitSignals)
        std::signal(signalNumber, SIG_DFL);
}

const char* SignalHandlers::signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGFPE:
        return "SIGFPE";
    case SIGINT:
        return "SIGINT";
    case SIGILL:
        return "SIGILL";
    case SIGTERM:
        return "SIGTERM";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "SIGNAL";
    }
}

bool SignalHandlers::install(const QString& logFile)
{
    const QByteArray path = logFile.toLocal8Bit();
    std::strncpy(s_logFile, path.constData(), sizeof(s_logFile) - 1);
    const time_t now = std::time(nullptr);
    tm local {};
    localtime_r(&now, &local);
    s_utcOffsetSeconds = local.tm_gmtoff;

    // backtrace() loads its unwinder on first use; do that now, outside any
    // handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    // A failure here leaves every handler uninstalled, the fatal ones included.
    if (s_quitPipe[0] < 0 && ::pipe2(s_quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcApp) << "Cannot create the signal pipe:" << std::strerror(errno);
        return false;
    }
    m_notifier = new QSocketNotifier(s_quitPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalHandlers::readQuitRequest);

    installHandler(SIGFPE, fatalSignalHandler);
    installHandler(SIGABRT, fatalSignalHandler);
    installHandler(SIGSEGV, fatalSignalHandler);
    installHandler(SIGTERM, quitSignalHandler);
    installHandler(SIGINT, quitSignalHandler);
    installHandler(SIGILL, fatalSignalHandler);
    return true;
}

void SignalHandlers::readQuitRequest()
{
    unsigned char byte = 0;
    // Each byte is one signal, so two waiting signals emit quitRequested twice. The loop ends when
    // the non-blocking pipe is empty.
    while (::read(s_quitPipe[0], &byte, 1) == 1) {
        const int signalNumber = byte;
        qCDebug(lcApp) << signalName(signalNumber);
        Utils::getStackTrace();
        emit quitRequested(signalNumber);
    }
}

} // namespace Kx::Qiv3::UI
