#pragma once

#include <QObject>

#include "core/entities/entityptr.h"
#include "core/linkframes.h"
#include "core/mailboxcommand.h"
#include "core/signalsema.h"

namespace Kx::Qiv3::UI {

// State-free helpers shared by the whole program and offered to the user
// interface as the type "Utils". The members are grouped by topic; each
// group has its own source file (utils*.cpp).
class Utils : public QObject
{
    Q_OBJECT

public:
    explicit Utils(QObject* parent = nullptr);

    // --- Failures (utils.cpp) ---
    // Logs the current call stack as one debug message.
    Q_INVOKABLE static void getStackTrace();

    // --- Mailboxes and signal semaphores (utilsmailbox.cpp) ---
    // The workers' mailboxes (by WorkerMailbox) and signal semaphores that
    // the core context holds; without them a command or signal is dropped
    // with a warning and nothing is taken. A timeout of -1 means no limit.
    static void postMailboxCommand(int mailbox, int id, const QVariant& a = QVariant(),
                                   const QVariant& b = QVariant());
    // The oldest command, waiting at most timeoutMs for one.
    static boost::optional<MailboxCommand> getMailboxCommand(int mailbox, int timeoutMs);
    // The oldest command, waiting as long as it takes and serving the calling
    // thread's events every timeoutMs meanwhile.
    static boost::optional<MailboxCommand> waitMailboxCommand(int mailbox, int timeoutMs);
    // Whether a command with that id (and the values of a and b where valid)
    // is pending; its values are copied into a and b. Id -1: whether anything
    // is pending.
    static bool findMailboxCommand(int mailbox, int id, QVariant& a, QVariant& b, bool remove);
    // Drops every pending command of the mailbox.
    static void clearMailbox(int mailbox);
    static void signalSema(SignalSema sema);
    // Consumes one signal: true when one was pending or came within timeoutMs.
    static bool waitSema(SignalSema sema, int timeoutMs);
    static bool isSemaSignalled(SignalSema sema);
    static void clearSema(SignalSema sema);

    // --- Worker threads (utilsthread.cpp) ---
    // Stops a worker that lives on its own QThread: asks it to quit (at once
    // when emitQuit is set, and again every tenth wait), signals sema if one is
    // given, and waits up to 101 times waitStepMs for the thread to end. Then
    // worker and thread are deleted and *worker becomes null. A thread still
    // running after the last wait is left running with its worker and
    // *worker keeps its value, so that nothing is deleted under a live loop;
    // the result is then false, as after an exception.
    template <typename T>
    static bool stopThread(T** worker, bool emitQuit, const boost::optional<SignalSema>& sema,
                           int waitStepMs = StopThreadWaitStepMs)
    {
        if (!worker || !*worker)
            return true;
        if (!stopWorkerThread(*worker, &emitWorkerQuit<T>, emitQuit, sema, waitStepMs))
            return false;
        *worker = nullptr;
        return true;
    }
    static constexpr int StopThreadWaitStepMs = 100;
    // The part of stopThread that does not depend on the worker's class.
    static bool stopWorkerThread(QObject* worker, void (*emitQuit)(QObject*), bool emitQuitFirst,
                                 const boost::optional<SignalSema>& sema, int waitStepMs);
    template <typename T>
    static void emitWorkerQuit(QObject* worker)
    {
        emit static_cast<T*>(worker)->quit();
    }
    // Names the calling thread: its QThread's object name gets the whole name,
    // the operating system as much of it as the platform allows (15 bytes on
    // Linux, never cutting a character in half).
    static void setCurrentThreadName(const QString& name);

    // --- Program, configuration and channel names (utilsnames.cpp) ---
    // Display names of program ids ("SI") and configuration ids ("SI_AS");
    // an unknown id gives an empty text.
    Q_INVOKABLE static QString getProgramName(const QString& idProgram);
    Q_INVOKABLE static QString getConfigurationName(const QString& idConfiguration);
    // Names of logical channels ("START", "LAP  3", "SPLIT  2"; the short
    // form at most three characters: "STA", "L 3"). In the vintage-cars
    // PC-online race the channels are tubes and manual inputs instead.
    Q_INVOKABLE static QString getLogicalChannelString(uint logicalChannel, qlonglong flag = 0,
                                                       const boost::optional<uint>& bibNumber = boost::none);
    Q_INVOKABLE static QString getShortLogicalChannelString(uint logicalChannel, qlonglong flag = 0,
                                                            const boost::optional<uint>& bibNumber = boost::none);
    // "Tube 3" / "Manual 3" in a vintage-cars race, the long name otherwise.
    Q_INVOKABLE static QString getLogicalChannelForQuellinForm(uint logicalChannel);
    // The name of a physical channel code that the core context holds;
    // empty for a code without a name. Any thread may call it.
    Q_INVOKABLE static QString getPhysicalChannelString(uint logicalChannel);
    // Writes the factory physical-to-logical assignment for the codes 0 to
    // 560; other keys keep their values.
    static void setDefaultLogicalChannels(QMap<int, int>& map);
    // The part of it that lines, keys and the radio receivers' blocks take:
    // each kind of line and key its channel, each block's first input the
    // start, its last the stop, the second last the generic lap and the
    // others the laps by number. Other keys keep their values.
    static void setLineAndRadioChannels(QMap<int, int>& map);
    // Gives the radio channels of the ten line-input pods the logical
    // channels of the pods' wired inputs, in the open race's map. Does
    // nothing while no race is open.
    Q_INVOKABLE static void copyQuellinLogicalChannelToQuellinRadio();
    // The same on a channel map of the caller's.
    static void copyQuellinChannelsToRadio(QMap<int, int>& map);

