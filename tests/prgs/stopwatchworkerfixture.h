#pragma once

// The simple stopwatch's worker on a real race file with its turns in the
// test's hands: impulses put into the raw-event buffers as the event handler
// puts them, the operator's boxes answered from a script, and what the race
// file, the boards, the serial lines and the paper got read back.
#include "paperreading.h"
#include "simplestopwatchfixture.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/operatorboxes.h"
#include "race/openraceturn.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <deque>
#include <string>

namespace Kx::Qiv3::Test {

// The short names the stopwatch's tests use, and the raw-event buffers the
// stopwatch takes its impulses from.
namespace StopwatchTestNames {
using P = Qiv3Enum;
using UI::PrgSimpleStopwatch;
using W = UI::SimpleStopwatchThread;
constexpr int Start = W::StartBuffer;
constexpr int Stop = W::StopBuffer;
constexpr int Lap = W::LapBuffer;
} // namespace StopwatchTestNames

// The worker with its commands taken on the test's thread.
class DrivenStopwatch : public UI::SimpleStopwatchThread
{
public:
    using SimpleStopwatchThread::SimpleStopwatchThread;
    void begin() { startProcessing(); }
    void take(int code, const QVariant& a = QVariant(), const QVariant& b = QVariant())
    {
        handleCommand(UI::MailboxCommand{code, a, b});
    }
};

class StopwatchWorkerTest : public SimpleStopwatchTest
{
protected:
    using Worker = UI::SimpleStopwatchThread;
    static constexpr qint64 Second = TicksPerSecond;

