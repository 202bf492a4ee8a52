#pragma once

// What the tests of the single-start workers share: the worker with its
// turns in the test's hands, the keypad and the operator's boxes answered
// from a script, and a race file opened as the application opens it with
// its events, next-to lists and outputs read back.
#include "../events/eventsfixture.h"
#include "../race/racefilefixture.h"
#include "paperreading.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "events/timeentry.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/singlestartworker.h"
#include "prgs/programframe/workerkeypad.h"
#include "printer/printer.h"
#include "racedata/nexttoslistmodelex.h"
#include "recordingserial.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {

// A worker with its turns in the test's hands: the start of processing,
// one mailbox command, and the states that follow until the worker is idle
// or waits for the operator (the number entries, and the worker's own
// entry states given as RestingStates).
template <typename Worker, int... RestingStates>
class DrivenWorker : public Worker
{
public:
    using Worker::Worker;

    void begin() { this->startProcessing(); }
    void take(int code, const QVariant& a = QVariant()) { this->handleCommand(UI::MailboxCommand{code, a, QVariant()}); }
    // One turn of the state the worker is in (not IDLE).
    void step() { this->runState(this->workerState()); }
    // The states run, in order, until the worker rests.
    std::vector<int> settle()
    {
        std::vector<int> run;
        for (int turn = 0; turn < 10 && !isRestingState(this->workerState()); ++turn) {
            run.push_back(this->workerState());
            this->runState(this->workerState());
        }
        return run;
    }

    static bool isRestingState(int state)
    {
        return state == Worker::IDLE || state == Worker::NUMBER_ENTRY || state == Worker::EVENT_NUMBER_EDIT
               || ((state == RestingStates) || ...);
    }
};

// An event as the race file holds it (the confirmed and owner marks left
// out).
struct StoredEvent
{
    qint64 bib;
    qint64 run;
    qint64 flag;
    qint64 ticks;
    bool operator==(const StoredEvent& o) const
    {
        return bib == o.bib && run == o.run && flag == o.flag && ticks == o.ticks;
    }
};

inline std::ostream& operator<<(std::ostream& os, const StoredEvent& s)
{
    return os << "{bib " << s.bib << ", run " << s.run << ", flag " << s.flag << ", ticks " << s.ticks << "}";
}

// The data of a mailbox command that names an athlete (and a run).
inline QVariant setDataOf(uint bib, const boost::optional<quint32>& run = boost::none)
{
    auto data = QSharedPointer<UI::SetData>::create();
    data->bibNumber = bib;
    data->run = run;
    return QVariant::fromValue(data);
}

inline std::vector<std::string> texts(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& text : list)
        out.push_back(text.toStdString());
    return out;
}

// The keypad of a worker as the operator drives it: each entry takes the
// next scripted answer and is noted with what it offered; none left, the
// entry is left with Escape and its start value, and after many such
// answers the test fails. A time correction is left without change; the
// keys the worker ends an entry with are noted. The worker may run on a
// thread of its own: the script is read there under the mutex.
class ScriptedKeypad : public UI::WorkerKeypad, public UI::TimeEntry
{
public:
    // The key of an answer that lets the entry's own time run out.
    static constexpr int TimedOut = -1;
    static constexpr int MaxUnanswered = 50;

    // The number in the field and the key that ended the entry.
    struct Answer
    {
        uint number = 0;
        int key = 0;
        bool alt = false;
    };

    struct Offered
    {
        QString field;
        quint32 initial = 0;
        quint32 min = 0;
        quint32 max = 0;
        boost::optional<quint32> timeout;
        quint64 exitKeys = 0;
        bool zeroIsValue = false;
    };

    bool isEntryOpen() const override { return isOpen; }
    void quitEntry() override {}
    void setError() override {}
    TimeEntry& timeEntry() override { return *this; }
    NumberResult getNumber(const NumberEntry& entry) override
    {
        QMutexLocker lock(&mutex);
        offered.push_back({entry.field ? entry.field->objectName() : QString(), entry.initial, entry.min.value_or(0),
                           entry.max.value_or(0), entry.timeout, entry.exitKeys, entry.zeroIsValue});
        if (answers.empty()) {
            // An entry that starts again on Escape would ask for ever.
            if (++unanswered > MaxUnanswered)
                throw std::runtime_error("the worker keeps asking for a number the test did not script");
            return {entry.initial, Qiv3Enum::QKEY_ESCAPE, false};
        }
        const Answer answer = answers.front();
        answers.pop_front();
        if (answer.key == TimedOut)
            return {entry.initial, entry.timeout ? entry.timeoutKey : int(Qiv3Enum::QKEY_ESCAPE), false};
        return {answer.number, answer.key, answer.alt};
    }
    void endEntryWithKey(int key) override { endedWith.push_back(key); }
    bool isAltPressed() const override { return isAltHeld; }
    int takeTypedKey() override
    {
        if (typedKeys.empty())
            return 0;
        const int key = typedKeys.front();
        typedKeys.pop_front();
        return key;
    }
    void putBackTypedKey(int key) override { typedKeys.push_front(key); }
    qint64 getTime(QObject*, bool, bool, const boost::optional<qint64>& initial, quint64, bool, int* keyOut) override
    {
        if (keyOut)
            *keyOut = Qiv3Enum::QKEY_ESCAPE;
        return initial.value_or(0);
    }

