/*
 * Answers the requests queued for the serial line: event data, device and race status, groups, and
 * breaks. process() takes one request at a time and serve() hands it to a handler by its pending
 * flag. A data letter becomes a Selection, and serveData() walks the events with it at a fixed
 * pace, leaving the content of each answer to answerEvent() or answerGroupStart(). Breaks and
 * requests find each other by number in checkForBreak(), before an answer begins or while it runs.
 * The counted letters and 'q' keep their progress as marks in the events' own flags, so it
 * outlives the request.
 */
#include "serial/serialscheduler.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/sjenum.h"
#include "core/swenum.h"
#include "core/serialenum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/eventqueries.h"
#include "events/nettimes.h"
#include "events/showjumpingresult.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "serial/logcategories.h"
#include "serial/serial.h"

#include <QElapsedTimer>

#include <cstring>
#include <limits>
#include <utility>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// The lead bytes tell checkForBreak() which part of a request holds the number: data, status or,
// for the rest, groups. BreakLead turns the search round. The record bytes after them open the
// answers; ErrorRecordByte serves the status codes that begin with "21" and "22".
constexpr char DataLead = 0x11;
constexpr char StatusLead = 0x16;
constexpr char GroupLead = 0x1A;
constexpr char BreakLead = 0x15;
constexpr char StatusRecordByte = 0x18;
constexpr char GroupAnswerByte = 0x1B;
constexpr char ErrorRecordByte = 0x17;
// The pause before each request and before each data record. At 10 ms a stream of 500 records
// takes at least 5 seconds, which is why the stream keeps checking whether it may go on.
constexpr ulong RecordPaceMs = 10;
// The last run that status '4' asks about; it still fits the three digits a run gets in that
// answer.
constexpr uint LastRun = 999;

// The flags no data letter answers unless it asks for them.
constexpr qint64 DefaultExclusions =
    SPEED_BIT_FLAG | ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
// The flags '*' and the counted letters leave out: they answer annulled,
// not started, not arrived and disqualified events with their kinds.
constexpr qint64 EveryStateExclusions = SPEED_BIT_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
// Added to every selection after the letter has been handled, so no letter can ask for these
// events. The search for the furthest lap adds them as well.
constexpr qint64 AlwaysExcluded = AUX_BIT_FLAG | FORERUNNER_FLAG | USED_FORERUNNER_FLAG;

// What a data letter selects.
struct Selection
{
    // Zero in bib or run matches any value. For the counted letters the request's bib is a number
    // of records, so selectionOf() sets this field back to 0.
    uint bib = 0;
    uint run = 0;
    uint logicalChannel = EventFilter::AnyLogicalChannel;
    // An event must carry all flags of allOf and none of noneOf. With anyOf it needs at least one
    // of the flags, and an anyOf of zero asks for nothing.
    qint64 allOf = 0;
    qint64 noneOf = DefaultExclusions;
    qint64 anyOf = 0;
};

// For these letters the bib field of the request says how many records to send, not which athlete
// to answer. 'q' is not among them: it works through all the events it selects.
bool isCounted(char letter)
{
    return letter == 'b' || letter == 'c' || letter == 'd' || letter == 'l';
}

// The show-jumping letters answered from the round's finish; 'u' (the
// start's correction) is the other one, answered from any event.
constexpr const char* ShowJumpingStopLetters = "GHhIiJjkp";

bool isShowJumpingStopLetter(char letter)
{
    // strchr() also finds the terminating zero of the string, so a letter of 0 would count as a
    // match without the first test.
    return letter != 0 && std::strchr(ShowJumpingStopLetters, letter) != nullptr;
}

// The letters of the show-jumping values, answered from the bib's round.
bool isShowJumpingLetter(char letter)
{
    return letter == 'u' || isShowJumpingStopLetter(letter);
}

// A swimming lane without an athlete is stored under a bib past the
// athletes' numbers.
bool isSwimmingStandIn(const Entities::Event& event)
{
    // Both tests are needed: the flag alone would also drop real athletes who did not start, and
    // they must stay available to 'P' and '*'.
    return event.hasFlag(NP_FLAG) && event.BibNumber() > qlonglong(SWEnum::QMAX_ATHLETE_NUMBER);
}

