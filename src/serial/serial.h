#pragma once

#include "core/entities/entityptr.h"
#include "core/serialenum.h"
#include "events/guardedvalue.h"
#include "events/raceproperty.h"
#include "events/result.h"
#include "events/serialoutput.h"
#include "serial/channelcodes.h"
#include "serial/serialinputqueues.h"

#include <QByteArray>
#include <QFutureSynchronizer>
#include <QHostAddress>
#include <QMutex>
#include <QPointer>
#include <QSharedPointer>
#include <QSettings>
#include <QSharedPointer>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <deque>
#include <functional>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class Modem;
class RaceState;
class RunningRace;
class SocketClients;

// The device's serial lines, standing here on one TCP server: whatever a
// client of it sends is input of line A, whatever is written to line A goes
// to every client. Published as "serial".
class Serial : public SerialOutput
{
    Q_OBJECT

    // ---- Line settings and switches (serial.cpp) ----

    // What the online and offline output of the open race sends; race
    // settings.
    KX_RACE_PLAIN_PROPERTY(bool, isTimeOnline, setIsTimeOnline, true)
    KX_RACE_PLAIN_PROPERTY(bool, isTotalTimeOnline, setIsTotalTimeOnline, true)
    KX_RACE_PLAIN_PROPERTY(bool, isRunTimeOnline, setIsRunTimeOnline, true)
    KX_RACE_PLAIN_PROPERTY(bool, isLapTimeOnline, setIsLapTimeOnline, false)
    KX_RACE_PLAIN_PROPERTY(bool, isSkippedOnline, setIsSkippedOnline, false)
    KX_RACE_PLAIN_PROPERTY(bool, isSpeedOnline, setIsSpeedOnline, false)
    KX_RACE_PLAIN_PROPERTY(bool, isTimeOffline, setIsTimeOffline, true)
    KX_RACE_PLAIN_PROPERTY(bool, isTotalTimeOffline, setIsTotalTimeOffline, true)
    KX_RACE_PLAIN_PROPERTY(bool, isRunTimeOffline, setIsRunTimeOffline, true)
    KX_RACE_PLAIN_PROPERTY(bool, isLapTimeOffline, setIsLapTimeOffline, false)
    KX_RACE_PLAIN_PROPERTY(bool, isNpNaSqOffline, setIsNpNaSqOffline, true)
    KX_RACE_PLAIN_PROPERTY(bool, isSkippedOffline, setIsSkippedOffline, false)
    KX_RACE_PLAIN_PROPERTY(bool, isSpeedOffline, setIsSpeedOffline, false)
    // The number the next record of the device's own protocols carries;
    // stored with the race.
    Q_PROPERTY(uint serialCounter READ serialCounter WRITE setSerialCounter)
    Q_PROPERTY(QVariant runOffline READ runOfflineValue WRITE setRunOfflineValue NOTIFY runOfflineChanged)
    Q_PROPERTY(QVariant groupOffline READ groupOfflineValue WRITE setGroupOfflineValue NOTIFY groupOfflineChanged)
    Q_PROPERTY(bool downloadInProgress READ downloadInProgress WRITE setDownloadInProgress NOTIFY
                   downloadInProgressChanged)
    Q_PROPERTY(bool isModemHuaweiEnabled READ isModemHuaweiEnabled NOTIFY isModemHuaweiEnabledChanged)
    Q_PROPERTY(SerialEnum::ProtocolType outputProtocol READ outputProtocol WRITE setOutputProtocol NOTIFY
                   outputProtocolChanged)

public:
    explicit Serial(QObject* parent = nullptr);
    ~Serial() override;

    // Builds the channel codes, gives lines 1 to 5 their defaults, reads the
    // output protocol and starts listening; once, after the application's
    // settings are loaded.
    void init();

    // The open race whose outputs these are; null detaches it. Resets the
    // record number, the switches and filters to their defaults: the race
    // loads its own afterwards.
    void setRunningRace(RunningRace* race) override;
    RunningRace* runningRace() const;

    // Writes one record with the record number as one step: write gets the
    // number the record carries, then the number advances, wrapped to 0
    // beyond 999999. With startFrom the number is first set to it (the
    // stopwatch's sequence, a PC-online row). Records written this way
    // leave in the order of their numbers.
    void writeNumberedRecord(const boost::optional<uint>& startFrom, const std::function<void(uint number)>& write);
    uint serialCounter() const;
    void setSerialCounter(uint counter);
    static constexpr uint MaxSerialCounter = 999999;