    void SetUp() override
    {
        SimpleStopwatchTest::SetUp();
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->enableRunningTime = [this](int) { ++runningTimeStarts; };
        hooks->loadSoftwareTimer = [this](int index, uint count) {
            if (index == UI::PrgSimpleStopwatch::LapBlockTimer)
                lapTimer.load(int(count));
        };
        hooks->isStopHoldoffSwitchedOff = [this] { return isStopHoldoffOff; };
        UI::setProgramWorkerHooks(hooks);
        UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int, const QString&) { infoMessages << text; });
        s_current = this;
        UI::EventsListModelEx::setOperatorBoxes(&s_boxes);
        // Impulses of a few minutes ago, so that every step lies in the past.
        base = UI::DateTime::getDateTime() / Second * Second - 300 * Second;
    }

    void TearDown() override
    {
        // The race is closed as the application closes it: after the print
        // jobs holding it have ended.
        EXPECT_TRUE(waitFor([] { return !isPrinting(); })) << "a print job never ended";
        UI::EventsListModelEx::setOperatorBoxes(nullptr);
        s_current = nullptr;
        UI::CoreContext::setInfoMessageSink(nullptr);
        SimpleStopwatchTest::TearDown();
    }

    // Whether a print job still holds the race (a job holds it from the
    // moment it is asked for until it ends).
    static bool isPrinting() { return UI::OpenRaceTurn::hasTurnsUnderWay(); }

    // A race of the code with its program's settings as the case wants
    // them, and the worker made for it as the program makes it, started.
    DrivenStopwatch& start(const QString& code = QStringLiteral("SS_AT"),
                           const std::function<void(UI::PrgSimpleStopwatch&)>& settings = {})
    {
        program = &open(code);
        program->setTimeLapBlocked(0);
        program->setStopTimeAfterArrival(0);
        program->setCurrentLapToBeStop(1);
        board().setProperty("stopAfterFirstArrival", false);
        // Every event line on the paper, as a person asks the printer for.
        printer.setIsPrintCrono(true);
        if (settings)
            settings(*program);
        auto made = std::make_unique<DrivenStopwatch>(program, nullptr);
        worker = made.get();
        program->setSimpleStopwatchThread(std::move(made));
        worker->begin();
        statuses = std::make_unique<QSignalSpy>(worker, &Worker::statusChanged);
        boardMark = board().sentCommands().size();
        serialMark = serial.sentEvents().size();
        paper.clear();
        return *worker;
    }

    // One impulse put where the event handler puts it, at seconds after
    // the base, and the command that announces it taken.
    void impulse(int buffer, double seconds, boost::optional<qlonglong> channel = boost::none, uint bib = 0,
                 const boost::optional<qint64>& ticksAux = boost::none)
    {
        const qlonglong logical = channel ? *channel
                                  : buffer == Worker::StartBuffer ? qlonglong(Qiv3Enum::QSTART)
                                  : buffer == Worker::StopBuffer  ? qlonglong(Qiv3Enum::QSTOP)
                                                                  : qlonglong(Qiv3Enum::QLAP1);
        EventPtr raw = rawEvent(0, logical, ticksAt(seconds));
        raw->setPhysicalChannel(buffer == Worker::StartBuffer ? 1 : buffer == Worker::StopBuffer ? 2 : 3);
        raw->setBibNumber(bib);
        raw->setTicksAux(ticksAux);
        UI::RawEventsListModel::putEvent(buffer, raw);
        worker->take(Worker::NewEventCommand);
    }

    // An impulse put into its buffer and announced, as the event handler
    // does, for the loop to take on its turn.
    void putAnnounced(int buffer, double seconds, boost::optional<qlonglong> channel = boost::none)
    {
        const qlonglong logical = channel ? *channel
                                  : buffer == Worker::StartBuffer ? qlonglong(Qiv3Enum::QSTART)
                                  : buffer == Worker::StopBuffer  ? qlonglong(Qiv3Enum::QSTOP)
                                                                  : qlonglong(Qiv3Enum::QLAP1);
        EventPtr raw = rawEvent(0, logical, ticksAt(seconds));
        UI::RawEventsListModel::putEvent(buffer, raw);
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, Worker::NewEventCommand, QVariant(), QVariant());
    }

    // The commands waiting in the mailbox, taken in order as the loop takes
    // them.
    void takeMailbox()
    {
        while (const auto command = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0))
            worker->take(command->id, command->a, command->b);
    }

    qint64 ticksAt(double seconds) const { return base + qint64(seconds * Second); }

    // The program's worker started and then shown, as the page does: the
    // first entry starts the worker paused, the second lets it run. The
    // second waits for the worker's own start, which reads the entry marks
    // the second entry changes.
    UI::SimpleStopwatchThread* startWorkerThread(QObject& page)
    {
        program->init(&page);
        UI::SimpleStopwatchThread* started = program->simpleStopwatchThread();
        QElapsedTimer waited;
        waited.start();
        while (started && !started->isWaiting() && waited.elapsed() < 10000)
            QThread::msleep(1);
        EXPECT_TRUE(started && started->isWaiting());
        program->init(&page);
        return started;
    }


    // The events of the race file in stored order, each as
    // "channel/flag/Aux/TicksAux/bib/run" (the confirmed and owner marks
    // left out, "-" for none).
    std::string stored()
    {
        return sqlite3(QStringLiteral(
            "SELECT group_concat(r, ' | ') FROM (SELECT LogicalChannel || '/' || (Flag & ~%1) || '/' || "
            "ifnull(Aux, '-') || '/' || ifnull(TicksAux / %2, '-') || '/' || BibNumber || '/' || Run AS r "
            "FROM Events WHERE idRace = '%3' ORDER BY RowIndex)")
                           .arg(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG)
                           .arg(Second)
                           .arg(m_entity->idRace().toString()));
    }

    // Where the first start lies: "midnight", or seconds after the base.
    std::string firstStartAt()
    {
        const std::string ticks = sqlite3(QStringLiteral("SELECT Ticks FROM Events WHERE idRace = '%1' AND "
                                                         "LogicalChannel = 0 ORDER BY RowIndex LIMIT 1")
                                              .arg(m_entity->idRace().toString()));
        const qint64 value = QString::fromStdString(ticks).toLongLong();
        if (value % TicksPerDay == 0)
            return "midnight";
        return QString::number(double(value - base) / Second).toStdString();
    }

    // A start stored before the worker runs.
    void storeStart(uint bib, uint run)
    {
        ASSERT_TRUE(race().eventsModel()->store(boost::none, bib, run, Qiv3Enum::QSTART, 1, ticksAt(-100),
                                                EventFlags::START_BIT_FLAG));
    }

    // The statuses the worker went through, as their numbers.
    std::string statusSequence() const
    {
        QStringList list;
        for (const QList<QVariant>& change : *statuses)
            list << QString::number(int(change.at(0).value<SSEnum::Status>()));
        return list.join(QLatin1Char(' ')).toStdString();
    }

    // The board commands since the worker started, as
    // "board:code:channel" ("N" for no channel, "S" for the stop).
    std::string boards() const
    {
        QStringList list;
        const auto sent = board().sentCommands();
        for (int i = boardMark; i < sent.size(); ++i) {
            const auto& command = sent.at(i);
            const QString channel = command.logicalChannel == Qiv3Enum::QNO_LOGICAL_CHANNEL ? QStringLiteral("N")
                                    : command.logicalChannel == Qiv3Enum::QSTOP
                                        ? QStringLiteral("S")
                                        : QString::number(command.logicalChannel);
            list << QStringLiteral("%1:%2:%3").arg(command.board).arg(command.code).arg(channel);
        }
        return list.join(QLatin1Char(' ')).toStdString();
    }

    // The serial records of events since the worker started, as
    // "channel:kind" ("S" for the stop).
    std::string serialRecords() const
    {
        QStringList list;
        const auto sent = serial.sentEvents();
        for (int i = serialMark; i < sent.size(); ++i) {
            const qlonglong channel = sent.at(i).event->LogicalChannel();
            list << QStringLiteral("%1:%2")
                        .arg(channel == Qiv3Enum::QSTOP ? QStringLiteral("S") : QString::number(channel))
                        .arg(QLatin1Char(sent.at(i).kind));
        }
        return list.join(QLatin1Char(' ')).toStdString();
    }

    // The event lines on the paper ("kind bib") and the labelled time lines
    // ("LAP", "RESET", ...), in order.
    std::string printed() const
    {
        QStringList list;
        const QStringList lines = paper.lines();
        const QStringList events = UI::TestPaper::eventLinesOn(printer, lines);
        int eventIndex = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i).trimmed();
            // An event line begins in the first column; a result's stop
            // number ("   #1") is no event line.
            if (lines.at(i).startsWith(QLatin1Char('#')) && eventIndex < events.size())
                list << QStringLiteral("E") + events.at(eventIndex++);
            for (const char* label : {"LAP", "RESET", "PauseT", "GAP GR."}) {
                if (line.startsWith(QLatin1String(label)))
                    list << QString::fromLatin1(label);
            }
        }
        return list.join(QLatin1Char(' ')).toStdString();
    }

    // The answers the operator gives to the boxes asked, in order; none
    // left: Escape.
    std::deque<int> answers;
    // The answers to the yes-or-no boxes, in order; none left: no.
    std::deque<bool> sureAnswers;
    QStringList asked;
    QStringList infoMessages;
    UI::PrgSimpleStopwatch* program = nullptr;
    DrivenStopwatch* worker = nullptr;
    std::unique_ptr<QSignalSpy> statuses;
    qint64 base = 0;
    int runningTimeStarts = 0;
    bool isStopHoldoffOff = false;
    int boardMark = 0;
    int serialMark = 0;

private:
    static int question(const QString& title, const QStringList&, int escKey, int)
    {
        s_current->asked << title;
        if (s_current->answers.empty())
            return escKey;
        const int key = s_current->answers.front();
        s_current->answers.pop_front();
        return key;
    }
    static bool sure(const QString& title)
    {
        s_current->asked << title;
        if (s_current->sureAnswers.empty())
            return false;
        const bool yes = s_current->sureAnswers.front();
        s_current->sureAnswers.pop_front();
        return yes;
    }

    static inline StopwatchWorkerTest* s_current = nullptr;
    static inline const UI::OperatorBoxes s_boxes{&sure, &question};
};

} // namespace Kx::Qiv3::Test