// Starts from the bib, run and channel of the request and lets the letter override them. The
// exclusions that hold for every letter come last, because several cases assign noneOf anew and
// would lose them.
Selection selectionOf(const SerialRequest::DataRequest& data, const RunningRace& race)
{
    Selection selection;
    selection.bib = data.bib;
    selection.run = data.run;
    selection.logicalChannel = uint(data.logicalChannel);
    switch (data.kind) {
    case '*':
        // '*' answers from all channels, whatever channel the request names; bib and run still
        // narrow it.
        selection.logicalChannel = EventFilter::AnyLogicalChannel;
        selection.noneOf = EveryStateExclusions;
        break;
    case 'A':
    case 'P':
    case 'Q':
    case 'a': {
        const qint64 flag = data.kind == 'A' ? NA_FLAG : data.kind == 'P' ? NP_FLAG : data.kind == 'Q' ? SQ_FLAG : ANN_FLAG;
        selection.allOf = flag;
        // The flag just required is also a default exclusion, so it has to leave noneOf or no
        // event could match. The other state flags stay excluded: 'A' does not answer an event
        // that is both not arrived and annulled.
        selection.noneOf &= ~flag;
        break;
    }
    case 'L':
    case 't':
        selection.logicalChannel = EventFilter::AnyLogicalChannel;
        selection.allOf = LAP_BIT_FLAG;
        break;
    case 'K':
        selection.allOf = KEYB_FLAG;
        break;
    case 'e':
        selection.logicalChannel = Qiv3Enum::QSTART;
        break;
    case 'b':
    case 'l':
        // The bib is a count here, not an athlete. Events with the confirmed mark are left out,
        // while those merely sent still match, so a repeated 'b' answers them again until they are
        // confirmed.
        selection.bib = 0;
        selection.noneOf = EveryStateExclusions | SerialScheduler::ConfirmedMarkB;
        break;
    case 'c':
        selection.bib = 0;
        selection.noneOf = EveryStateExclusions | SerialScheduler::ConfirmedMarkC;
        break;
    case 'd':
        selection.bib = 0;
        selection.noneOf = EveryStateExclusions | SerialScheduler::ConfirmedMarkD;
        break;
    case 'q':
        selection.bib = 0;
        selection.noneOf = EveryStateExclusions;
        // Takes events sent under any of the three letters, so one 'q' confirms them all together.
        selection.anyOf = SerialScheduler::SentMarkB | SerialScheduler::SentMarkC | SerialScheduler::SentMarkD;
        break;
    default:
        // These values belong to the finish, so the channel of the request is replaced. The
        // exclusions are replaced too: a speed or skipped flag does not keep a finish out, the
        // four state flags do.
        if (isShowJumpingStopLetter(data.kind)) {
            selection.logicalChannel = Qiv3Enum::QSTOP;
            selection.noneOf = ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG;
        }
        break;
    }
    // Must stay after the switch, where some cases assign noneOf instead of adding to it.
    selection.noneOf |= AlwaysExcluded;
    if (race.isPcOnline())
        selection.noneOf |= PC_ONLINE_AUTO_TUBE_FLAG;
    return selection;
}

bool matches(const Entities::Event& event, const Selection& selection)
{
    // All conditions must hold together. With allOf at zero its comparison is 0 == 0 and passes,
    // so a letter that requires no flag needs no special case.
    const qint64 flags = event.Flag();
    return (selection.bib == 0 || event.BibNumber() == qlonglong(selection.bib))
           && (selection.run == 0 || event.Run() == qlonglong(selection.run))
           && (selection.logicalChannel == EventFilter::AnyLogicalChannel
               || event.LogicalChannel() == qlonglong(selection.logicalChannel))
           && (flags & selection.allOf) == selection.allOf && (flags & selection.noneOf) == 0
           && (selection.anyOf == 0 || (flags & selection.anyOf) != 0);
}

// The kind of a time-of-day answer by the event's state.
char stateKind(const Entities::Event& event, bool counted)
{
    // The first state found wins, so the order matters. An annulled event is 'a' whatever else it
    // carries. An event both not started and not arrived is 'P' for a counted letter and 'A'
    // otherwise. A keyboard event shows as 'K' for the counted letters alone.
    const qint64 flags = event.Flag();
    if (flags & ANN_FLAG)
        return 'a';
    if (counted && (flags & SKIPPED_FLAG))
        return 'S';
    if (counted && (flags & NP_FLAG))
        return 'P';
    if (flags & NA_FLAG)
        return 'A';
    if (flags & NP_FLAG)
        return 'P';
    if (flags & SQ_FLAG)
        return 'Q';
    if (counted && (flags & KEYB_FLAG))
        return 'K';
    return '0';
}

// The program as the identification status names it.
char programDigit(const RunningRace* race)
{
    if (!race)
        return '9';
    switch (race->programType()) {
    case RunningRace::PcOnlineProgram:
        return race->isVintageCarsPcOnline() ? '8' : '7';
    case RunningRace::TrainingLightProgram:
        return 'A';
    case RunningRace::VintageCarsTrainingProgram:
        return 'B';
    default:
        // The range check keeps the sum within one digit's meaning: a type below zero or past the
        // PC online program gives '9', the same as having no race.
        return race->programType() >= 0 && race->programType() < RunningRace::PcOnlineProgram
                   ? char('0' + race->programType())
                   : '9';
    }
}

} // namespace

SerialScheduler::SerialScheduler(QObject* parent) : PausableWorker(QuitDelivery::Direct, parent) {}

void SerialScheduler::setRankingPrinter(QObject* context, RankingPrinter print)
{
    // Context and printer are replaced under one lock, so printRanking() cannot pair a new context
    // with an old printer. An empty printer or a null context turns the printout off.
    QMutexLocker lock(&m_rankingPrinterMutex);
    m_rankingContext = context;
    m_rankingPrinter = std::move(print);
}

void SerialScheduler::process()
{
    // Waits for the schedule only when the queue gave nothing, so queued requests are served one
    // after another with just the short pause between them. finished() is emitted once the suspend
    // wait reports the end.
    while (waitWhileSuspended()) {
        sleepFor(int(RecordPaceMs));
        if (!serveNext())
            waitForSchedule();
    }
    emit finished();
}

void SerialScheduler::waitForSchedule()
{
    QElapsedTimer waited;
    waited.start();
    if (Utils::waitSema(SIGNAL_SEMA_SERIAL_SCHEDULER, ScheduleWaitMs))
        return;
    // Without the application's semaphores the wait returns at once; the
    // worker must not spin then.
    sleepFor(static_cast<int>(ScheduleWaitMs - waited.elapsed()));
}

