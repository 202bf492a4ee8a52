#pragma once

// A show jumping worker on a real race file whose boxes the test answers:
// the yes-or-no boxes from a list of answers given in advance (no once the
// list is used up), the question boxes with the key chosen. Each box notes
// its title and the status the other threads saw while it was open.
#include "showjumpingworkerfixture.h"

#include "core/showjumpingruns.h"

#include <QList>
#include <QStringList>

#include <string>

namespace Kx::Qiv3::Test {

class ShowJumpingOperationsTest : public ShowJumpingStoredEventsTest
{
protected:
    static constexpr uint StartLine = 1;
    static constexpr uint StopLine = 3;
    static constexpr uint LapKey = 6;

    void SetUp() override
    {
        ShowJumpingStoredEventsTest::SetUp();
        UI::EventsListModelEx::setOperatorBoxes(&s_operationBoxes);
        s_answers.clear();
        s_key = 0;
        s_seen.clear();
        s_opWorker = nullptr;
    }
    void TearDown() override
    {
        s_opWorker = nullptr;
        ShowJumpingStoredEventsTest::TearDown();
    }

    // Bib 7 in run 1 in the status given, a countdown of the seconds given
    // (none with 0), the boards' holds at 600 and 400.
    Worker& open(S::Status status, qint64 countdownSeconds = 45)
    {
        Worker& worker = openWorker(status);
        s_opWorker = &worker;
        program().setStartTime(countdownSeconds);
        program().setStartTime2(30);
        program().setIdleCountdownTicks(-countdownSeconds * Second);
        board().setStopHold(600);
        board().setLapHold(400);
        return worker;
    }
    void answer(std::initializer_list<bool> answers)
    {
        s_answers = answers;
        s_asked.clear();
        s_seen.clear();
    }

    void feed(Worker& worker, int buffer, qint64 offset, uint physical, uint logical)
    {
        put(buffer, Base + offset, physical, logical);
        worker.takeOne();
    }
    void countdownImpulse(Worker& worker, qint64 offset)
    {
        feed(worker, UI::LAP_EVENTS_BUFFER, offset, LapKey, P::QLAP1);
    }
    void startImpulse(Worker& worker, qint64 offset) { feed(worker, UI::START_EVENTS_BUFFER, offset, StartLine, P::QSTART); }
    void stopImpulse(Worker& worker, qint64 offset) { feed(worker, UI::STOP_EVENTS_BUFFER, offset, StopLine, P::QSTOP); }

    // The flag word as letters: S start, L lap, T stop, x aux, ann annulled, NA
    // not arrived, SQ disqualified, C1 and C2 the table-C phases, max and
    // lim the limit marks, out the end after phase 1.
    static std::string flagLetters(qint64 flag)
    {
        using namespace EventFlags;
        const std::pair<qint64, const char*> names[] = {
            {START_BIT_FLAG, "S"},      {LAP_BIT_FLAG, "L"},            {STOP_BIT_FLAG, "T"},           {AUX_BIT_FLAG, "x"},
            {ANN_FLAG, "ann"},          {NA_FLAG, "NA"},                {SQ_FLAG, "SQ"},
            {SJ_TABLE_C_PHASE1_FLAG, "C1"}, {SJ_TABLE_C_PHASE2_FLAG, "C2"}, {SJ_OVER_MAX_TIME_FLAG, "max"},
            {SJ_OVER_TIME_LIMIT_FLAG, "lim"}, {SJ_OUT_AFTER_PHASE1_FLAG, "out"}};
        std::string out;
        for (const auto& [bit, name] : names) {
            if ((flag & bit) == 0)
                continue;
            if (!out.empty())
                out += '+';
            out += name;
        }
        return out.empty() ? "-" : out;
    }

    // The events of the race as sqlite3 reads them, in list order:
    // bib/run/channel/flag letters, separated by blanks.
    std::string eventRows(const QString& condition = QStringLiteral("1")) const
    {
        const std::string rows = eventsValue(
            QStringLiteral("group_concat(BibNumber || '/' || Run || '/' || LogicalChannel || '/' || Flag, ' ')"),
            condition);
        std::string out;
        for (const QString& row : QString::fromStdString(rows).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = row.split(QLatin1Char('/'));
            if (parts.size() != 4)
                continue;
            if (!out.empty())
                out += ' ';
            out += (parts.mid(0, 3).join(QLatin1Char('/')) + QLatin1Char('/')).toStdString()
                   + flagLetters(parts[3].toLongLong());
        }
        return out;
    }

    // Whether the worker posted itself the command (left in its mailbox).
    static bool posted(int code)
    {
        QVariant a;
        QVariant b;
        return UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, code, a, b, false);
    }

    static bool answerSure(const QString& title)
    {
        s_asked << title;
        s_seen << (s_opWorker ? int(s_opWorker->status()) : -1);
        return s_answers.isEmpty() ? false : s_answers.takeFirst();
    }
    static int answerQuestion(const QString& title, const QStringList&, int, int)
    {
        s_asked << title;
        s_seen << (s_opWorker ? int(s_opWorker->status()) : -1);
        return s_key;
    }

    static inline QList<bool> s_answers;
    static inline int s_key = 0;
    static inline QList<int> s_seen;
    static inline Worker* s_opWorker = nullptr;
    static inline const UI::EventsListModelEx::OperatorBoxes s_operationBoxes{&answerSure, &answerQuestion};
};

} // namespace Kx::Qiv3::Test