    // --- Link frames (utilsframes.cpp) ---
    // JSON frames of the inter-device link, the start clock and the serial
    // lines, and protobuf frames of the phone-app link; see LinkFrames for
    // the layouts. Failures are logged and give the empty or false result.
    static QString createJsonData(const QString& type, const QString& section, const QString& id,
                                  const QJsonArray& data, bool frame);
    static bool parseJsonData(const QString& text, QString& type, QString& section, QString& id,
                              QJsonArray& data);
    // Takes ownership of `message`.
    static QByteArray createProtobufData(int msgId, google::protobuf::Message* message);
    static bool parseProtobufData(const QByteArray& data, int& length, bool& ok, int& msgId,
                                  protoQiv3::Envelope& envelope);

    // --- Files, numbers, messages and predicates (utils.cpp) ---
    // Files and directories; relative paths are taken against the current
    // directory. copyFile replaces an existing destination and keeps the
    // caller's events flowing while the copy runs.
    Q_INVOKABLE static bool copyFile(const QString& sourceFileName, const QString& destFileName);
    Q_INVOKABLE static bool deleteFile(const QString& fileName);
    // False when the path exists already; creates missing parents.
    Q_INVOKABLE static bool makeDir(const QString& dirName);
    // Removes the directory with everything in it; false for anything else.
    Q_INVOKABLE static bool deleteDir(const QString& dirName);
    Q_INVOKABLE static bool existsDir(const QString& dirName);
    // Whether a file or a directory of that name exists.
    Q_INVOKABLE static bool fileExists(const QString& fileName);
    Q_INVOKABLE static bool dirExists(const QString& dirName);

    // 192.168.1.5 and 192.168.001.005 into each other.
    Q_INVOKABLE static QString maskConvertFromIPAddress(const QString& address);
    Q_INVOKABLE static QString ipAddressConvertFromMask(const QString& address);

    // Halves away from zero.
    Q_INVOKABLE static double round(double dbVal, int nPlaces = 0);
    // To the open race's penalty precision; unchanged without a race.
    Q_INVOKABLE static double roundPenalty(double penalty);
    // The time precision code of the open race's penalty precision; 0
    // without a race.
    Q_INVOKABLE static uint getPenaltyPrecision();
    // Seconds to the nearest tick; 0 for an absent value.
    static qint64 secondsToTicks(const boost::optional<double>& seconds);
    static qint64 absSecondsToTicks(const boost::optional<double>& seconds);
    // Absolute difference within the double epsilon, not scaled.
    static bool isEqualDouble(double a, double b);
    static bool isEqualOptionalDouble(const boost::optional<double>& a, const boost::optional<double>& b);
    // The logical channel of an 8-bit channel number read from a serial line.
    static int logicalChannelFromSerial(int code);

    // Sleeps mSec and then serves the calling thread's events; with every,
    // does so in steps of every milliseconds.
    Q_INVOKABLE static void processEvents(ulong mSec = 50, ulong every = 0);

    // Raises a message on the information bar (the core context's message
    // sink), from any thread; dropped while there is none.
    Q_INVOKABLE static void showInfoMessage(const QString& text, int time = 3000,
                                            const QString& color = QStringLiteral("#007743"));
    Q_INVOKABLE static void bibNumberNotFound(uint bibNumber);

    // Fits a field into width printer columns: a cut word ends in '.', the
    // rest is padded with blanks. Returns the columns the source takes.
    static int fitTextToColumns(const QString& text, QString& out, int width, bool isForerunner);

    // Whether the caller runs on the main thread, the one of the
    // application and of the user interface.
    static bool isMainThread();
    // False for a null or undefined value only.
    static bool isJsonValueValid(const QJsonValue& value);
    // A key read from a record as the race files keep keys: a UUID with or
    // without braces, in any case, becomes its 36 lower-case characters;
    // any other text the nil UUID; no key (absent or null) a new UUID.
    static QString normalisedKey(const QJsonValue& value);
    // Logs the main window's item that has the focus and its parents, by
    // object name and id.
    static void printActiveFocusItem();
};

} // namespace Kx::Qiv3::UI
