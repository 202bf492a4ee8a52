#pragma once

#include "core/entities/entityptr.h"
#include "core/serialenum.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTcpServer>

#include <boost/optional.hpp>

#include <functional>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class RunningRace;

// The serial lines as the race, the event handler and the timing programs
// send on them: the event records, the bib records and the running-time
// outputs 1 and 2. The serial subsystem implements it as the TCP server
// that stands for the lines; the application owns it and hands it to the
// race.
class SerialOutput : public QTcpServer
{
    Q_OBJECT

public:
    explicit SerialOutput(QObject* parent = nullptr) : QTcpServer(parent) {}

    // The open race whose outputs these are; null detaches it.
    virtual void setRunningRace(RunningRace* race) = 0;

    // The run and the group the offline output sends; none: every one.
    virtual boost::optional<uint> runOffline() const = 0;
    virtual void setRunOffline(const boost::optional<uint>& run) = 0;
    virtual boost::optional<uint> groupOffline() const = 0;
    virtual void setGroupOffline(const boost::optional<uint>& group) = 0;

    // The settings of each line, by SerialEnum::SerialType; a line without
    // an entry has its output off and the first value of each option.
    struct PortTables
    {
        QMap<int, bool> pcOnlineOn;
        QMap<int, bool> pcOfflineOn;
        QMap<int, int> dataType;
        QMap<int, int> tickType;
        QMap<int, int> speed;
    };
    virtual PortTables portTables() const = 0;
    virtual void setPortTables(const PortTables& tables) = 0;

    // Reports a stored, corrected, annulled or skipped event with the kind
    // letter that fits it: on the lines with online output (offline: those
    // with offline output), its own record first when immediate, then the
    // result records that follow from it; resendAll sends, for a start, the
    // results of every later event of the bib again.
    virtual void serialOutEvent(bool online, bool immediate, const Entities::EntityPtr<Entities::Event>& event,
                                char kind, bool resendAll) = 0;
    // The mask of the lines whose online output is on.
    virtual uint getOnlineMask() const = 0;
    // Formats one record of the output protocol (a time that is no stored
    // event, such as a stopwatch's split) and writes it to the lines of the
    // mask.
    virtual void formatEventLine(uint mask, qint64 ticks, double value, uint bibNumber,
                                 const boost::optional<uint>& groupOrLane, uint run, uint codeIndex,
                                 uint logicalChannel, char kind, const boost::optional<qint64>& aux, uint rank,
                                 const QString& text = QString()) = 0;
    // Sends only the event's own record.
    virtual void serialOutEventAsync(const Entities::EntityPtr<Entities::Event>& event, char kind) = 0;
    // The output switch: while off, no event record is sent.
    virtual bool isOutputEnabled() const = 0;
    virtual void setIsOutputEnabled(bool enabled) = 0;
    // Sends the bib-number record to the lines (and the radio device's
    // set-bib command).
    virtual void sendSetBibNumber(uint bibNumber) = 0;
    // The baud rate of a line.
    virtual void setSerialSpeed(SerialEnum::SerialType line, SerialEnum::SerialSpeedType value) = 0;
    // Whether the offline and the online outputs send the skipped athletes'
    // records, and the speed records.
    virtual void setIsSkippedSent(bool offline, bool online) = 0;
    virtual void setIsSpeedSent(bool offline, bool online) = 0;