// Returns whether a request was taken, not whether it was answered. False sends process() into its
// wait, so a request that is dropped must still return true or the ones behind it would be
// delayed.
bool SerialScheduler::serveNext()
{
    SerialRequestQueue* requests = m_requests.load();
    const SerialRequestPtr request = requests ? requests->take() : SerialRequestPtr();
    if (!request)
        return false;
    // Taken only after a request is in hand and held until it has been served. The race may be
    // null; the handlers that can do without one get to run all the same.
    const OpenRaceTurn turn;
    RunningRace* race = turn.race().data();
    // A forerunner's run is not the race's: nothing is answered from it,
    // and the request is not kept for later.
    if (race && race->isForerunnerEnabled())
        return true;
    serve(*request, race, turn);
    return true;
}

// Serves one part of a request, the first pending one in the order data, status, groups, break.
// Its pending flag is cleared whether or not an answer follows; data without a race is dropped
// silently.
void SerialScheduler::serve(SerialRequest& request, RunningRace* race, const OpenRaceTurn& turn)
{
    if (request.dataRequest.pending) {
        request.dataRequest.pending = 0;
        if (race)
            serveData(request.dataRequest, request, *race, turn);
    } else if (request.statusRequest.pending) {
        request.statusRequest.pending = 0;
        serveStatus(request.statusRequest, request, turn);
    } else if (request.groupRequest.pending) {
        request.groupRequest.pending = 0;
        serveGroups(request.groupRequest, request, race);
    } else if (request.breakRequest.pending) {
        request.breakRequest.pending = 0;
        // A break that has already stopped a running answer arrives here consumed and does nothing
        // more. Otherwise it looks for a request still waiting in the queue; if there is none, it
        // lapses.
        if (!request.breakRequest.consumed && !checkForBreak(BreakLead, request))
            request.breakRequest.consumed = 1;
    }
}

// Returns true when the answer may go on. For a request being served it looks for a waiting break
// with the same number and uses it up. For a break it looks for a waiting request with the same
// number and marks it broken, so its handler later returns without an answer. Either way one break
// stops one request.
bool SerialScheduler::checkForBreak(char leadByte, SerialRequest& request)
{
    SerialRequestQueue* requests = m_requests.load();
    // Without a queue there is nothing that could break the answer.
    if (!requests)
        return true;
    bool goesOn = true;
    if (leadByte == BreakLead) {
        const uint number = request.breakRequest.number;
        requests->visitQueued([&](SerialRequest& queued) {
            char* broken = nullptr;
            // The pending test matters because the parts a request does not use still have a
            // number field, which could equal the break's by chance.
            if (queued.dataRequest.pending && queued.dataRequest.number == number)
                broken = &queued.dataRequest.broken;
            else if (queued.statusRequest.pending && queued.statusRequest.number == number)
                broken = &queued.statusRequest.broken;
            else if (queued.groupRequest.pending && queued.groupRequest.number == number)
                broken = &queued.groupRequest.broken;
            if (!broken)
                return false;
            *broken = 1;
            request.breakRequest.consumed = 1;
            goesOn = false;
            return true;
        });
        return goesOn;
    }
    const uint number = leadByte == DataLead     ? request.dataRequest.number
                        : leadByte == StatusLead ? request.statusRequest.number
                                                 : request.groupRequest.number;
    requests->visitQueued([&](SerialRequest& queued) {
        SerialRequest::BreakRequest& found = queued.breakRequest;
        // A consumed break has already stopped an answer and must not stop a later one that reuses
        // its number.
        if (!found.pending || found.consumed || found.number != number)
            return false;
        found.consumed = 1;
        goesOn = false;
        return true;
    });
    return goesOn;
}

// --- Status ---

void SerialScheduler::sendStatus(const SerialRequest::StatusRequest& status, char continuation,
                                 const QByteArray& payload)
{
    // The precision in "%4.4s" stops after four characters, so the code needs no terminating zero.
    // The number is cut to three digits, 1234 being sent as 234, while breaks are matched by the
    // full number. Most payloads are ten characters, built from fixed-width fields; keep that
    // width when changing one.
    m_serial.load()->serial_out(status.destination, "%cR %c%c%03.3u%4.4s%s\r\n", StatusRecordByte, status.channelChar,
                                continuation, status.number % 1000, status.code, payload.constData());
}

