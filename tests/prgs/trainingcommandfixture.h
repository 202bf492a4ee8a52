#pragma once

// The training workers' operator commands on a real race file: the keypad
// entries and the confirmation boxes answered from the test's script, and
// the worker's turns in the test's hands.
#include "trainingeventfixture.h"

#include "events/timeentry.h"
#include "prgs/programframe/workerkeypad.h"

#include <QMutex>
#include <QMutexLocker>

#include <deque>
#include <memory>

namespace Kx::Qiv3::Test {

// The worker's keypad as the operator types on it: each entry takes the
// next answer of its kind (number, text or time) and notes what it offered;
// with no answer left it is left with Escape and its start value.
class TrainingKeypad : public UI::WorkerKeypad, public UI::TimeEntry
{
public:
    struct Answer
    {
        QString value;
        int key = Qt::Key_Return;
    };

    bool isEntryOpen() const override { return false; }
    void quitEntry() override {}
    void setError() override {}
    TimeEntry& timeEntry() override { return *this; }
    NumberResult getNumber(const NumberEntry& entry) override
    {
        const Answer answer = next(QStringLiteral("number %1").arg(entry.initial));
        NumberResult result;
        result.key = answer.key;
        result.number = answer.value.isEmpty() ? entry.initial : answer.value.toUInt();
        return result;
    }
    TextResult getText(QObject*, const QString& initial) override
    {
        const Answer answer = next(QStringLiteral("text %1").arg(initial));
        return {answer.key == Qt::Key_Escape ? initial : answer.value, answer.key};
    }
    // Times are typed as ticks.
    qint64 getTime(QObject*, bool, bool, const boost::optional<qint64>& initial, quint64, bool, int* keyOut) override
    {
        const Answer answer = next(QStringLiteral("time %1").arg(initial.value_or(0)));
        if (keyOut)
            *keyOut = answer.key;
        return answer.key == Qt::Key_Escape || answer.value.isEmpty() ? initial.value_or(0)
                                                                       : answer.value.toLongLong();
    }

    void script(std::initializer_list<Answer> list)
    {
        QMutexLocker lock(&m_mutex);
        m_answers.assign(list.begin(), list.end());
    }
    QStringList offered() const
    {
        QMutexLocker lock(&m_mutex);
        return m_offered;
    }

private:
    Answer next(const QString& offer)
    {
        QMutexLocker lock(&m_mutex);
        m_offered << offer;
        if (m_answers.empty())
            return {QString(), Qt::Key_Escape};
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    mutable QMutex m_mutex;
    std::deque<Answer> m_answers;
    QStringList m_offered;
};

class TrainingCommandTest : public TrainingEventTest
{
protected:
    void SetUp() override
    {
        TrainingEventTest::SetUp();
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto pad = std::make_unique<TrainingKeypad>();
            pad_ = pad.get();
            return pad;
        };
        UI::setProgramWorkerHooks(hooks);
    }

public:
    TrainingKeypad& pad() { return *pad_; }
    UI::TrainingWorker& trainingWorkerOf() { return *trainingWorker; }
    using TrainingEventTest::storedEvents;
    using StopwatchWorkerTest::asked;
    using StopwatchWorkerTest::infoMessages;
    using StopwatchWorkerTest::sureAnswers;

    // One turn of the worker without a command.
    static void idleTurn(UI::TrainingWorker& w)
    {
        if (auto* driven = dynamic_cast<DrivenLight*>(&w))
            driven->idle();
        else
            static_cast<DrivenVintage&>(w).idle();
    }
    // An impulse of the buffer's kind on the channel, taken on its turn.
    void impulseOn(UI::TrainingWorker& w, int buffer, double seconds, qlonglong channel)
    {
        if (auto* driven = dynamic_cast<DrivenLight*>(&w))
            impulse(*driven, buffer, seconds, channel);
        else
            impulse(static_cast<DrivenVintage&>(w), buffer, seconds, channel);
    }
    // A passage stored for the athlete at seconds after the base.
    EventPtr storePassage(uint bib, uint run, uint channel, double seconds, qint64 flags)
    {
        return race().eventsModel()->store(boost::none, bib, run, channel, 1, ticksAt(seconds), flags);
    }
    void storeStartAt(uint bib, uint run, double seconds)
    {
        storePassage(bib, run, Qiv3Enum::QSTART, seconds, EventFlags::START_BIT_FLAG);
    }
    // The row settings of a row as the race keeps them.
    void nameRow(int row, uint bib, uint run)
    {
        race().saveValue(UI::TrainingWorker::bibNumberRowKey(row), QString::number(bib));
        race().saveValue(UI::TrainingWorker::runRowKey(row), QString::number(run));
    }
    std::string rowSettings(int rows)
    {
        QStringList list;
        for (int row = 0; row < rows; ++row) {
            list << QString::fromStdString(sqlite3(QStringLiteral(
                        "SELECT ifnull((SELECT DataValue FROM Settings WHERE idRace = '%1' AND ParameterName = '%2'), '-') || '/' "
                        "|| ifnull((SELECT DataValue FROM Settings WHERE idRace = '%1' AND ParameterName = '%3'), '-')")
                                                   .arg(m_entity->idRace().toString())
                                                   .arg(UI::TrainingWorker::bibNumberRowKey(row))
                                                   .arg(UI::TrainingWorker::runRowKey(row))));
        }
        return list.join(QLatin1Char(' ')).toStdString();
    }
    // The board commands since the mark, as "board:code:bib".
    std::string boardCommands() const
    {
        QStringList list;
        const auto sent = board().sentCommands();
        for (int i = boardMark; i < sent.size(); ++i) {
            const auto& command = sent.at(i);
            list << QStringLiteral("%1:%2:%3")
                        .arg(command.board)
                        .arg(command.code)
                        .arg(command.bibNumber ? QString::number(*command.bibNumber) : QStringLiteral("-"));
        }
        return list.join(QLatin1Char(' ')).toStdString();
    }
    void markOutputs()
    {
        boardMark = board().sentCommands().size();
        serialMark = serial.sentEvents().size();
        paper.clear();
        texts->clear();
        infoMessages.clear();
        asked.clear();
    }

private:
    TrainingKeypad* pad_ = nullptr;
};

} // namespace Kx::Qiv3::Test
