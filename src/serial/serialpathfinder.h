#pragma once

#include "core/pausableworker.h"
#include "serial/serialrequest.h"

#include <QByteArray>
#include <QMutex>
#include <QSharedPointer>

#include <array>
#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

class Modem;
class OpenRaceTurn;
class PrintOutput;
class RunningRace;
class Serial;

// The serial input worker ("SerialPathFinder thread"): reads the commands
// that arrive on the serial lines, carries out those that change the open
// race and queues the requests for the scheduled output. While suspended it
// waits until resumed.
class SerialPathFinder : public PausableWorker
{
    Q_OBJECT

public:
    using SerialChannel = SerialOutput::SerialChannel;

    explicit SerialPathFinder(QObject* parent = nullptr);

    // The lines read and the printer of the printer lines; set once, before
    // or while the worker runs.
    void setSerial(Serial* serial) { m_serial.store(serial); }
    void setPrinter(PrintOutput* printer) { m_printer.store(printer); }

    // Where the Bluetooth module's lines go (the Bluetooth devices' frame
    // parser, which answers whether it took the line); set once, before or
    // while the worker runs.
    void setBluetoothLineHandler(std::function<bool(const QByteArray&)> handler);

    // The requests for the scheduled output.
    SerialRequestQueue& requestQueue() { return m_requestQueue; }
    // Queue a status request for the show-jumping code 8000 and a group
    // request, to every line, at once: the queue has its own lock, and the
    // worker may itself be waiting on the caller's thread.
    Q_INVOKABLE void sendRequestStatusIppica();
    Q_INVOKABLE void sendRequestGroup();

    // The text a command is parsed in; lines never grow past it.
    static constexpr int BufferSize = 256;

    // The byte of the error reply, and the lead bytes of the commands.
    static constexpr char ErrorReplyByte = 0x17;
    static bool isLeadByte(char byte);

    // One turn: the commands of one line until its input is empty. The
    // receive loop runs it on the worker's thread; a caller without the
    // loop (the fuzz target) lets an empty line end a command too.
    void serveLine(int line);
    void setStopsAtEndOfInput(bool stops) { m_stopsAtEndOfInput = stops; }

    // The list uploads framed by "$" words, from the line's input that
    // begins with the starting word; true when the list came whole.
    bool receiveRunners(int line);
    bool receiveGroups(int line);
    bool receiveList(int line);
    bool receiveListSwimmming(int line);
    // "$CLEAR" with the run after its 'M', as the word holds it.
    void clearStartLists(int line, const QByteArray& word);

signals:
    // Progress and errors of an upload, for the upload page.
    void formMessage(QString message);

public slots:
    void process();

private:
    // How a step of a command ended.
    enum class Step { Done, LeadByte, Refused, Stopped };

    bool isStopping(int line) const;
    // Waits for the line's next byte, as long as it takes; false on the
    // stop condition.
    bool readByte(int line, char* byte);
    char pollLeadByte(int line, const RunningRace* race);
    // Whether the byte leads a command the open race lets run here.
    void dispatch(int line, char lead, RunningRace* race);
    bool dropsOnVirtualLine(int line, const RunningRace* race, bool needsRace) const;

    Step readHeader(int line, char* channelChar);
    Step readField(int line, int width, bool letters, char code, char channelChar);
    Step readNumberField(int line, int width, char code, char channelChar, uint* value);
    Step readDestination(int line, char channelChar, SerialChannel* destination);
    void sendErrorReply(int line, char channelChar, uint number, char code);
    void queueRequest(const SerialRequestPtr& request);