void SerialScheduler::serveStatus(SerialRequest::StatusRequest& status, SerialRequest& request,
                                  const OpenRaceTurn& turn)
{
    RunningRace* race = turn.race().data();
    // Set by a break that was served while this request was still waiting in the queue.
    if (status.broken)
        return;
    if (!checkForBreak(StatusLead, request)) {
        status.broken = 1;
        return;
    }
    Serial* serial = m_serial.load();
    // Copies exactly four bytes. The first picks the answer, the rest can narrow it. An unknown
    // code gets no answer, nor does one that needs the race when there is none.
    const QByteArray code(status.code, 4);
    const char first = code.at(0);
    const auto bit = [](bool value) { return value ? '1' : '0'; };
    switch (first) {
    case '0':
        if (race) {
            const int mode = race->displayMode();
            const char shown = mode == Qiv3Enum::SHOW_MANCHE || mode == Qiv3Enum::SHOW_COUNTDOWN ? '1'
                               : mode == Qiv3Enum::SHOW_LAP                                    ? '2'
                                                                                               : '0';
            sendStatus(status, 'E', QByteArray(1, shown) + "000000000");
        }
        return;
    case '1':
        if (race) {
            static const uint precisions[] = {Qiv3Enum::TIME_PRECISION_SEC, Qiv3Enum::TIME_PRECISION_DEC,
                                              Qiv3Enum::TIME_PRECISION_CEN, Qiv3Enum::TIME_PRECISION_MIL,
                                              Qiv3Enum::TIME_PRECISION_DMIL};
            // The index in the table is the number of decimals: seconds give 0, thousandths give
            // 3. A precision that is not in the table leaves 0.
            int decimals = 0;
            for (int index = 0; index < 5; ++index) {
                if (precisions[index] == race->timePrecision())
                    decimals = index;
            }
            const qint64 step = race->precisionTicks();
            // The rounding in tenths of the precision step: with a step of 100 ticks and a
            // rounding of 50 the digit is 5. A rounding of a whole step gives 10 and is sent as 0.
            // A step of zero must not reach the division.
            const qint64 rounding = step > 0 ? race->roundingTicks() * 10 / step : 0;
            sendStatus(status, 'E',
                       QByteArray::number(decimals) + QByteArray::number(rounding % 10) + bit(race->isCronoCut())
                           + bit(race->isIaafRule()) + "000000");
        }
        return;
    case '2':
        // The device's lines and counters are not there in this edition.
        if (code.at(1) == '0')
            sendStatus(status, 'E', "1111000000");
        else if (code.at(1) == '1' || code.at(1) == '2')
            serial->serial_out(status.destination, "%cR %c%03.3u%c\r\n", ErrorRecordByte, status.channelChar,
                               status.number % 1000, code.at(1) == '1' ? '0' : '9');
        return;
    case '3':
        // Always ten records, numbered 0 to 9, and the last carries the 'E' that ends the answer.
        for (int row = 0; row < 10; ++row)
            sendStatus(status, row == 9 ? 'E' : '0', QByteArray::number(row) + "000000000");
        return;
    case '4':
        if (race) {
            // 0: no excluded run found yet.
            uint previous = 0;
            for (uint run = 1; run <= LastRun; ++run) {
                if (race->getRunsForTotal(int(run)))
                    continue;
                // A run is sent only when the next one is found, because the last must carry 'E'.
                // With runs 3 and 7 excluded, finding 7 sends 003 with '0', and after the loop 007
                // goes out with 'E'. With no excluded run a single 000 ends the answer.
                if (previous != 0)
                    sendStatus(status, '0', QByteArray::number(previous).rightJustified(3, '0') + "0000000");
                previous = run;
            }
            sendStatus(status, 'E', QByteArray::number(previous).rightJustified(3, '0') + "0000000");
        }
        return;
    case '5':
        if (race) {
            // The three characters after the '5' are the channel: "5012" asks for channel 12 and
            // the answer begins with 012. Characters that are no number read as channel 0 but are
            // echoed as they came.
            const uint channel = code.mid(1, 3).toUInt();
            sendStatus(status, 'E',
                       code.mid(1, 3) + QByteArray::number(race->getHoldoffTimes(channel)).rightJustified(5, '0')
                           + "00");
        }
        return;
    case '6':
        if (race) {
            QByteArray inputs;
            for (int input = 0; input < 4; ++input)
                inputs.append(bit(race->getIsNormallyClosed(input)));
            sendStatus(status, 'E', inputs + "000000");
        }
        return;
    case '7':
        if (race) {
            const auto targetLetter = [](int type) {
                // Relies on the enum values from SER_PCA to BLUETOOTH being consecutive: SER_PCA
                // gives 'A', the next one 'B'. All ports together give 'T', any other target '0'.
                if (type >= SerialEnum::SER_PCA && type <= SerialEnum::BLUETOOTH)
                    return char('A' + type - SerialEnum::SER_PCA);
                return type == SerialEnum::SER_ALL ? 'T' : '0';
            };
            const SerialOutput::RunningTimeOutput output1 = serial->runningOutput(1);
            const SerialOutput::RunningTimeOutput output2 = serial->runningOutput(2);
            const bool tickA = serial->getSerialTickType(SerialEnum::SER_PCA) != SerialEnum::SER_TICK_DISABLED;
            const bool tickB = serial->getSerialTickType(SerialEnum::SER_PCB) != SerialEnum::SER_TICK_DISABLED;
            QByteArray flags;
            flags += bit(output1.running);
            flags += bit(output2.running);
            flags += bit(tickA);
            flags += bit(tickB);
            flags += targetLetter(output1.target.type);
            flags += targetLetter(output2.target.type);
            flags += tickA ? 'I' : '0';
            flags += tickB ? 'I' : '0';
            sendStatus(status, 'E', flags + "00");
        }
        return;
    case '8':
        if (race && race->isShowJumping())
            sendShowJumpingSettings(status, *race);
        return;
    case '9':
        if (code == "9001") {
            sendStatus(status, 'E', "0010190000");
        } else if (code == "9002") {
            // The clock is read once, so the time and the date of the two records belong together
            // even around midnight.
            const qint64 now = DateTime::getDateTime();
            int day = 0;
            int month = 0;
            int year = 0;
            DateTime::ticksToDate(now, day, month, year);
            uint tenThousandths = 0;
            uint seconds = 0;
            uint minutes = 0;
            uint hours = 0;
            DateTime::ticksToTime(now, tenThousandths, seconds, minutes, hours);
            const QByteArray clock = QString::asprintf("%02u%02u%02u", hours, minutes, seconds).toLatin1();
            const bool monthFirst = CoreContext::dateFormat() == Qiv3Enum::DATE_FORMAT_MM_DD_YYYY;
            const QByteArray date = QString::asprintf("%02d%02d%04d", monthFirst ? month : day,
                                                      monthFirst ? day : month, year)
                                        .toLatin1();
            // At 14:05:09 the first record is 0140509000. The second begins with 1 and the date,
            // where day 7 and month 3 stand as 0703, or as 0307 when the month comes first. Each
            // of the two records carries 'E'.
            sendStatus(status, 'E', "0" + clock + "000");
            sendStatus(status, 'E', "1" + date + "0");
        } else if (code == "9000" && race && race->eventsModel()) {
            sendStatus(status, 'E', QByteArray::number(race->eventsModel()->count(true)).rightJustified(10, '0'));
        } else if (code == "9999") {
            // No device map and no identification text in this edition.
            sendStatus(status, 'E', QByteArray("P ") + programDigit(race) + "0" + "0" + "0000" + "0");
        } else if (code == "9111" && race) {
            // This code triggers a printout and sends no status record from here. The weak pointer
            // of the turn is passed on, not the raw one.
            printRanking(turn.race());
        }
        return;
    default:
        return;
    }
}

