#pragma once

// A show jumping race on a real race file with a worker whose turns are in
// the test's hands: the impulses it takes, the boxes it asks (answered from
// the test), the tones, timers and running-time starts it asks of the
// application, and the events it stores as sqlite3 reads them.
#include "showjumpingfixture.h"

#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "displayboard/runningdisplayboard.h"
#include "events/raweventslistmodel.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QStringList>

#include <ostream>

namespace Kx::Qiv3::Test {

// What the hooks note, appended from the worker's thread and the running
// display's scheduler thread at once: every access under one lock.
class LockedNotes
{
public:
    LockedNotes& operator<<(const QString& note)
    {
        QMutexLocker lock(&m_mutex);
        m_notes << note;
        return *this;
    }
    QStringList list() const
    {
        QMutexLocker lock(&m_mutex);
        return m_notes;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_notes.clear();
    }
    bool contains(const QString& note) const { return list().contains(note); }
    bool isEmpty() const { return list().isEmpty(); }
    QStringList filter(const QString& part) const { return list().filter(part); }
    QStringList mid(int from, int count) const { return list().mid(from, count); }
    QString join(QChar separator) const { return list().join(separator); }
    friend bool operator==(const LockedNotes& notes, const QStringList& other) { return notes.list() == other; }
    friend void PrintTo(const LockedNotes& notes, std::ostream* out)
    {
        *out << notes.join(QLatin1Char('|')).toStdString();
    }

private:
    mutable QMutex m_mutex;
    QStringList m_notes;
};

// The worker with its turns in the test's hands.
class DrivenShowJumping : public UI::ShowJumpingThread
{
public:
    using UI::ShowJumpingThread::ShowJumpingThread;

    void begin() { startProcessing(); }
    void setUiStatusForTest(SJEnum::UiStatus uiStatus) { setUiStatus(uiStatus); }
    void setStopEventForTest(const EventPtr& event) { setStopEvent(event); }
    // One command, without the start of a turn.
    void handle(int code, const QVariant& a = QVariant(), const QVariant& b = QVariant())
    {
        handleCommand(UI::MailboxCommand{code, a, b});
    }
    // The limit bits the running display handed over, written as the
    // worker's loop writes them.
    void takeLimitFlags()
    {
        QVariant a;
        QVariant b;
        while (UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, LimitFlagsCommand, a, b, true))
            handle(LimitFlagsCommand, a, b);
    }
    // One turn: the start of the turn, then the command.
    void turn(int code, const QVariant& a = QVariant())
    {
        beginTurn();
        handleCommand(UI::MailboxCommand{code, a, QVariant()});
    }
    // The commands the worker posted to itself, taken in order as its loop
    // takes them.
    void handlePosted()
    {
        while (const boost::optional<UI::MailboxCommand> command =
                   UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0))
            handleCommand(*command);
    }
    // The start of a turn alone: the status refresh of an idle turn.
    void idleTurn() { beginTurn(); }
    // A turn that takes an impulse, and the start of the next one (which
    // confirms it).
    void takeOne()
    {
        turn(NewEventCommand);
        beginTurn();
    }
};

class ShowJumpingWorkerTest : public ShowJumpingTest
{
protected:
    using Worker = DrivenShowJumping;
    using P = Qiv3Enum;
    using S = SJEnum;
    static constexpr qint64 Second = TicksPerSecond;
    static constexpr qint64 Base = 36000 * Second;
    // The marks the store adds by itself, left out of what is compared.
    static constexpr qint64 StoreMarks = EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG;