    void script(const std::vector<Answer>& list)
    {
        QMutexLocker lock(&mutex);
        answers.assign(list.begin(), list.end());
    }
    bool isScriptDone() const
    {
        QMutexLocker lock(&mutex);
        return answers.empty();
    }

    mutable QMutex mutex;
    std::deque<Answer> answers;
    int unanswered = 0;
    std::deque<int> typedKeys;
    std::vector<Offered> offered;
    std::vector<int> endedWith;
    bool isAltHeld = false;
    bool isOpen = false;
};

// The operator's boxes as the test answers them: each title asked is noted
// (an input box or a question with its soft keys), "are you sure" answers
// answerSure, a question answers questionKey (Escape: the box's own escape
// key), an input box the next scripted text and key (none left: 0).
class ScriptedOperatorBoxes
{
protected:
    void installBoxes()
    {
        s_current = this;
        UI::EventsListModelEx::setOperatorBoxes(&s_boxes);
        UI::EventsListModelEx::setOperatorInputBox(&inputBox);
    }
    void removeBoxes()
    {
        UI::EventsListModelEx::setOperatorInputBox(nullptr);
        UI::EventsListModelEx::setOperatorBoxes(nullptr);
        s_current = nullptr;
    }

    QStringList asked;
    bool answerSure = false;
    int questionKey = Qiv3Enum::QKEY_F5;
    std::deque<std::pair<QString, int>> inputAnswers;

private:
    static QString withSoftKeys(const QString& title, const QStringList& softKeys)
    {
        return title + QLatin1String(" [") + softKeys.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    static int inputBox(const QString& title, QString& text, const QStringList& softKeys, int, int, const QString&)
    {
        s_current->asked << withSoftKeys(title, softKeys);
        if (s_current->inputAnswers.empty())
            return 0;
        const auto answer = s_current->inputAnswers.front();
        s_current->inputAnswers.pop_front();
        text = answer.first;
        return answer.second;
    }
    static bool sure(const QString& title)
    {
        s_current->asked << title;
        return s_current->answerSure;
    }
    static int question(const QString& title, const QStringList& softKeys, int escKey, int)
    {
        s_current->asked << withSoftKeys(title, softKeys);
        return s_current->questionKey == Qiv3Enum::QKEY_ESCAPE ? escKey : s_current->questionKey;
    }

    static inline ScriptedOperatorBoxes* s_current = nullptr;
    static inline const UI::EventsListModelEx::OperatorBoxes s_boxes{&sure, &question};
};

// A fixture whose operator's boxes answer from the test's script.
template <typename Fixture>
class WithScriptedBoxes : public Fixture, protected ScriptedOperatorBoxes
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        installBoxes();
    }

    void TearDown() override
    {
        removeBoxes();
        Fixture::TearDown();
    }
};

// A worker of the single-start program on a race of a real race file: the
// mailboxes, the info messages and the application's hooks in the test's
// hands, the keypad scripted.
template <typename Driven>
class SingleStartWorkerTest : public RaceFileTest
{
protected:
    static constexpr qint64 TicksPerSecond = 50000;
    // The mailboxes of the lap and stop workers.
    static constexpr int LapMailbox = 1;
    static constexpr int StopMailbox = 2;