// The show-jumping settings of the current run, item by item; the item
// 'A' ends the answer.
void SerialScheduler::sendShowJumpingSettings(const SerialRequest::StatusRequest& status, const RunningRace& race)
{
    // Without a program or its rounds the request stays unanswered, with no closing item 'A'
    // either.
    const TimingProgram* program = race.program();
    const ShowJumpingRounds* rounds = program ? program->showJumpingRounds() : nullptr;
    if (!rounds)
        return;
    const uint run = race.currentRun();
    const auto flag = [](bool value) { return QByteArray(value ? "1" : "0"); };
    // Six digits and three zeros: 90 becomes 000090000. A longer number keeps its last six digits,
    // so the field never grows.
    const auto seconds = [](qint64 value) { return QByteArray::number(value).rightJustified(6, '0').right(6) + "000"; };
    // Eight blanks before a single character fill the same nine places that seconds() does.
    const auto padded = [](const QByteArray& value) { return QByteArray(8, ' ') + value; };
    const SJEnum::ConcourseType concourse = rounds->getConcourseType(int(run));
    QByteArray type = QByteArray::number(int(concourse));
    // One-phase rounds judged by points replace the number of the type: 5 when disqualified riders
    // are taken, 4 otherwise.
    if (concourse == SJEnum::ONE_PHASE && race.penaltyPointVisualizationMode() == Qiv3Enum::PTS)
        type = rounds->isTakeDisqualified() ? "5" : "4";
    const int pointPrecision = int(race.pointPrecision());
    const char precision = pointPrecision == Qiv3Enum::POINT_PRECISION_CEN   ? '1'
                           : pointPrecision == Qiv3Enum::POINT_PRECISION_MIL ? '2'
                           : pointPrecision == Qiv3Enum::POINT_PRECISION_DEC ? '3'
                                                                             : '0';
    // The folded run appears only in the closing item 'A'. The values of the other items are read
    // with the unfolded run.
    const uint shownRun = ShowJumpingRuns::fold(run);
    const QByteArray items[] = {
        padded(type),
        padded(rounds->getTableFISE(int(run)).toLatin1()),
        padded(rounds->getTableFISE2(int(run)).toLatin1()),
        seconds(rounds->getMaxTime(run)),
        seconds(rounds->getTimeLimit(run)),
        seconds(rounds->getMaxTime2(run)),
        seconds(rounds->getTimeLimit2(run)),
        padded(flag(program->subtractsPenaltyIfMaxTime())),
        padded(flag(program->ranksEqualPenaltiesEqually())),
        padded(QByteArray(1, precision)),
    };
    // The ten values use up the digits '0' to '9' in list order, so the position in the list is
    // the item's name. Inserting a value would rename those after it, and an eleventh would run
    // past '9'.
    char item = '0';
    for (const QByteArray& value : items)
        sendStatus(status, '0', item++ + value);
    sendStatus(status, 'E', "A" + QByteArray::number(shownRun).rightJustified(6, '0').right(6) + "000");
}

// The ranking printout reads the race's models, which belong to the user
// interface's thread: it is built and printed there, never here. The race
// is handed over weakly, so that a race closed meanwhile is neither kept
// alive nor printed.
void SerialScheduler::printRanking(const QWeakPointer<RunningRace>& requestedFor)
{
    QObject* context = nullptr;
    RankingPrinter print;
    {
        // The pair is copied under the lock and used after its release, so the lock is not held
        // while the call is posted. A printer set later does not change a call already queued,
        // because the call owns its copy.
        QMutexLocker lock(&m_rankingPrinterMutex);
        context = m_rankingContext;
        print = m_rankingPrinter;
    }
    if (!print || !context)
        return;
    QMetaObject::invokeMethod(
        context, [print, requestedFor] { print(requestedFor); }, Qt::QueuedConnection);
}

// --- Groups ---