    // A line as a running-time output names its target: the key of its
    // input queue and its SerialEnum::SerialType.
    struct SerialChannel
    {
        int id = 0;
        int type = 10; // SerialEnum::SER_NONE
    };
    // One running-time output (1 or 2), or in record 0 the data of the tick
    // output. The first key (bib, logicalChannel, run) names the start
    // event, the second (finishBib, finishRun, finishLogicalChannel) the
    // finish event; a logical channel of 65531 matches any channel. State:
    // 0 idle, 1 not started yet, 2 running, 3 running with its first record
    // not sent, 4 finished with the final time to send, 5 final time sent,
    // 6 zero time sent while waiting for the start.
    struct RunningTimeOutput
    {
        boost::optional<qint64> tickTime;
        boost::optional<qint64> offset;
        boost::optional<qint64> startTime;
        boost::optional<qint64> finishTime;
        boost::optional<uint> shownNumber;
        // Milliseconds between two records.
        boost::optional<qint64> period;
        boost::optional<uint> bib;
        boost::optional<uint> finishBib;
        // Tick output: values in seconds, and a time in ticks.
        boost::optional<double> value1;
        boost::optional<double> value2;
        boost::optional<double> value3;
        boost::optional<qint64> value4;
        int state = 0;
        boost::optional<uint> logicalChannel;
        boost::optional<uint> run;
        boost::optional<uint> extraNumber;
        boost::optional<uint> finishRun;
        boost::optional<uint> finishLogicalChannel;
        boost::optional<int> id;
        bool running = false;
        boost::optional<char> letter;
        SerialChannel target;
    };
    static constexpr int RunningOutputLines = 2;
    // Changes the record of output 1 or 2 as one step under the record's
    // lock; the edit answers whether it changed anything. False for any
    // other output.
    virtual bool editRunningOutput(int line, const std::function<bool(RunningTimeOutput&)>& edit) = 0;
    // Schedules the records of the output again, aligned on its start.
    virtual void restartRunningOutput(int line) = 0;
    // Keeps both running outputs in step with a new, annulled or changed
    // event of that bib, channel and run; kind is the letter of its record.
    virtual void updateDynamicOutput(int viaSignal, uint bibNumber, uint logicalChannel, uint run, char kind,
                                     const boost::optional<qint64>& ticks = boost::none) = 0;

    // A record in the previous device generation's format, as the boards
    // fill it for the lines: an absent field is not sent.
    struct OutputRecord
    {
        static constexpr uint DefaultFormat = 0x2001;
        boost::optional<qint64> time;
        boost::optional<uint> bibNumber;
        boost::optional<uint> run;
        boost::optional<uint> logicalChannel;
        boost::optional<uint> lap;
        boost::optional<uint> rank;
        // Show jumping: the penalty, the penalty of the run's events and the
        // penalty for exceeding the maximum time.
        boost::optional<double> penalty;
        boost::optional<double> runPenalty;
        boost::optional<double> timePenalty;
        // Show jumping: a further time of the rider.
        boost::optional<qint64> furtherTime;
        uint format = DefaultFormat;
        // The simple stopwatch: the start its worker counts from and the
        // last event it took, when the caller has them at hand. Its worker
        // always gives them: it must not reach itself through its program.
        struct StopwatchEvents
        {
            Entities::EntityPtr<Entities::Event> start;
            Entities::EntityPtr<Entities::Event> lastAcquired;
        };
        boost::optional<StopwatchEvents> stopwatchEvents;
    };
    // Formats the record with its two letter texts and its track letter (0,
    // 'R' or 'B') and sends it on the active serial outputs; mode is 1 for
    // an athlete's time, 0 for the running time; group marks a group's
    // record.
    virtual void serialOutRecord(const OutputRecord& record, const QString& firstText, const QString& secondText,
                                 char trackLetter, int mode, bool group) = 0;

    // The state of the boards' running-time record on the lines: 2 while
    // it runs.
    static constexpr int RunningTimeSent = 2;
    virtual int runningTimeState() const = 0;
    virtual void setRunningTimeState(int state) = 0;
    // What serial output 1 to 5 is assigned to; 0: nothing, the output is
    // off.
    static constexpr int FirstOutput = 1;
    static constexpr int LastOutput = 5;
    virtual uint outputAssignment(int output) const = 0;
    virtual void setOutputAssignment(int output, uint assignment) = 0;
    bool hasAssignedOutput() const
    {
        for (int output = FirstOutput; output <= LastOutput; ++output) {
            if (outputAssignment(output) != 0)
                return true;
        }
        return false;
    }

    // --- The byte stream the phone-app link shares with line A ---
    // Bytes for the clients; dropped until the link has taken the socket.
    virtual void writeSocketData(const QByteArray& data) = 0;
    // The link has recognised its own protocol: from now on line A no
    // longer uses the socket.
    virtual void setPhoneAppActive() = 0;
    virtual bool isClientConnected() const = 0;

    // A text written as it is to the lines of the mask (the start light's
    // lamp command); lines without an output drop it.
    virtual void serialOutText(uint mask, int dataType, const QString& text)
    {
        Q_UNUSED(mask)
        Q_UNUSED(dataType)
        Q_UNUSED(text)
    }

signals:
    // The running output of that line is to be sent.
    void serialOutDynamicAsync(int line);
    // Every block of bytes received from a client, for the phone-app link.
    void receiveBTProtobufData(QByteArray data);
    // A client connected (true) or one left (false).
    void btAppConnectedChanged(bool isConnected);
};

} // namespace Kx::Qiv3::UI