    boost::optional<uint> runOffline() const override { return m_runOffline.get(); }
    void setRunOffline(const boost::optional<uint>& run) override;
    boost::optional<uint> groupOffline() const override { return m_groupOffline.get(); }
    void setGroupOffline(const boost::optional<uint>& group) override;
    // The filters as the user interface edits them: null or an empty text
    // is none.
    QVariant runOfflineValue() const;
    void setRunOfflineValue(const QVariant& value);
    QVariant groupOfflineValue() const;
    void setGroupOfflineValue(const QVariant& value);

    bool downloadInProgress() const { return m_downloadInProgress.load(); }
    void setDownloadInProgress(bool inProgress);
    bool isModemHuaweiEnabled() const { return false; }

    SerialEnum::ProtocolType outputProtocol() const { return m_outputProtocol.load(); }
    void setOutputProtocol(SerialEnum::ProtocolType protocol);
    Q_INVOKABLE QString getOutputProtocolName() const;
    static QString outputProtocolName(int protocol);
    static bool isAlgeProtocol(int protocol);

    // The settings of each line; a line without an entry reads false or 0.
    PortTables portTables() const override { return m_portTables.get(); }
    void setPortTables(const PortTables& tables) override { m_portTables.set(tables); }
    Q_INVOKABLE bool getPcOnlineOn(SerialEnum::SerialType line) const;
    Q_INVOKABLE void setPcOnlineOn(SerialEnum::SerialType line, bool value);
    Q_INVOKABLE bool getPcOfflineOn(SerialEnum::SerialType line) const;
    Q_INVOKABLE void setPcOfflineOn(SerialEnum::SerialType line, bool value);
    Q_INVOKABLE SerialEnum::SerialDataType getSerialDataType(SerialEnum::SerialType line) const;
    Q_INVOKABLE void setSerialDataType(SerialEnum::SerialType line, SerialEnum::SerialDataType value);
    Q_INVOKABLE SerialEnum::SerialTickType getSerialTickType(SerialEnum::SerialType line) const;
    Q_INVOKABLE void setSerialTickType(SerialEnum::SerialType line, SerialEnum::SerialTickType value);
    Q_INVOKABLE SerialEnum::SerialSpeedType getSerialSpeed(SerialEnum::SerialType line) const;
    Q_INVOKABLE void setSerialSpeed(SerialEnum::SerialType line, SerialEnum::SerialSpeedType value) override;
    void setIsSkippedSent(bool offline, bool online) override
    {
        setIsSkippedOffline(offline);
        setIsSkippedOnline(online);
    }
    void setIsSpeedSent(bool offline, bool online) override
    {
        setIsSpeedOffline(offline);
        setIsSpeedOnline(online);
    }
    // False when line A or B shows tenths ticks at 9600 baud or less.
    Q_INVOKABLE bool checkSerialSpeedMoreThan9600() const;

    // The line's bit in a channel mask.
    static uint channelMaskOf(int line);
    // The mask of the lines whose online (offline) output is on.
    uint getOnlineMask() const override;
    uint getOfflineMask() const;
    // A period below 100 ms becomes 0 (false); 1000 ms or more SER_TICK_SEC,
    // otherwise SER_TICK_DEC.
    static bool tickTypeForPeriod(qint64* period);

    // ---- What the pages offer (serialpageitems.cpp) ----

    // The items of the devices setup page, line by line, each a record
    // {id, title, group, type, value} with listModel for a choice and min
    // and max for a number; tickDelay is the running board's, which every
    // line's "Tick delay" item shows.
    Q_INVOKABLE QVariantList devicesSetupItems(qlonglong tickDelay) const;
    // Writes one item of that page to its line; false for an unknown item,
    // a value outside its choices, and the tick delay, which is the
    // board's.
    Q_INVOKABLE bool setDevicesSetupItem(const QString& id, const QVariant& value);
    Q_INVOKABLE static bool isTickDelayItem(const QString& id);
    static constexpr int MaxTickDelayMs = 1000;
    // The protocols the protocol page offers, in its order; the rowing
    // configurations of the swimming program add the finish camera's.
    // swimmingConfiguration is -1 outside the swimming program.
    Q_INVOKABLE static QVariantList offeredProtocols(int swimmingConfiguration);
    // A protocol the lines can send; false leaves the protocol as it is.
    Q_INVOKABLE bool chooseOutputProtocol(int protocol);