void SerialScheduler::serveGroups(SerialRequest::GroupRequest& group, SerialRequest& request, RunningRace* race)
{
    if (group.broken)
        return;
    GroupsListModelEx* groups = race ? race->groupsModel() : nullptr;
    // Without a race or its groups the request is marked broken and gets no answer, the same as
    // after a break.
    if (!groups || !checkForBreak(GroupLead, request)) {
        group.broken = 1;
        return;
    }
    const uint run = race->currentRun();
    QByteArray ranges;
    uint count = 0;
    // Groups are counted from 0 in the model and from 1 in the answer, and a first bib of 0 ends
    // the ranges of a group. The first range of the first group, bibs 1 to 40, is written as
    // 0010010000100040.
    for (uint index = 0; groups->exist(run, index); ++index) {
        for (uint range = 0; groups->getBibFrom(run, index, range) != 0; ++range) {
            ranges += QByteArray::number(index + 1).rightJustified(3, '0')
                      + QByteArray::number(range + 1).rightJustified(3, '0')
                      + QByteArray::number(groups->getBibFrom(run, index, range)).rightJustified(5, '0')
                      + QByteArray::number(groups->getBibTo(run, index, range)).rightJustified(5, '0');
            ++count;
        }
    }
    // All ranges go out in one record, led by their count, so there is no point in between at
    // which a break could stop it. No ranges give a count of 00000.
    m_serial.load()->serial_out(group.destination, "%cR %c%03.3u%05.5u%s\r\n", GroupAnswerByte, group.channelChar,
                                group.number % 1000, count % 100000, ranges.constData());
}

// --- Data ---

// One requested record of the event being answered: its fields but the
// time, the value, the kind and the text.
struct SerialScheduler::RequestedRecord
{
    // These are references, so a record must not outlive the request being served. Methods that
    // need other fields change a copy.
    Serial& serial;
    const SerialRequest::DataRequest& data;
    boost::optional<uint> group;
    uint bib = 0;
    uint run = 0;
    uint codeIndex = 0;
    uint channel = 0;
    boost::optional<qint64> aux;
    // 'R' says that more records follow, 'E' that this is the last. An answer without any matching
    // event has 'Z' in this place.
    char continuation = 'R';

    void send(qint64 ticks, char kind, const QString& text = QString(), double value = 0.0, uint rank = 0) const
    {
        serial.formatRequestLine(data.channelChar, data.number, data.destination, ticks, value, bib, group, run,
                                 codeIndex, channel, kind, continuation, rank, aux, rank, text);
    }
};

// Looks one matching row ahead at each step, because a record has to say whether it is the last
// one. A break, a quit or a withdrawn race ends the stream between two records without a closing
// record.
void SerialScheduler::serveData(SerialRequest::DataRequest& data, SerialRequest& request, RunningRace& race,
                                const OpenRaceTurn& turn)
{
    EventsListModelEx* events = race.eventsModel();
    if (data.broken || !events)
        return;
    // The group start's bibs are answered from their group's start alone.
    if (data.kind == 'e' && !race.isGroupStart())
        return;
    if (!checkForBreak(DataLead, request)) {
        data.broken = 1;
        return;
    }
    Serial* serial = m_serial.load();
    const Selection selection = selectionOf(data, race);
    // The optional keeps a requested index of 0 apart from no index at all.
    const boost::optional<uint> group = data.hasIndex ? boost::make_optional(uint(data.index)) : boost::none;
    GroupsListModelEx* groups = race.groupsModel();
    // Rows are chosen from this list, taken once, so the stream has a fixed end even if events
    // arrive meanwhile. What is sent is read from the model again, row by row.
    const QVector<EventsListModelEx::EventPtr> list = events->events();
    const auto taken = [&](int row) {
        const Entities::Event& event = *list.at(row);
        if (!matches(event, selection))
            return false;
        // A swimming lane's stand-in bib is no athlete of the heat.
        if (race.isSwimming() && isSwimmingStandIn(event))
            return false;
        // The group filter applies only when the request names a group and the race has groups; PC
        // online races ignore it. It asks by the event's bib and run, since the event itself is
        // not matched by group.
        if (race.isPcOnline() || !group || !groups)
            return true;
        return bool(groups->isOfGroup(uint(event.BibNumber()), uint(event.Run()), group));
    };
    const auto nextFrom = [&](int row) {
        while (row < list.size() && !taken(row))
            ++row;
        return row;
    };
    int current = nextFrom(0);
    if (current >= list.size()) {
        // Nothing matched: one empty record with the requested letter and 'Z' tells the other side
        // that the answer is complete.
        serial->formatRequestLine(data.channelChar, data.number, data.destination, 0, 0.0, 0, boost::optional<uint>(0U), 0, 0,
                                  0, data.kind, 'Z', 0, boost::none, 0);
        return;
    }
    // Zero means no limit. With a count of 3 and five matching events, remaining goes 3, 2, 1 and
    // the records carry R, R, E. With only two matching events the second is the last row and gets
    // 'E' by itself.
    uint remaining = isCounted(data.kind) ? data.bib : 0;
    // A stream over a long list takes seconds: a quit or the race's close
    // does not wait for it, the race is not read once withdrawn, and a
    // break takes effect within one record.
    const auto mayGoOn = [&] {
        // The withdrawal is tested after the pause, because the race can be closed during it.
        if (!sleepFor(int(RecordPaceMs)) || turn.isWithdrawn())
            return false;
        if (!checkForBreak(DataLead, request)) {
            data.broken = 1;
            return false;
        }
        return true;
    };
    for (;;) {
        if (!mayGoOn())
            return;
        // Searched before the current record is built, as its result decides between 'R' and 'E'.
        const int next = nextFrom(current + 1);
        char continuation = next >= list.size() ? 'E' : 'R';
        if (remaining == 1)
            continuation = 'E';
        if (remaining > 0)
            --remaining;
        // The record tells the row as it is now, not as it was when the
        // answer began.
        EventsListModelEx::EventPtr event = events->getEventByRowIndex(list.at(current)->RowIndex());
        // If the model has no such row any more, the event from the list is answered instead.
        if (!event)
            event = list.at(current);
        // bibOf() gives the number to show, which need not be the event's own bib. Lookups by
        // athlete, such as the rank, therefore use BibNumber() of the event.
        const RequestedRecord record{*serial,
                                     data,
                                     group,
                                     serial->bibOf(race, *event),
                                     uint(event->Run()),
                                     uint(event->PhysicalChannel()),
                                     uint(event->LogicalChannel()),
                                     event->Aux(),
                                     continuation};
        if (data.kind == 'e') {
            // One start answers every bib of its group: each is paced
            // like a record of the stream.
            if (!answerGroupStart(record, race, *event, mayGoOn))
                return;
        } else {
            answerEvent(record, race, *events, event);
        }
        if (continuation == 'E' || next >= list.size())
            return;
        current = next;
    }
}

