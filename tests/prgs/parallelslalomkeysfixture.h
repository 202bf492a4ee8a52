#pragma once

// The parallel slalom worker's keys on a real race file: heats timed through
// the raw-event buffers, the operator's boxes answered by the test (yes or
// no in turn, the typed text of the input box), and the stored events read
// back with sqlite3.
#include "parallelslalomstartsfixture.h"

#include <deque>

namespace Kx::Qiv3::Test {

class SlalomKeysTest : public StartsTest
{
protected:
    static constexpr int Alt = int(Qt::AltModifier);

    void SetUp() override
    {
        StartsTest::SetUp();
        s_sure.clear();
        s_titles.clear();
        s_inputKey = Qiv3Enum::QKEY_ESCAPE;
        s_inputText.clear();
        UI::EventsListModelEx::setOperatorBoxes(&s_keyBoxes);
        UI::EventsListModelEx::setOperatorInputBox(&typeInput);
    }

    void TearDown() override
    {
        UI::EventsListModelEx::setOperatorInputBox(nullptr);
        StartsTest::TearDown();
    }

    // The answers of the next "Are you sure?" boxes, in turn; no once used up.
    static void answer(std::initializer_list<bool> answers) { s_sure.assign(answers.begin(), answers.end()); }
    // The input box closes with the key, the text typed.
    static void typeInto(int key, const QString& text)
    {
        s_inputKey = key;
        s_inputText = text;
    }
    static std::vector<std::string> askedTitles() { return texts(std::exchange(s_titles, {})); }

    TurningWorker& slalom(PSEnum::StartMode mode, bool isNew = true)
    {
        UI::PrgParallelSlalom& program = openSlalom(isNew);
        TurningWorker& worker = makeWorker(program, mode);
        program.setIsRankingByChallenges(true);
        return worker;
    }

    // The heat's starts: both tracks in a split start, the one start in a
    // single start; nothing without a start line.
    void startHeat(TurningWorker& worker, PSEnum::StartMode mode, double start1 = 1.0, double start2 = 1.5)
    {
        if (mode == PSEnum::START_SDOPPIATO) {
            impulse(StartBuffer, 0, start1, QStringLiteral("s1"));
            impulse(LapBuffer, 1, start2, QStringLiteral("s2"));
        } else if (mode == PSEnum::START_UNICO) {
            impulse(StartBuffer, 0, start1, QStringLiteral("s"));
        }
        turns(worker);
    }
    void finish(TurningWorker& worker, int track, double seconds, const QString& name)
    {
        if (track == 1)
            impulse(StopBuffer, 65535, seconds, name);
        else
            impulse(LapBuffer, 2, seconds, name);
        turns(worker);
    }

    static void press(TurningWorker& worker, int key, int modifiers = 0) { worker.onKeyPressed(key, modifiers); }

    // "bib/channel/flags" of every stored event in order, with the first-out
    // mark (0x10000000) kept in the flags.
    std::string keyedEvents() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || LogicalChannel || '/' || "
                                              "printf('%x', Flag & 1879113727), ' ') FROM (SELECT * FROM Events "
                                              "ORDER BY RowIndex)"));
    }
    // The ticks (in ms from the base) of the bib's event on the channel that
    // is not annulled nor skipped.
    std::string validMs(uint bib, uint channel) const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat((Ticks - %1) / 50, ',') FROM Events WHERE "
                                              "BibNumber = %2 AND LogicalChannel = %3 AND (Flag & 32800) = 0")
                                   .arg(Base)
                                   .arg(bib)
                                   .arg(channel));
    }
    std::string setting(const QString& name) const
    {
        return sqlite3(path(), QStringLiteral("SELECT DataValue FROM Settings WHERE ParameterName = '%1'").arg(name));
    }
    // The codes of the board commands asked from the index on: "board:code".
    std::vector<std::string> boardCodesFrom(size_t from) const
    {
        std::vector<std::string> codes;
        const auto asked = board().dualLaneCommands();
        for (auto index = from; index < size_t(asked.size()); ++index)
            codes.push_back(std::to_string(asked[int(index)].command.board) + ":" +
                            std::to_string(asked[int(index)].command.code));
        return codes;
    }
    size_t boardCount() const { return size_t(board().dualLaneCommands().size()); }
    // The serial records from now on: "code:bib/channel".
    void clearSerial() { m_serialMark = int(serial.sentEvents().size()); }
    std::vector<std::string> sentKinds() const { return serialKinds(m_serialMark); }

private:
    int m_serialMark = 0;
    static bool askSure(const QString& title)
    {
        s_titles << title;
        if (s_sure.empty())
            return false;
        const bool yes = s_sure.front();
        s_sure.pop_front();
        return yes;
    }
    static int askQuestion(const QString& title, const QStringList&, int escKey, int)
    {
        s_titles << title;
        return escKey;
    }
    static int typeInput(const QString& title, QString& text, const QStringList&, int, int, const QString&)
    {
        s_titles << QStringLiteral("input:") + title;
        if (!s_inputText.isNull())
            text = s_inputText;
        return s_inputKey;
    }
    static inline std::deque<bool> s_sure;
    static inline QStringList s_titles;
    static inline int s_inputKey = Qiv3Enum::QKEY_ESCAPE;
    static inline QString s_inputText;
    static inline const UI::EventsListModelEx::OperatorBoxes s_keyBoxes{&askSure, &askQuestion};
};

} // namespace Kx::Qiv3::Test