    // ---- Channel codes (channelcodes.cpp) ----

    const ChannelCodes& channelCodes() const { return m_channelCodes; }

    // ---- Server and line input (serialserver.cpp) ----

    // Where the server listens from the next init on: loopback and 21968
    // unless the program's settings say otherwise.
    static constexpr quint16 DefaultPort = 21968;
    struct ServerAddress
    {
        QHostAddress address{QHostAddress::LocalHost};
        quint16 port = DefaultPort;
    };
    static void setServerAddress(const ServerAddress& address);
    static ServerAddress serverAddress();
    // The clients served now (on the server's thread).
    int clientCount() const;
    // A further client is refused; a client that leaves this many bytes of
    // output unread is dropped (an offline download of a large race may
    // send megabytes at once).
    static constexpr int MaxClients = 16;
    static constexpr qint64 MaxUnsentBytes = 4 * 1024 * 1024;

    // Feeds a text file to the virtual line 7.
    Q_INVOKABLE bool readTextFile(const QString& fileName);
    // The input of every line and the list that wakes the input worker.
    SerialInputQueues& inputQueues() { return m_inputQueues; }
    bool putInput(int line, const char* bytes, int count);
    // A record received as a text message goes to the head of line 7 with
    // a mark the input worker takes before its bytes: the record is stored
    // as an event of the text-message channel, so that it is never texted
    // on again, and the boards show it as a stop when forceDisplay is set.
    struct ReceivedTextRecord
    {
        int length = 0;
        uint physicalChannel = 0;
        bool forceDisplay = false;
    };
    bool putTextMessageRecord(const QByteArray& record, bool forceDisplay);
    // The mark of the record at the head of line 7, taken; none when the
    // bytes there came from a text file.
    boost::optional<ReceivedTextRecord> takeTextMessageRecord();
    bool ungetInput(int line, char byte);
    bool restoreInput(int line, const QByteArray& source, int count);
    bool takeInput(int line, char* byte);
    bool isInputEmpty(int line) const;
    void clearInput(int line);

    // The phone-app link's frames, once it has recognised its protocol on
    // the socket; from then on line A no longer uses the socket.
    void writeSocketData(const QByteArray& data) override;
    bool isPhoneAppActive() const { return m_phoneAppActive.load(); }
    void setPhoneAppActive() override { m_phoneAppActive.store(true); }
    bool isClientConnected() const override { return m_clientConnected.load(); }

    // ---- Send path (serialsend.cpp) ----

    // printf rules; to the line of the target, or to the lines of a mask.
    void serial_out(const SerialChannel& target, const char* format, ...);
    void serial_out(uint mask, int dataType, const char* format, ...);
    // The one place where output leaves the program: only line A reaches
    // the clients, and nothing once the phone-app link has the socket.
    void serialOutText(uint mask, int dataType, const QString& text) override;
    void serialOutBytes(uint mask, const QByteArray& bytes);

    // ---- Event output (serialeventoutput.cpp) ----