// The kind sent is not always the letter asked for: 't' answers as '3', 'c' as '1' and 'd' as '2'.
// When a value does not exist for the event, no record is sent for it.
void SerialScheduler::answerEvent(const RequestedRecord& record, RunningRace& race, EventsListModelEx& events,
                                  const EventsListModelEx::EventPtr& event)
{
    const char kind = record.data.kind;
    // The row as it is now: a change made to it since the stream began (an
    // annulment, a corrected bib) is kept, only the mark is added.
    const auto mark = [&](qint64 flags) {
        const EventsListModelEx::EventPtr live = events.getEventByRowIndex(event->RowIndex());
        if (!live)
            return;
        // The mark is set on a copy and handed to update(), so the shared event is not altered
        // behind the model's back. Flags are added and none removed.
        EventsListModelEx::EventPtr marked = Entities::copyOf(*live);
        marked->setFlag(marked->Flag() | flags);
        events.update(marked);
    };
    // A pursuit race's run time counts from the athlete's own start; 'g'
    // asks for the one from the reference start.
    const bool pursuit = Serial::takesGundersenReference(race);
    const auto result = [&](bool fromReference = false) {
        // The last argument is true for every race that is not a pursuit. In a pursuit race it is
        // true for 'g' alone, so there '1' and 'g' can give different times, while elsewhere both
        // use the same reference.
        return Serial::resultOf(race, events, event, Serial::WithEarlierRuns, fromReference || !pursuit);
    };
    const qint64 ticks = event->Ticks().value_or(0);
    const QString info = NetTimes::getInfo(event);
    switch (kind) {
    case '*':
    case '0':
        // The selection for both letters already leaves out skipped events, so this holds back
        // only a row that was changed after it was picked.
        if (!((event->Flag() & ANN_FLAG) && (event->Flag() & (SKIPPED_FLAG | SKIPPED_LAP_FLAG))))
            record.send(ticks, stateKind(*event, false), info);
        break;
    case '1':
        if (const auto time = result().netTime)
            record.send(*time, '1');
        break;
    case 'g':
        if (const auto time = result(true).netTime)
            record.send(*time, 'g');
        break;
    case '2':
        if (!race.isSwimming() && !race.isSimpleStopwatch()) {
            if (const auto time = result().totalTime)
                record.send(*time, '2');
        }
        break;
    case '3':
        if (const auto time = result().lapTime)
            record.send(*time, '3');
        break;
    case 't':
        // Unlike '3', this letter was narrowed to events with the lap flag on any channel, and it
        // stays silent in show jumping.
        if (!race.isShowJumping()) {
            if (const auto time = result().lapTime)
                record.send(*time, '3');
        }
        break;
    case 'L':
        answerFurthestLap(record, race, events, *event);
        break;
    case '4':
    case '5':
    case '9':
    case 'T':
        answerSpeed(record, race, result());
        break;
    case '6':
    case '7':
    case '8':
    case 'W':
        if (const auto value = Serial::weatherValueOf(*event, kind))
            record.send(ticks, kind, QString(), *value);
        break;
    case 'w':
        // 'w' is answered only if the event has a value for 'W' as well; the record carries the
        // one for 'w'.
        if (Serial::weatherValueOf(*event, 'W')) {
            if (const auto value = Serial::weatherValueOf(*event, 'w'))
                record.send(ticks, 'w', QString(), *value);
        }
        break;
    case 'R':
        // The rank is the athlete's, whatever number the record shows.
        if (const auto time = result().totalTime)
            record.send(*time, 'R', QString(), 0.0,
                        record.serial.rankOf(race, uint(event->BibNumber()), record.run, record.channel,
                                             Serial::WithinGroupFilter));
        break;
    case 'A':
    case 'P':
    case 'Q':
    case 'a':
    case 'S':
    case 's':
    case 'K':
        record.send(ticks, kind, info);
        break;
    case 'b':
    case 'l':
        // 'b' marks the event as sent and leaves the confirmation to a later 'q'. 'l' confirms at
        // once, so neither letter selects this event again.
        mark(kind == 'b' ? SentMarkB : ConfirmedMarkB);
        record.send(ticks, stateKind(*event, true), info);
        break;
    case 'c':
        mark(SentMarkC);
        if (const auto time = result().netTime)
            record.send(*time, '1', info);
        break;
    case 'd':
        mark(SentMarkD);
        if (const auto time = result().totalTime) {
            // The total is answered under the athlete's bib.
            RequestedRecord total = record;
            total.bib = uint(event->BibNumber());
            total.send(*time, '2');
        }
        break;
    case 'q': {
        // Each confirmed mark follows from its own sent mark: an event sent under 'b' and 'd' gets
        // the marks B and D, and 'c' can still ask for it. Nothing is sent for 'q'.
        const qint64 flags = event->Flag();
        mark(((flags & SentMarkB) ? ConfirmedMarkB : 0) | ((flags & SentMarkC) ? ConfirmedMarkC : 0)
             | ((flags & SentMarkD) ? ConfirmedMarkD : 0));
        break;
    }
    default:
        if (isShowJumpingLetter(kind))
            answerShowJumping(record, race, event);
        break;
    }
}