    void SetUp() override
    {
        RaceFileTest::SetUp();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int, const QString&) { messages << text; });
        auto hooks = std::make_shared<UI::SingleStartWorker::ApplicationHooks>();
        hooks->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto pad = std::make_unique<ScriptedKeypad>();
            keypad = pad.get();
            return pad;
        };
        installHooks(*hooks);
        UI::SingleStartWorker::setApplicationHooks(hooks);
    }

    // A fixture adds hooks of its own here before they are installed.
    virtual void installHooks(UI::SingleStartWorker::ApplicationHooks&) {}

    void TearDown() override
    {
        // The impulse buffers outlive the race: the next case starts empty.
        UI::RawEventsListModel::clearAllEvents();
        m_worker.reset();
        if (m_race)
            close(m_race);
        UI::CoreContext::setOpenRace(nullptr);
        UI::CoreContext::setMailboxes(nullptr);
        UI::CoreContext::setInfoMessageSink(nullptr);
        UI::SingleStartWorker::setApplicationHooks(nullptr);
        RaceFileTest::TearDown();
    }

    // A race opened as the application opens it, in the race's run (0:
    // each athlete's own run).
    UI::PrgSingleStart& openRace(uint currentRun, bool isNew)
    {
        m_entity = storeRace(QStringLiteral("SI_AS"));
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, m_entity, isNew);
        m_race->setOutputs(&printer, &serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        m_race->setCurrentRun(currentRun);
        return *UI::programOf<UI::PrgSingleStart>(m_race);
    }

    static qint64 ticksAt(int hour, int minute, double seconds = 0)
    {
        return UI::DateTime::qDateTimeToTicks(QDateTime(QDate::currentDate(), QTime(hour, minute)))
               + qint64(seconds * TicksPerSecond);
    }

    // The events of the race file, in stored order; of one logical channel
    // when one is given.
    std::vector<StoredEvent> storedEvents(const boost::optional<qint64>& logicalChannel = boost::none) const
    {
        const QString select = QStringLiteral("SELECT BibNumber, Run, Flag, Ticks FROM Events WHERE idRace = ?");
        const QString order = QStringLiteral(" ORDER BY RowIndex");
        QSqlQuery query =
            logicalChannel
                ? exec(select + QStringLiteral(" AND LogicalChannel = ?") + order, {m_entity->idRace(), *logicalChannel})
                : exec(select + order, {m_entity->idRace()});
        std::vector<StoredEvent> rows;
        while (query.next())
            rows.push_back({query.value(0).toLongLong(), query.value(1).toLongLong(),
                            query.value(2).toLongLong() & ~(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG),
                            query.value(3).toLongLong()});
        return rows;
    }

    // The kinds of the serial records sent so far, one letter each.
    QString serialKinds() const
    {
        QString kinds;
        for (const UI::TestSerial::RecordingSerial::EventOutput& output : serial.sentEvents())
            kinds += QLatin1Char(output.kind);
        return kinds;
    }

    int pending(int mailbox) const { return m_mailboxes.mailbox(mailbox)->count(); }

    // The next-to lists computed again from the events, as a change of the
    // events asks; serves this thread until they are.
    void recomputeNextToLists() const
    {
        UI::NextTosListModelEx* nextTo = m_race->nextToModel();
        if (!nextTo)
            return;
        nextTo->refresh();
        QElapsedTimer timer;
        timer.start();
        while (!nextTo->isListsReady() && timer.elapsed() < 20000)
            UI::Utils::processEvents(2, 0);
        QCoreApplication::processEvents();
    }

    // What the serial lines and the printer got since a case marked its
    // start: the serial records' kinds, and on the paper the kinds of the
    // event lines and the other lines.
    void markOutputs()
    {
        m_serialMark = serial.sentEvents().size();
        m_paperMark = paper.lines().size();
    }

    std::string newSerialKinds() const { return serialKinds().mid(m_serialMark).toStdString(); }

    std::vector<uint> newPrintedLineTypes() const { return lineTypesOn(paper.lines().mid(m_paperMark)); }
    // The kinds of the event lines among paper lines.
    std::vector<uint> lineTypesOn(const QStringList& lines) const
    {
        std::vector<uint> kinds;
        for (int i = 1; i < lines.size(); ++i) {
            if (lines.at(i - 1).startsWith(QLatin1Char('#')))
                kinds.push_back(UI::TestPaper::kindOfCode(printer, lines.at(i).left(2)));
        }
        return kinds;
    }

    // The new lines that belong to no event line and no result (number
    // lines, time lines, the blank line that ends them).
    std::vector<std::string> newPrintedTexts() const
    {
        static const QRegularExpression resultLine(QStringLiteral("^([NF] \\d+ +(Run   N\\.\\d+ *)?|   .*|)$"));
        std::vector<std::string> printed;
        const QStringList lines = paper.lines().mid(m_paperMark);
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).startsWith(QLatin1Char('#')))
                ++i;
            else if (!resultLine.match(lines.at(i)).hasMatch())
                printed.push_back(lines.at(i).toStdString());
        }
        return printed;
    }

    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    UI::TestSerial::RecordingSerial serial;
    TestBufferOwner buffers;
    ScriptedKeypad* keypad = nullptr;
    QStringList messages;
    Entities::EntityPtr<Entities::Race> m_entity;
    QSharedPointer<UI::RunningRace> m_race;
    std::unique_ptr<Driven> m_worker;

private:
    UI::WorkerMailboxes m_mailboxes;
    int m_serialMark = 0;
    int m_paperMark = 0;
};

} // namespace Kx::Qiv3::Test