    void serialOutEvent(bool online, bool immediate, const Entities::EntityPtr<Entities::Event>& event, char kind,
                        bool resendAll) override;
    void serialOutEventAsync(const Entities::EntityPtr<Entities::Event>& event, char kind) override;
    // Sends the event's own record; the bib and the group or lane the
    // records that follow it carry.
    void serialOutEventAsync(const Entities::EntityPtr<Entities::Event>& event, char kind, uint& bibNumber,
                             boost::optional<uint>& groupOrLane);
    // Formats one record in the output protocol and writes it to the lines
    // of the mask.
    void formatEventLine(uint mask, qint64 ticks, double value, uint bibNumber,
                         const boost::optional<uint>& groupOrLane, uint run, uint codeIndex, uint logicalChannel,
                         char kind, const boost::optional<qint64>& aux, uint rank,
                         const QString& text = QString()) override;
    // A reply to a serial request, to the requesting line only; it carries
    // the request's number, never the record number.
    void formatRequestLine(char lineLetter, uint requestNumber, const SerialChannel& target, qint64 ticks,
                           double value, uint bibNumber, const boost::optional<uint>& groupOrLane, uint run,
                           uint codeIndex, uint logicalChannel, char kind, char continuation, uint number,
                           const boost::optional<qint64>& aux, uint rank, const QString& text = QString());
    // What the event records and the requested records carry alike: the
    // bib of an event, its result, its rank in the live ranking and the
    // weather values its finish holds (kinds '6', '7', '8', 'W', 'w').
    uint bibOf(const RunningRace& race, const Entities::Event& event) const;
    // The net-time modes of the events model: the run alone, or with the
    // earlier runs added.
    static constexpr int RunAlone = 0;
    static constexpr int WithEarlierRuns = 1;
    static bool takesGundersenReference(const RunningRace& race);
    static Result resultOf(const RunningRace& race, EventsListModelEx& events, const Entities::EntityPtr<Entities::Event>& event, int mode,
                           bool useGundersenReference);
    // The rank in the live ranking, or within the group the ranking page
    // filters on (when it filters on one group).
    enum RankScope { WholeRanking, WithinGroupFilter };
    uint rankOf(const RunningRace& race, uint bibNumber, uint run, uint logicalChannel,
                RankScope scope = WholeRanking) const;
    static boost::optional<double> weatherValueOf(const Entities::Event& event, char kind);
    // The show-jumping values of the bib's round in the run, each with its
    // kind, in the order they are sent; of the stop given, or of the bib's
    // latest stop. A phase event has the phase's kinds.
    struct ShowJumpingValue
    {
        char kind = 0;
        qint64 ticks = 0;
    };
    static QVector<ShowJumpingValue> showJumpingValuesOf(const RunningRace& race, uint bibNumber, uint run,
                                                         const Entities::EntityPtr<Entities::Event>& stop, bool phase);
    // The output switch: while off, no event record is sent. A worker
    // turns it off around a reprint and back to what it was.
    bool isOutputEnabled() const override { return m_isOutputEnabled.load(); }
    void setIsOutputEnabled(bool enabled) override { m_isOutputEnabled.store(enabled); }

    // ---- Resend (eventresend.cpp) ----

    // Resends the last count events (0: all) on the global thread pool,
    // then shows "DONE!".
    Q_INVOKABLE void sendLastEvents(int count);
    // The same for those of the last count events whose time lies within
    // the window, the limits included; nothing without both limits.
    Q_INVOKABLE void sendLastEventsWithTimeLimits(int count, const QString& fromTime, const QString& fromDate,
                                                  const QString& toTime, const QString& toDate);
    // Waits for the tasks on the thread pool that send on these lines.
    void waitForTasks();

    // ---- Offline download (offlinedownload.cpp) ----

    // Sends the stored events and results the offline switches select on
    // the lines with offline output, run by run, on the global thread pool;
    // clearing downloadInProgress ends it at the next event.
    Q_INVOKABLE void sendOfflineData();

    // ---- Tick records and the bib command (tickrecords.cpp) ----

    // Sends the bib command with only the bib to the modem outputs, after
    // handing it to the Bluetooth devices when the Bluetooth line works as
    // a modem output; the bibs are also kept, oldest first.
    Q_INVOKABLE void sendSetBibNumber(uint bibNumber) override;
    // The bib command to the lines 1 to 3 that work as modem outputs;
    // nothing without a bib. logicalChannel 65531 is none.
    void sendBibCommand(const boost::optional<quint8>& firstOption, const boost::optional<quint8>& secondOption,
                        uint logicalChannel, const boost::optional<uint>& bibNumber,
                        const boost::optional<quint16>& lastValue);
    // The latest bibs sent, oldest first.
    QVector<uint> sentBibNumbers() const;
    // The Bluetooth line's send of a finished device frame, to a device type
    // or an address. The desktop has no Bluetooth transport: the frame is
    // dropped.
    void sendBluetoothData(const QByteArray& data, const QString& deviceType, const QString& address);
    // Sends the tick records of the previous device generation on the
    // lines with tick output: firstText is the status letter, secondText
    // "p" or "P" adds the extra records, trackLetter is the dual programs'
    // day letter, mode 1 forces the records, group asks for the short bib.
    // The records are also kept, oldest first.
    struct RecordOutput
    {
        OutputRecord record;
        QString firstText;
        QString secondText;
        char trackLetter = 0;
        int mode = 0;
        bool group = false;
    };
    void serialOutRecord(const OutputRecord& record, const QString& firstText, const QString& secondText,
                         char trackLetter, int mode, bool group) override;
    QVector<RecordOutput> sentRecords() const;