// The speed letter's value of the result; none at the start, none in show
// jumping.
void SerialScheduler::answerSpeed(const RequestedRecord& record, const RunningRace& race, const Result& result)
{
    // Speeds travel in the value field with a time of 0. '5' is the exception: it sends the time
    // of the speed measurement in the time field.
    const char kind = record.data.kind;
    if (kind == '4' && !race.isShowJumping() && record.channel != Qiv3Enum::QSTART && result.radioSpeed)
        record.send(0, '4', QString(), *result.radioSpeed);
    else if (kind == '5' && result.radioSpeedTime)
        record.send(*result.radioSpeedTime, '5');
    else if (kind == '9' && result.lapSpeed)
        record.send(0, '9', QString(), *result.lapSpeed);
    else if (kind == 'T' && result.averageSpeed)
        record.send(0, 'T', QString(), *result.averageSpeed);
}

// The lap time of the bib's furthest lap in the run.
void SerialScheduler::answerFurthestLap(const RequestedRecord& record, const RunningRace& race,
                                        EventsListModelEx& events, const Entities::Event& event)
{
    // The search covers the bib and run of the event, not its channel, so the lap found can lie on
    // a different channel from the event that led here.
    const EventsListModelEx::EventPtr furthest = EventQueries(events).searchMaxLogicChLap(
        uint(event.BibNumber()), uint(event.Run()), LAP_BIT_FLAG, DefaultExclusions | AlwaysExcluded);
    if (!furthest)
        return;
    const Result result = Serial::resultOf(race, events, furthest, Serial::WithEarlierRuns,
                                           !Serial::takesGundersenReference(race));
    if (!result.lapTime)
        return;
    // The channels and the auxiliary value must come from the lap whose time is sent. Bib and run
    // are already the same, and the continuation stays that of the stream.
    RequestedRecord lap = record;
    lap.channel = uint(furthest->LogicalChannel());
    lap.codeIndex = uint(furthest->PhysicalChannel());
    lap.aux = furthest->Aux();
    lap.send(*result.lapTime, '3');
}

// Every bib of the ranges of the start's group, each with the start's time
// of day; only the very last of the answer ends it. False when the answer
// is to stop (mayGoOn refused the next record).
bool SerialScheduler::answerGroupStart(const RequestedRecord& record, const RunningRace& race,
                                       const Entities::Event& start, const std::function<bool()>& mayGoOn)
{
    const GroupsListModelEx* groups = race.groupsModel();
    // The bib of a group start is the number of the group, counted from 1: bib 2 stands for group
    // index 1. A number below 1 would wrap around in the subtraction; it names no group and is
    // passed over, and the stream goes on.
    if (!groups || start.BibNumber() < 1)
        return true;
    const uint run = uint(start.Run());
    const uint groupIndex = uint(start.BibNumber() - 1);
    QVector<QPair<uint, uint>> ranges;
    // All ranges are collected first, because the last bib can only be told once the last range is
    // known.
    for (uint range = 0; groups->getBibFrom(run, groupIndex, range) != 0; ++range)
        ranges.append({groups->getBibFrom(run, groupIndex, range), groups->getBibTo(run, groupIndex, range)});
    bool first = true;
    for (int index = 0; index < ranges.size(); ++index) {
        for (uint bib = ranges.at(index).first; bib <= ranges.at(index).second; ++bib) {
            // serveData() has already paused and checked for the first bib, so the checks start
            // with the second.
            if (!std::exchange(first, false) && !mayGoOn())
                return false;
            RequestedRecord member = record;
            member.bib = bib;
            const bool last = index == ranges.size() - 1 && bib == ranges.at(index).second;
            // With the ranges 1 to 3 and 10 to 11, five records go out and only bib 11 can carry
            // 'E'. It does so only if the start itself was the last of the stream; otherwise the
            // next start follows and all carry 'R'.
            member.continuation = last && record.continuation == 'E' ? 'E' : 'R';
            member.send(start.Ticks().value_or(0), '0');
            // A range up to the last bib number must not wrap around.
            if (bib == std::numeric_limits<uint>::max())
                break;
        }
    }
    return true;
}

void SerialScheduler::answerShowJumping(const RequestedRecord& record, const RunningRace& race,
                                        const EventsListModelEx::EventPtr& event)
{
    if (!race.isShowJumping())
        return;
    const bool phase = ShowJumpingResult::hasPhaseFlag(event);
    // 'u' can be answered from an event that is not the finish. In that case an empty pointer is
    // passed as the stop.
    const EventsListModelEx::EventPtr stop = event->LogicalChannel() == Qiv3Enum::QSTOP ? event : EventsListModelEx::EventPtr();
    for (const Serial::ShowJumpingValue& value :
         Serial::showJumpingValuesOf(race, uint(event->BibNumber()), uint(event->Run()), stop, phase)) {
        // The round gives several values; the first of the requested kind is sent and the rest are
        // ignored. If the round has none of that kind, no record is sent.
        if (value.kind != record.data.kind)
            continue;
        record.send(value.ticks, value.kind);
        return;
    }
}

} // namespace Kx::Qiv3::UI