    void readSettings(int line, RunningRace& race);
    static void applyPrecision(RunningRace& race, const QByteArray& value);
    void assignChannel(RunningRace& race, const QByteArray& value);
    void readDataRequest(int line);
    void readStatusRequest(int line);
    void readGroupRequest(int line);
    void readBreakRequest(int line);
    void readPrinterLine(int line);
    // A timing event sent on the line (ETB, ESC with its row number) or
    // taken from a text message of the modem (on line 7, without its lead).
    struct EventRecord;
    void readEventRecord(int line, RunningRace& race, bool withSequence, uint physicalChannel);
    bool readEventRecordFields(int line, bool withSequence, EventRecord& record);
    static uint eventRecordPhysicalChannel(int line, const RunningRace& race, const Serial& serial);
    // A line up to its carriage return (withLineFeed: CR LF) from the
    // buffer's position on; one that does not fit is dropped with the rest
    // of it. Broken: a byte that is not printable, a lead byte pushed back.
    enum class LineRead { Done, TooLong, Broken, Stopped };
    LineRead readBoundedLine(int line, int position, bool withLineFeed, int* length);
    void readSwimmingHeatLine(int line, RunningRace& race);
    // A line of the weather station (0x02) or of the snow probe ('V').
    void readClimaLine(int line, RunningRace& race, char lead);
    static bool isClimaLine(int line, const RunningRace* race);
    // --- List uploads ---
    enum class TokenRead { Token, TimedOut, Stopped };
    enum class WordKind { LettersAndDigits, Printable, UpToCarriageReturn };
    enum class WordRead { Done, Interrupted, Stopped };
    // Waits for a byte as the uploads do: 200 ms on a line, as long as it
    // takes on line 7.
    bool readUploadByte(int line, char* byte, bool* timedOut);
    TokenRead readToken(int line, bool (*isTokenChar)(char), char* first);
    WordRead readWord(int line, WordKind kind, char first, QByteArray* word);
    void readListWord(int line, RunningRace& race);
    void restoreWord(int line, const QByteArray& word);
    void showUploadError(int line, const QString& text);
    void showUploadInfo(int line, const QString& text, int ms);
    void failUpload(int line, const char* formText, const char* barText);
    struct ListUpload;
    bool takeListNumber(int line, RunningRace& race, ListUpload& upload, const QByteArray& word);
    bool storeListEntry(int line, RunningRace& race, ListUpload& upload, uint bib);
    void failListRecord(int line, ListUpload& upload, const char* text);
    // A result line of the timer that speaks the ALGE 8001 protocol.
    void readAlge8001Line(int line, RunningRace& race);
    // Running-time output control; the tick output with the reserved bib.
    struct RunningCommand;
    void readRunningOutput(int line, RunningRace& race);
    bool readRunningFields(int line, char channelChar, RunningCommand& command);
    void applyRunningOutput(int line, RunningRace& race, char channelChar, RunningCommand& command);
    void setTickTypes(int line, char channelChar, const RunningCommand& command);
    // A line of the Bluetooth module, from '!' to its carriage return.
    void readBluetoothLine(int line);
    // A JSON message from TAB to 0x02; one larger than this is dropped.
    static constexpr int MaxJsonMessageBytes = 8 * 1024 * 1024;
    void readJsonMessage(int line, RunningRace* race);
    void takeJsonMessage(int line, RunningRace* race);

    // The modem's answers, when the open race's modem sits on this line.
    static Modem* modemOn(int line, const RunningRace* race);
    static bool isModemLead(const Modem& modem, char byte);
    void readModemAnswer(int line, Modem& modem, char lead);
    void handleModemAnswer(int line, Modem& modem, const QByteArray& answer);
    // Waits up to ms for the line's next byte.
    bool readByteWithin(int line, char* byte, int ms);
    // The modem's next line: line ends skipped, then up to a carriage
    // return (after the answer's own line: up to a pause, after a short
    // wait for it to come whole).
    QByteArray readModemLine(int line, bool after);

    std::atomic<Serial*> m_serial{nullptr};
    std::atomic<PrintOutput*> m_printer{nullptr};
    SerialRequestQueue m_requestQueue;
    // The field being read, ended by a zero byte.
    std::array<char, BufferSize> m_buffer{};
    // The record number of the latest command that carried one.
    uint m_recordNumber = 0;
    // The turn under way: its race's teardown ends every wait.
    const OpenRaceTurn* m_turn = nullptr;
    bool m_stopsAtEndOfInput = false;
    // The output, its error code and cyclic task of the latest command for
    // output 1 or 2, which the commands 'C' and 'D' address.
    int m_runningOutput = 0;
    char m_runningErrorCode = 0;
    int m_runningTask = 1;
    QByteArray m_jsonMessage;
    QMutex m_bluetoothMutex;
    std::function<bool(const QByteArray&)> m_bluetoothLineHandler;
};

} // namespace Kx::Qiv3::UI