    // ---- Running-time outputs (runningtimeoutputs.cpp) ----

    // Output 1 or 2; an empty record for any other.
    RunningTimeOutput runningOutput(int line) const;
    void setRunningOutput(int line, const RunningTimeOutput& output);
    bool editRunningOutput(int line, const std::function<bool(RunningTimeOutput&)>& edit) override;
    // Fills nothing: the input worker has filled the record. False when the
    // record cannot run (no or a reserved bib, an id other than 1 and 2, a
    // period below 100 ms).
    bool startRunningTimeOutput(int serRunning);
    // Output 1 or 2 idle, without period, and its cyclic task stopped.
    void resetRunningTimeOutput(int serRunning);
    void scheduleRunningTimeOutput(int serRunning);
    void restartRunningOutput(int line) override { scheduleRunningTimeOutput(line); }
    void updateDynamicOutput(int viaSignal, uint bibNumber, uint logicalChannel, uint run, char kind,
                             const boost::optional<qint64>& ticks = boost::none) override;
    // Writes the output's record to its target line and advances its state.
    void formatRunningRecord(int serRunning);

    int runningTimeState() const override { return m_runningTimeState.load(); }
    void setRunningTimeState(int state) override { m_runningTimeState.store(state); }
    // Nothing for an output outside 1 to 5.
    uint outputAssignment(int output) const override;
    void setOutputAssignment(int output, uint assignment) override;

signals:
    void newText(QString text);
    // A bib for the Bluetooth devices to set on theirs.
    void bluetoothBibNumber(uint bibNumber);
    void openWaitPlease(QString text);
    void openWaitPlease();
    void closeWaitPlease();
    void showTitleFormMessage(QString message);
    void showSubTitleFormMessage(QString message);
    void downloadInProgressChanged();
    void isModemHuaweiEnabledChanged();
    void runOfflineChanged();
    void groupOfflineChanged();
    void outputProtocolChanged();
    void sendSocketData(QByteArray sendData);

public slots:
    void onRaceIsClosed() {}
    void onRaceIsOpen() {}
    void onSerialOutDynamicAsync(int serRunning) { formatRunningRecord(serRunning); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    // serial.cpp
    void applyLineDefaults();
    void resetRaceState();
    QPointer<QObject> m_runningRace;
    // The attached race, for threads that hold the open race and must tell
    // whether it is this one; never followed.
    std::atomic<const QObject*> m_attachedRace{nullptr};
    mutable QMutex m_counterMutex;
    uint m_serialCounter = 0;
    GuardedValue<boost::optional<uint>> m_runOffline;
    GuardedValue<boost::optional<uint>> m_groupOffline;
    // Written by the user interface only, so a read-modify-write of one
    // entry needs no lock of its own.
    GuardedValue<PortTables> m_portTables;
    std::atomic<SerialEnum::ProtocolType> m_outputProtocol{SerialEnum::CORVANTIS_QIV2_PROTOCOL};
    std::atomic<bool> m_downloadInProgress{false};
    // Set from the key that starts an offline download to the end of its
    // task, whatever the user does meanwhile.
    std::atomic<bool> m_offlineDownloadRunning{false};
    std::atomic<int> m_runningTimeState{0};
    std::array<std::atomic<uint>, LastOutput - FirstOutput + 1> m_outputAssignments{};

    // channelcodes.cpp
    ChannelCodes m_channelCodes;

    // serialserver.cpp
    void listenOnServerAddress();
    SocketClients* socketClients();
    void onClientConnectedChanged(bool isConnected);
    void receiveSocketData(const QByteArray& data);
    // Pauses or resumes reading the clients as line A's queue stands now.
    void applyInputFlowControl();
    SerialInputQueues m_inputQueues;
    // The marks of the text-message records on line 7, in the order of
    // their bytes there.
    QMutex m_textRecordsMutex;
    std::deque<ReceivedTextRecord> m_textRecords;
    SocketClients* m_clients = nullptr;
    std::atomic<bool> m_clientConnected{false};
    std::atomic<bool> m_phoneAppActive{false};

    // serialeventoutput.cpp
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    // A logical channel with a record of its own beside the stop.
    static constexpr uint CodeF1 = 0xFFF1;
    static bool hasOwnRecord(uint logicalChannel);
    // The race the records are for: the attached one, else the open race
    // whose lines these are; kept alive while a record is made.
    struct RaceInUse
    {
        QSharedPointer<RaceState> kept;
        const RunningRace* race = nullptr;
    };
    RaceInUse raceInUse() const;
    // The fields every result record of one handled event shares.
    struct RecordLine
    {
        uint mask = 0;
        uint bibNumber = 0;
        boost::optional<uint> groupOrLane;
        uint run = 0;
        uint codeIndex = 0;
        uint logicalChannel = 0;
        boost::optional<qint64> aux;
        uint rank = 0;
    };
    bool isReportedEvent(const RunningRace& race, const Entities::Event& event) const;
    boost::optional<uint> groupOrLaneOf(const RunningRace& race, const Entities::Event& event, uint bibNumber) const;
    void sendOwnRecord(const RunningRace& race, const EventPtr& event, char kind, uint bibNumber,
                       const boost::optional<uint>& groupOrLane);
    void sendInfoRecord(const RunningRace& race, const EventPtr& event, uint bibNumber,
                        const boost::optional<uint>& groupOrLane);
    void queueTextMessage(const RunningRace& race, const Entities::Event& event, char kind, uint bibNumber);
    void startGroupStartTask(const EventPtr& start, char kind, const boost::optional<uint>& groupOrLane);
    void sendGroupStart(const EventPtr& start, char kind, const boost::optional<uint>& groupOrLane);
    // The group-start tasks read the race: it is not changed under them.
    void waitForGroupStartTasks();
    void sendTicksAuxRecord(const RunningRace& race, uint mask, const EventPtr& event, uint bibNumber,
                            const boost::optional<uint>& groupOrLane);
    void sendPcOnlineRunTime(uint mask, const EventPtr& event, uint bibNumber, const boost::optional<uint>& groupOrLane);
    std::atomic<bool> m_isOutputEnabled{true};
    // Serialises the group-start task.
    QMutex m_eventOutputMutex;
    // The tasks still running on the thread pool (group starts, resends);
    // waited for when the lines go.
    QMutex m_groupStartTasksMutex;
    QFutureSynchronizer<void> m_groupStartTasks;
    // Set while the lines let go of a race: the walks end at their next
    // event instead of going through the whole list.
    std::atomic<bool> m_stopTasks{false};

    // serialresultrecords.cpp
    bool sendsResultRecords(const RunningRace& race, const Entities::Event& event, char kind) const;
    bool isResendMode(const Entities::Event& event, char kind, bool resendAll, uint bibNumber) const;
    QVector<EventPtr> eventsToResend(const RunningRace& race, const EventPtr& start, uint bibNumber) const;
    void sendResultRecords(const RunningRace& race, uint mask, const EventPtr& event, char kind, bool resendAll,
                           uint bibNumber, const boost::optional<uint>& groupOrLane);
    void sendResultsOf(const RunningRace& race, uint mask, const EventPtr& event,
                       const boost::optional<uint>& groupOrLane);
    void sendResultRecord(const RecordLine& line, char kind, qint64 ticks, double value = 0.0);
    void sendSpeedRecords(const RecordLine& line, const Result& result);
    void sendWeatherRecords(const RunningRace& race, const RecordLine& line, const Entities::Event& event);
    void sendShowJumpingResult(const RunningRace& race, uint mask, const EventPtr& event);
    void sendShowJumpingRun(const RunningRace& race, uint mask, const EventPtr& event, uint run);

    // eventresend.cpp
    void startTask(const std::function<void()>& work);
    void showDone();
    void walkLastEvents(int count, const std::function<void(const EventPtr&)>& visit) const;

    // offlinedownload.cpp: each step answers false when the user quit.
    void runOfflineDownload();
    bool runDownloadSteps(const RunningRace& race, const boost::optional<uint>& run,
                          const boost::optional<uint>& group);
    bool downloadTimes(const boost::optional<uint>& run, const boost::optional<uint>& group, qint64 requireMask,
                       qint64 excludeMask);
    bool downloadResults(const boost::optional<uint>& run, const boost::optional<uint>& group, char kind);
    bool downloadShowJumping(const boost::optional<uint>& run);
    bool isDownloadGoingOn() const;
    void downloadGroupStart(const RunningRace& race, const Entities::Event& start, char kind);
    void downloadResultRecords(const RunningRace& race, EventsListModelEx& events, const EventPtr& event,
                               const boost::optional<uint>& run, const boost::optional<uint>& group, char kind);
    void downloadSpeedRecords(const RecordLine& line, const Result& result);
    void showDownloadProgress();
    // The records of the download so far, for its progress line.
    std::atomic<uint> m_downloadRecords{0};

    // tickrecords.cpp
    // What one call of serialOutRecord asks beside the record and status.
    struct TickCall
    {
        QString secondText;
        char trackLetter = 0;
        bool group = false;
    };
    // Each answers whether lines were chosen for tick records (the timing
    // equipment's tick lines always are; its result line ends the call).
    bool sendTickRecords(const RaceState& race, const OutputRecord& record, QByteArray status, bool forced,
                         const TickCall& call);
    bool sendAlgeTicks(const OutputRecord& record, const QByteArray& status, uint precision);
    // The stopwatch's net time from its last start to its last event, when
    // that is a stop and the running board stops at the first arrival. The
    // events come with the record when the caller gives them; only then is
    // the worker's clock not read.
    static boost::optional<qint64> firstArrivalResult(const RaceState& race, const OutputRecord& record);

    // serialeventformat.cpp
    struct FormattedFields;
    // Whether the stopwatch keeps the athletes' bibs in the events' second
    // aux value.
    static bool handlesStopwatchBibs(const RunningRace& race);
    // The lane (1 to 10) of the run's heat that holds the bib, and whether
    // the swimmer is marked present there.
    static boost::optional<uint> laneOfBib(const RunningRace& race, uint run, uint bibNumber,
                                           bool* isPresent = nullptr);
    // The common rules of every record; none when the record is not sent.
    boost::optional<FormattedFields> settleFields(const RunningRace& race, qint64 ticks, double value, uint bibNumber,
                                                  const boost::optional<uint>& groupOrLane, uint run, uint codeIndex,
                                                  uint logicalChannel, char kind, const QString& text) const;
    boost::optional<uint> maskWithoutModemLine(const RunningRace& race, uint mask) const;
    void formatNumberedRecord(const boost::optional<uint>& startFrom, uint mask, qint64 ticks, double value,
                              uint bibNumber, const boost::optional<uint>& groupOrLane, uint run, uint codeIndex,
                              uint logicalChannel, char kind, const boost::optional<qint64>& aux, uint rank,
                              const QString& text);
    // The timing equipment's records and the radio modem's record.
    boost::optional<QByteArray> algeFamilyRecord(const FormattedFields& settled, uint rank) const;
    void writeAlgeFamilyRecord(uint mask, const FormattedFields& settled, uint rank);
    void writeAlgeFamilyRequestRecord(const SerialChannel& target, const FormattedFields& settled, uint rank);
    // False when the event's channel has no record in the radio protocol:
    // then no line gets one.
    bool writeRadioModemRecord(const RunningRace& race, FormattedFields& settled);
    // The channel code the radio modem's own events carry.
    static constexpr int RadioModemCodeIndex = 216;

protected:
    // Where every event record leaves: to the lines of the mask.
    virtual void sendEventRecord(uint mask, const QByteArray& record);

private:

    // The latest records and bibs sent, kept for the tests of their
    // senders.
    mutable QMutex m_keptMutex;
    QVector<uint> m_sentBibNumbers;
    static constexpr int RecordsKept = 4096;
    QVector<RecordOutput> m_sentRecords;

    // runningtimeoutputs.cpp: record 0 carries the tick output's data.
    QSharedPointer<RaceState> attachedRace() const;
    void findKeyedEvents(RunningTimeOutput& output) const;
    void armRunningOutput(int serRunning, int entry, qint64 startTicks, qint64 periodMs, uint mode,
                          qint64 toleranceTicks);
    void stopRunningOutput(int entry);
    void sendRunningRecord(const RunningTimeOutput& output, qint64 ticks, char status, const RaceState* race);
    mutable std::array<QMutex, RunningOutputLines + 1> m_runningOutputMutexes;
    std::array<RunningTimeOutput, RunningOutputLines + 1> m_runningOutputs;
    // One formatter at a time per output, so that its records leave in the
    // order of their times.
    std::array<QMutex, RunningOutputLines + 1> m_runningSendMutexes;
    // Stopping an output's cyclic event and arming its next one are one
    // step: two at once would leave an event armed that nothing stops.
    std::array<QMutex, RunningOutputLines + 1> m_runningArmMutexes;
};

} // namespace Kx::Qiv3::UI
