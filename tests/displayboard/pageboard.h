#pragma once

#include "displayboard/availabledisplayboards.h"

#include <QCoreApplication>
#include <QString>
#include <QSignalSpy>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

// The pages and the writers beneath them with nothing of the running
// displayboard above: no queues, no locks, no commands of its own. Every
// frame still goes to the board server and to the text emulator.
class PageBoard : public UI::AvailableDisplayboards
{
public:
    using UI::AvailableDisplayboards::AvailableDisplayboards;
    using UI::AvailableDisplayboards::prepareStubCommand;

    BoardAthlete boardAthlete() const override { return {}; }
    BoardAthlete slotAthlete(uint) const override { return {}; }
    bool getRunningTime(uint, qint64*) const override { return false; }
    int timeToBeatPageCount() const override { return 0; }
    void refreshRankGroup() override {}
    void resetRankingBlock() override {}
    void redrawBoards() override {}
    void removeEventCommands(uint, uint, uint) override {}
    void dropAthleteCommands(const boost::optional<uint>&, const boost::optional<uint>&,
                             const boost::optional<uint>&, bool) override
    {
    }
    void refreshAthlete(uint, uint) override {}
    void clearCommands(int) override {}
    bool isShowingRunningTime(uint, uint) const override { return false; }
    UI::DisplayboardCommand lineCommand(int) const override { return {}; }
    QMutex* lineMutex(int) const override { return nullptr; }
    void executeBdispFunction(int, UI::DisplayboardCommand) override {}
    void sendCommand(int, uint, const boost::optional<uint>&, uint, uint, uint, const boost::optional<uint>&,
                     const boost::optional<uint>&, const boost::optional<uint>&, bool) override
    {
    }
    void lockQueues(int) override {}
    void unlockQueues(int) override {}
    uint resultHoldTime() const override { return 0; }
    void clear(bool, bool) override {}
    void reenable(bool, bool) override {}
    bool isReenabled() const override { return false; }
    bool isCleared() const override { return false; }
    uint modeWord() const override { return 0; }
    void setIsDisabled(bool) override {}
    QMutex* commandMutex(int) override { return nullptr; }
    bool isLocked() const override { return false; }
    void handleLockKey() override {}
    void handleLockKey(int, uint, uint, uint) override {}
    void showCurrentAthlete(int, uint, uint, uint) override {}
    void recreateBdispFunctions() override {}
    void checkSelectedDisplayboards(bool) override {}
};

// The emulator's record of a text line, readable in a failure.
inline std::string textLine(int address, int column, const QString& text)
{
    return QStringLiteral("line %1 column %2: \"%3\"").arg(address).arg(column).arg(text).toStdString();
}

// What a call left on the boards: the text lines the emulator was fed and
// the refresh channels stopped.
struct BoardTrace
{
    std::vector<std::string> texts;
    QVector<int> resets;
};

inline BoardTrace traceOf(PageBoard& board, const std::function<void()>& call)
{
    QSignalSpy shown(&board, &UI::DeviceDisplayboard::displayboardData);
    const int resetsBefore = board.boardResets().size();
    call();
    // The emulator hears of the lines through queued signals of this thread.
    QCoreApplication::processEvents();
    BoardTrace trace;
    for (const QVariantList& line : shown)
        trace.texts.push_back(textLine(line.at(0).toInt(), line.at(1).toInt(), line.at(2).toString()));
    trace.resets = board.boardResets().mid(resetsBefore);
    return trace;
}

} // namespace Kx::Qiv3::Test
