#include "serial/serialscheduler.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/serialenum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/nettimes.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "serial/logcategories.h"
#include "serial/serial.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

constexpr char DataLead = 0x11;
constexpr char StatusLead = 0x16;
constexpr char GroupLead = 0x1A;
constexpr char BreakLead = 0x15;
constexpr char StatusRecordByte = 0x18;
constexpr char GroupAnswerByte = 0x1B;
constexpr char ErrorRecordByte = 0x17;
constexpr ulong RecordPaceMs = 10;
constexpr uint LastRun = 999;

// The flags no data letter answers unless it asks for them.
constexpr qint64 DefaultExclusions =
    SPEED_BIT_FLAG | ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
// The flags '*' and the counted letters leave out: they answer annulled,
// not started, not arrived and disqualified events with their kinds.
constexpr qint64 EveryStateExclusions = SPEED_BIT_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
constexpr qint64 AlwaysExcluded = AUX_BIT_FLAG | FORERUNNER_FLAG | USED_FORERUNNER_FLAG;

// What a data letter selects.
struct Selection
{
    uint bib = 0;
    uint run = 0;
    uint logicalChannel = EventFilter::AnyLogicalChannel;
    qint64 allOf = 0;
    qint64 noneOf = DefaultExclusions;
    qint64 anyOf = 0;
};

bool isCounted(char letter)
{
    return letter == 'b' || letter == 'c' || letter == 'd' || letter == 'l';
}

Selection selectionOf(const SerialRequest::DataRequest& data)
{
    Selection selection;
    selection.bib = data.bib;
    selection.run = data.run;
    selection.logicalChannel = uint(data.logicalChannel);
    switch (data.kind) {
    case '*':
        selection.logicalChannel = EventFilter::AnyLogicalChannel;
        selection.noneOf = EveryStateExclusions;
        break;
    case 'A':
    case 'P':
    case 'Q':
    case 'a': {
        const qint64 flag = data.kind == 'A' ? NA_FLAG : data.kind == 'P' ? NP_FLAG : data.kind == 'Q' ? SQ_FLAG : ANN_FLAG;
        selection.allOf = flag;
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
    case 'b':
    case 'l':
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
        selection.anyOf = SerialScheduler::SentMarkB | SerialScheduler::SentMarkC | SerialScheduler::SentMarkD;
        break;
    default:
        break;
    }
    selection.noneOf |= AlwaysExcluded;
    return selection;
}

bool matches(const Entities::Event& event, const Selection& selection)
{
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
        return race->programType() >= 0 && race->programType() < RunningRace::PcOnlineProgram
                   ? char('0' + race->programType())
                   : '9';
    }
}

} // namespace

SerialScheduler::SerialScheduler(QObject* parent) : PausableWorker(QuitDelivery::Direct, parent) {}

void SerialScheduler::setRankingPrinter(std::function<void()> print)
{
    QMutexLocker lock(&m_rankingPrinterMutex);
    m_rankingPrinter = std::move(print);
}

