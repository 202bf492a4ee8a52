#pragma once

#include "core/entities/entityptr.h"
#include "events/guardedvalue.h"
#include "events/raceproperty.h"
#include "events/serialoutput.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

class RunningRace;

// The serial lines and their output protocols; published as "serial".
class Serial : public SerialOutput
{
    Q_OBJECT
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
    KX_RACE_PLAIN_PROPERTY(bool, isNpNaSqOffline, setIsNpNaSqOffline, false)
    KX_RACE_PLAIN_PROPERTY(bool, isSkippedOffline, setIsSkippedOffline, false)
    KX_RACE_PLAIN_PROPERTY(bool, isSpeedOffline, setIsSpeedOffline, false)
    // The number of the next output record.
    KX_RACE_PLAIN_PROPERTY(uint, serialCounter, setSerialCounter, 0)

public:
    explicit Serial(QObject* parent = nullptr);

    // The open race whose outputs these are; null detaches it.
    void setRunningRace(RunningRace* race) override;
    RunningRace* runningRace() const;

    void loadSettings();

    // The run and the group the offline output sends; none: every one.
    boost::optional<uint> runOffline() const override { return m_runOffline.get(); }
    void setRunOffline(const boost::optional<uint>& run) override { m_runOffline.set(run); }
    boost::optional<uint> groupOffline() const override { return m_groupOffline.get(); }
    void setGroupOffline(const boost::optional<uint>& group) override { m_groupOffline.set(group); }

    PortTables portTables() const override { return m_portTables.get(); }
    void setPortTables(const PortTables& tables) override { m_portTables.set(tables); }
    bool getPcOnlineOn(int port) const { return portTables().pcOnlineOn.value(port, false); }
    void setPcOnlineOn(int port, bool value);
    bool getPcOfflineOn(int port) const { return portTables().pcOfflineOn.value(port, false); }
    int getSerialDataType(int port) const { return portTables().dataType.value(port, 0); }
    int getSerialTickType(int port) const { return portTables().tickType.value(port, 0); }
    int getSerialSpeed(int port) const { return portTables().speed.value(port, 0); }

    // Sends the event's record of that kind on every line with online
    // output. So far the requests are kept.
    struct EventOutput
    {
        Entities::EntityPtr<Entities::Event> event;
        char kind = 0;
        bool first = true;
        bool second = true;
        bool last = false;
    };
    void serialOutEvent(bool first, bool second, const Entities::EntityPtr<Entities::Event>& event, char kind,
                        bool last) override;
    QVector<EventOutput> sentEvents() const;
    // The output switch: while off, no event record is sent. A worker
    // turns it off around a reprint and back to what it was.
    bool isOutputEnabled() const override { return m_isOutputEnabled.load(); }
    void setIsOutputEnabled(bool enabled) override { m_isOutputEnabled.store(enabled); }
    // Sends the bib-number record to the lines (and the radio device's
    // set-bib command). So far the bibs are kept, oldest first.
    void sendSetBibNumber(uint bibNumber) override;
    QVector<uint> sentBibNumbers() const;
    // The same output on the global thread pool. So far the requests are
    // kept, apart from those of serialOutEvent.
    void serialOutEventAsync(const Entities::EntityPtr<Entities::Event>& event, char kind) override;
    QVector<EventOutput> sentEventsAsync() const;

    // Sends a record of the previous device generation's format. So far the
    // records are kept, oldest first.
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

    // Line 1 or 2; an empty record for any other line.
    RunningOutput runningOutput(int line) const;
    void setRunningOutput(int line, const RunningOutput& output);
    // Changes the record of a line as one step under the lines' lock; the
    // edit answers whether it changed anything. False for any other line.
    bool editRunningOutput(int line, const std::function<bool(RunningOutput&)>& edit) override;
    // Starts the running output of a line again from its record. So far
    // the requests are kept, oldest first.
    void restartRunningOutput(int line) override;
    QVector<int> runningOutputRestarts() const;

    // Keeps both running outputs in step with a new, annulled or changed
    // event of that bib, channel and run; kind is the letter of its record.
    // So far the requests are kept, oldest first.
    struct DynamicOutputUpdate
    {
        int viaSignal = 0;
        uint bibNumber = 0;
        uint logicalChannel = 0;
        uint run = 0;
        char kind = 0;
        boost::optional<qint64> ticks;
    };
    void updateDynamicOutput(int viaSignal, uint bibNumber, uint logicalChannel, uint run, char kind,
                             const boost::optional<qint64>& ticks = boost::none) override;
    QVector<DynamicOutputUpdate> dynamicOutputUpdates() const;

    int runningTimeState() const override { return m_runningTimeState.load(); }
    void setRunningTimeState(int state) override { m_runningTimeState.store(state); }
    // Nothing for an output outside 1 to 5.
    uint outputAssignment(int output) const override;
    void setOutputAssignment(int output, uint assignment) override;

private:
    QPointer<QObject> m_runningRace;
    std::atomic<int> m_runningTimeState{0};
    std::array<std::atomic<uint>, LastOutput - FirstOutput + 1> m_outputAssignments{};
    std::array<RunningOutput, RunningOutputLines> m_runningOutputs;
    QVector<int> m_runningOutputRestarts;
    QVector<DynamicOutputUpdate> m_dynamicOutputUpdates;
    mutable QMutex m_mutex;
    GuardedValue<boost::optional<uint>> m_runOffline;
    GuardedValue<boost::optional<uint>> m_groupOffline;
    // Written by the user interface only, so a read-modify-write of one
    // entry needs no lock of its own.
    GuardedValue<PortTables> m_portTables;
    QVector<EventOutput> m_sentEvents;
    std::atomic<bool> m_isOutputEnabled{true};
    QVector<uint> m_sentBibNumbers;
    static constexpr int RecordsKept = 4096;
    QVector<RecordOutput> m_sentRecords;
    QVector<EventOutput> m_sentEventsAsync;
};

} // namespace Kx::Qiv3::UI
