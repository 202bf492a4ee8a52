#pragma once

#include "displayboard/runningdisplayboard.h"

#include <QCoreApplication>
#include <QString>
#include <QSignalSpy>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

// The running displayboard with the page protocol's shared steps in reach
// of the tests. Every frame goes to the board server and to the text
// emulator.
class PageBoard : public UI::RunningDisplayboard
{
public:
    using UI::RunningDisplayboard::RunningDisplayboard;
    using UI::RunningDisplayboard::prepareStubCommand;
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