    void SetUp() override
    {
        ShowJumpingTest::SetUp();
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->enableRunningTime = [this](int) { noted << QStringLiteral("runningTime"); };
        workers->loadSoftwareTimer = [this](int index, uint count) {
            noted << QStringLiteral("timer(%1,%2)").arg(index).arg(count);
        };
        workers->eventBeep = [this] { noted << QStringLiteral("beep"); };
        workers->sound = [this](uint hz, uint ms) { noted << QStringLiteral("tone(%1,%2)").arg(hz).arg(ms); };
        UI::setProgramWorkerHooks(workers);
        auto frame = std::make_shared<UI::ProgramFrameHooks>(*UI::programFrameHooks());
        frame->stopRunningTime = [this] { noted << QStringLiteral("stopRunningTime"); };
        UI::setProgramFrameHooks(frame);
        UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int, const QString&) { infoMessages << text; });
        UI::EventsListModelEx::setOperatorBoxes(&s_boxes);
        s_answer = 0;
        s_asked.clear();
    }

    void TearDown() override
    {
        if (m_program)
            m_program->setShowJumpingThread(nullptr);
        m_program = nullptr;
        UI::EventsListModelEx::setOperatorBoxes(nullptr);
        UI::CoreContext::setInfoMessageSink(nullptr);
        ShowJumpingTest::TearDown();
    }

    // A show jumping race with a worker on the test's thread, bib 7 in run
    // 1, no countdown length unless set, in the status given.
    Worker& openWorker(S::Status status = S::IDLE)
    {
        m_program = &openSj();
        auto worker = std::make_unique<Worker>(m_program, nullptr, nullptr);
        Worker& driven = *worker;
        m_program->setShowJumpingThread(std::move(worker));
        race().setCurrentRun(1);
        driven.setBibNumber(7);
        driven.setStatus(status, false, true);
        UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
        return driven;
    }

    UI::PrgShowJumping& program() const { return *m_program; }


    // The end of one case of a table: the worker goes with its race.
    void closeCase()
    {
        if (m_program)
            m_program->setShowJumpingThread(nullptr);
        m_program = nullptr;
        closeAll();
        // The next case times a race of its own.
        m_entity.reset();
        m_code.clear();
        m_serialBefore = serial.sentEvents().size();
    }

    // One value of the race's events as sqlite3 reads it: the select over
    // the events of the race that match the condition, in list order.
    std::string eventsValue(const QString& select, const QString& condition = QStringLiteral("1")) const
    {
        return sqlite3(QStringLiteral("SELECT %1 FROM (SELECT * FROM Events WHERE idRace = '%2' AND (%3) ORDER BY "
                                      "RowIndex)")
                           .arg(select, m_entity->idRace().toString(), condition));
    }

    // An impulse as the event handler buffers it.
    static EventPtr impulse(qint64 ticks, uint physical, uint logical)
    {
        auto event = EventPtr::create(QVariant(newEventKey()));
        event->setTicks(ticks);
        event->setPhysicalChannel(physical);
        event->setLogicalChannel(logical);
        return event;
    }
    static EventPtr put(int buffer, qint64 ticks, uint physical, uint logical)
    {
        EventPtr event = impulse(ticks, physical, logical);
        UI::RawEventsListModel::putEvent(buffer, event);
        return event;
    }

    // The stored events of the race as sqlite3 reads them, in list order:
    // bib/run/channel/flags(without the store's marks)/ticks/ticksAux/
    // penalty/correction.
    std::string storedEvents() const
    {
        return sqlite3(QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel || '/' || "
                                      "(Flag & ~%1) || '/' || IFNULL(Ticks, '-') || '/' || IFNULL(TicksAux, '-') || "
                                      "'/' || IFNULL(Penalty, '-') || '/' || IFNULL(TimeCorrection, '-'), ' ') FROM "
                                      "(SELECT * FROM Events WHERE idRace = '%2' ORDER BY RowIndex)")
                           .arg(StoreMarks)
                           .arg(m_entity->idRace().toString()));
    }

    // The serial record kinds sent, each with its event's channel.
    std::string serialRecords() const
    {
        QStringList out;
        const auto outputs = serial.sentEvents();
        for (int index = m_serialBefore; index < outputs.size(); ++index)
            out << QStringLiteral("%1@%2").arg(QLatin1Char(outputs[index].kind)).arg(outputs[index].event->LogicalChannel());
        return out.join(QLatin1Char(' ')).toStdString();
    }

    // The board commands sent: code/channel/stop pause/lap pause.
    std::string boardCommands(int from = 0) const
    {
        QStringList out;
        const auto commands = board().sentCommands();
        for (int index = from; index < commands.size(); ++index) {
            const auto& command = commands[index];
            const auto pause = [](const boost::optional<uint>& value) {
                return value ? QString::number(*value) : QStringLiteral("-");
            };
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(command.code)
                       .arg(command.logicalChannel)
                       .arg(pause(command.stopPause), pause(command.lapPause));
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }

    // The printed text with its line ends shown.
    std::string printed() const
    {
        QString text = paper.text();
        text.replace(QStringLiteral("\r"), QString()).replace(QLatin1Char('\n'), QLatin1Char('|'));
        return text.toStdString();
    }

    // The last text a signal of the worker carried.
    static std::string lastText(const QSignalSpy& spy)
    {
        return spy.isEmpty() ? std::string("<none>") : spy.last().at(0).toString().toStdString();
    }

    void clearOutputs()
    {
        paper.clear();
        noted.clear();
    }

    static int askQuestion(const QString& title, const QStringList&, int, int)
    {
        s_asked << title;
        return s_answer;
    }
    static bool askSure(const QString& title)
    {
        s_asked << title;
        return false;
    }

    LockedNotes noted;
    LockedNotes infoMessages;
    static inline QStringList s_asked;
    static inline int s_answer = 0;
    static inline const UI::EventsListModelEx::OperatorBoxes s_boxes{&askSure, &askQuestion};
    UI::PrgShowJumping* m_program = nullptr;
    // The serial outputs of the cases before.
    int m_serialBefore = 0;
};

// The worker fixture whose resets and restores do not wait for a running
// display, with events stored straight into the race file.
class ShowJumpingStoredEventsTest : public ShowJumpingWorkerTest
{
public:
    // The values of a stored event; the time from the fixture's base.
    struct Stored
    {
        qint64 offset = 0;
        qint64 ticksAux = 0;
        double penalty = 0.0;
        qint64 correction = 0;
    };
    EventPtr store(uint bib, uint run, uint channel, qint64 flag, const Stored& values)
    {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = Base + values.offset;
        fields.ticksAux = values.ticksAux;
        fields.timeCorrection = values.correction;
        fields.penalty = values.penalty;
        EventPtr event = race().eventsModel()->store(boost::none, bib, run, channel, 1, flag, fields);
        if (!event)
            throw std::runtime_error("event refused");
        return event;
    }

protected:
    void SetUp() override
    {
        ShowJumpingWorkerTest::SetUp();
        UI::ShowJumpingThread::setRunningDisplayStopMs(0);
    }
    void TearDown() override
    {
        UI::ShowJumpingThread::setRunningDisplayStopMs(UI::ShowJumpingThread::DefaultRunningDisplayStopMs);
        ShowJumpingWorkerTest::TearDown();
    }

    // The printed lines, each as the paper shows it.
    std::vector<std::string> printedLines() const
    {
        std::vector<std::string> out;
        for (const QString& line : paper.lines())
            out.push_back(line.toStdString());
        return out;
    }
};

} // namespace Kx::Qiv3::Test