void SerialScheduler::process()
{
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

bool SerialScheduler::serveNext()
{
    SerialRequestQueue* requests = m_requests.load();
    const SerialRequestPtr request = requests ? requests->take() : SerialRequestPtr();
    if (!request)
        return false;
    const OpenRaceTurn turn;
    RunningRace* race = turn.race().data();
    // A forerunner's run is not the race's: nothing is answered from it,
    // and the request is not kept for later.
    if (race && race->isForerunnerEnabled())
        return true;
    serve(*request, race, turn);
    return true;
}

void SerialScheduler::serve(SerialRequest& request, RunningRace* race, const OpenRaceTurn& turn)
{
    if (request.dataRequest.pending) {
        request.dataRequest.pending = 0;
        if (race)
            serveData(request.dataRequest, request, *race, turn);
    } else if (request.statusRequest.pending) {
        request.statusRequest.pending = 0;
        serveStatus(request.statusRequest, request, race);
    } else if (request.groupRequest.pending) {
        request.groupRequest.pending = 0;
        serveGroups(request.groupRequest, request, race);
    } else if (request.breakRequest.pending) {
        request.breakRequest.pending = 0;
        if (!request.breakRequest.consumed && !checkForBreak(BreakLead, request))
            request.breakRequest.consumed = 1;
    }
}

bool SerialScheduler::checkForBreak(char leadByte, SerialRequest& request)
{
    SerialRequestQueue* requests = m_requests.load();
    if (!requests)
        return true;
    bool goesOn = true;
    if (leadByte == BreakLead) {
        const uint number = request.breakRequest.number;
        requests->visitQueued([&](SerialRequest& queued) {
            char* broken = nullptr;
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
    m_serial.load()->serial_out(status.destination, "%cR %c%c%03.3u%4.4s%s\r\n", StatusRecordByte, status.channelChar,
                                continuation, status.number % 1000, status.code, payload.constData());
}

void SerialScheduler::serveStatus(SerialRequest::StatusRequest& status, SerialRequest& request, RunningRace* race)
{
    if (status.broken)
        return;
    if (!checkForBreak(StatusLead, request)) {
        status.broken = 1;
        return;
    }
    Serial* serial = m_serial.load();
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
            int decimals = 0;
            for (int index = 0; index < 5; ++index) {
                if (precisions[index] == race->timePrecision())
                    decimals = index;
            }
            const qint64 step = race->precisionTicks();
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
                if (previous != 0)
                    sendStatus(status, '0', QByteArray::number(previous).rightJustified(3, '0') + "0000000");
                previous = run;
            }
            sendStatus(status, 'E', QByteArray::number(previous).rightJustified(3, '0') + "0000000");
        }
        return;
    case '5':
        if (race) {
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
    case '9':
        if (code == "9001") {
            sendStatus(status, 'E', "0010190000");
        } else if (code == "9002") {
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
            sendStatus(status, 'E', "0" + clock + "000");
            sendStatus(status, 'E', "1" + date + "0");
        } else if (code == "9000" && race && race->eventsModel()) {
            sendStatus(status, 'E', QByteArray::number(race->eventsModel()->count(true)).rightJustified(10, '0'));
        } else if (code == "9999") {
            // No device map and no identification text in this edition.
            sendStatus(status, 'E', QByteArray("P ") + programDigit(race) + "0" + "0" + "0000" + "0");
        } else if (code == "9111" && race) {
            printRanking();
        }
        return;
    default:
        return;
    }
}

// The ranking printout reads the rankings model and makes objects in the
// user interface's engine: it is built and printed on the thread that owns
// them, never here.
void SerialScheduler::printRanking()
{
    std::function<void()> print;
    {
        QMutexLocker lock(&m_rankingPrinterMutex);
        print = m_rankingPrinter;
    }
    if (!print || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), print, Qt::QueuedConnection);
}

// --- Groups ---

void SerialScheduler::serveGroups(SerialRequest::GroupRequest& group, SerialRequest& request, RunningRace* race)
{
    if (group.broken)
        return;
    GroupsListModelEx* groups = race ? race->groupsModel() : nullptr;
    if (!groups || !checkForBreak(GroupLead, request)) {
        group.broken = 1;
        return;
    }
    const uint run = race->currentRun();
    QByteArray ranges;
    uint count = 0;
    for (uint index = 0; groups->exist(run, index); ++index) {
        for (uint range = 0; groups->getBibFrom(run, index, range) != 0; ++range) {
            ranges += QByteArray::number(index + 1).rightJustified(3, '0')
                      + QByteArray::number(range + 1).rightJustified(3, '0')
                      + QByteArray::number(groups->getBibFrom(run, index, range)).rightJustified(5, '0')
                      + QByteArray::number(groups->getBibTo(run, index, range)).rightJustified(5, '0');
            ++count;
        }
    }
    m_serial.load()->serial_out(group.destination, "%cR %c%03.3u%05.5u%s\r\n", GroupAnswerByte, group.channelChar,
                                group.number % 1000, count % 100000, ranges.constData());
}

// --- Data ---

void SerialScheduler::serveData(SerialRequest::DataRequest& data, SerialRequest& request, RunningRace& race,
                                const OpenRaceTurn& turn)
{
    EventsListModelEx* events = race.eventsModel();
    if (data.broken || !events)
        return;
    if (!checkForBreak(DataLead, request)) {
        data.broken = 1;
        return;
    }
    Serial* serial = m_serial.load();
    const Selection selection = selectionOf(data);
    const boost::optional<uint> group = data.hasIndex ? boost::make_optional(uint(data.index)) : boost::none;
    GroupsListModelEx* groups = race.groupsModel();
    const QVector<EventsListModelEx::EventPtr> list = events->events();
    const auto taken = [&](int row) {
        const Entities::Event& event = *list.at(row);
        if (!matches(event, selection))
            return false;
        return !group || !groups || bool(groups->isOfGroup(uint(event.BibNumber()), uint(event.Run()), group));
    };
    const auto nextFrom = [&](int row) {
        while (row < list.size() && !taken(row))
            ++row;
        return row;
    };
    int current = nextFrom(0);
    if (current >= list.size()) {
        serial->formatRequestLine(data.channelChar, data.number, data.destination, 0, 0.0, 0, boost::optional<uint>(0U), 0, 0,
                                  0, data.kind, 'Z', 0, boost::none, 0);
        return;
    }
    uint remaining = isCounted(data.kind) ? data.bib : 0;
    for (;;) {
        // A stream over a long list takes seconds: a quit or the race's
        // close does not wait for it, and the race is not read once withdrawn.
        if (!sleepFor(int(RecordPaceMs)) || turn.isWithdrawn())
            return;
        if (!checkForBreak(DataLead, request)) {
            data.broken = 1;
            return;
        }
        const int next = nextFrom(current + 1);
        char continuation = next >= list.size() ? 'E' : 'R';
        if (remaining == 1)
            continuation = 'E';
        if (remaining > 0)
            --remaining;
        // The record tells the row as it is now, not as it was when the
        // answer began.
        EventsListModelEx::EventPtr event = events->getEventByRowIndex(list.at(current)->RowIndex());
        if (!event)
            event = list.at(current);
        const uint bib = uint(event->BibNumber());
        const uint run = uint(event->Run());
        const uint codeIndex = uint(event->PhysicalChannel());
        const uint channel = uint(event->LogicalChannel());
        const auto answer = [&](qint64 ticks, char kind, const QString& text = QString()) {
            serial->formatRequestLine(data.channelChar, data.number, data.destination, ticks, 0.0, bib, group, run,
                                      codeIndex, channel, kind, continuation, 0, event->Aux(), 0, text);
        };
        // The row as it is now: a change made to it since the stream began
        // (an annulment, a corrected bib) is kept, only the mark is added.
        const auto mark = [&](qint64 flags) {
            const EventsListModelEx::EventPtr live = events->getEventByRowIndex(event->RowIndex());
            if (!live)
                return;
            EventsListModelEx::EventPtr marked = Entities::copyOf(*live);
            marked->setFlag(marked->Flag() | flags);
            events->update(marked);
        };
        const auto result = [&]() {
            EventTimes times;
            events->calcTimes(QVariant(), 0, 0, 0, event, 1, &times, nullptr, race.bestTimeOfRuns(),
                              race.isSwimming() ? SWIMMING_MANUAL_FLAG : 0);
            return times;
        };
        const QString info = NetTimes::getInfo(event);
        switch (data.kind) {
        case '*':
        case '0':
            if (!((event->Flag() & ANN_FLAG) && (event->Flag() & (SKIPPED_FLAG | SKIPPED_LAP_FLAG))))
                answer(event->Ticks().value_or(0), stateKind(*event, false), info);
            break;
        case '1':
            if (const auto time = result().netTime)
                answer(*time, '1');
            break;
        case '2':
            if (!race.isSwimming() && !race.isSimpleStopwatch()) {
                if (const auto time = result().totalTime)
                    answer(*time, '2');
            }
            break;
        case '3':
        case 't':
            if (const auto time = result().lapTime)
                answer(*time, '3');
            break;
        case 'A':
        case 'P':
        case 'Q':
        case 'a':
        case 'S':
        case 's':
        case 'K':
            answer(event->Ticks().value_or(0), data.kind, info);
            break;
        case 'b':
        case 'l':
            mark(data.kind == 'b' ? SentMarkB : ConfirmedMarkB);
            answer(event->Ticks().value_or(0), stateKind(*event, true), info);
            break;
        case 'c':
            mark(SentMarkC);
            if (const auto time = result().netTime)
                answer(*time, '1', info);
            break;
        case 'd':
            mark(SentMarkD);
            if (const auto time = result().totalTime)
                answer(*time, '2');
            break;
        case 'q': {
            const qint64 flags = event->Flag();
            mark(((flags & SentMarkB) ? ConfirmedMarkB : 0) | ((flags & SentMarkC) ? ConfirmedMarkC : 0)
                 | ((flags & SentMarkD) ? ConfirmedMarkD : 0));
            break;
        }
        default:
            break;
        }
        if (continuation == 'E' || next >= list.size())
            return;
        current = next;
    }
}

} // namespace Kx::Qiv3::UI
