#include "displayboard/functiondisplayboard.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

FunctionDisplayboard::FunctionDisplayboard(RunningRace* race, QObject* parent) : DeviceDisplayboard(race, parent) {}

void FunctionDisplayboard::resetBoard(int channel)
{
    QMutexLocker lock(&m_resetMutex);
    m_boardResets.append(channel);
}

QVariant FunctionDisplayboard::asZintelPage(DisplayboardCommand command, uint line, const DisplayFunction& page)
{
    return asBoardTypePage(command, line, page, DisplayboardCommand::ZINTEL_BOARD, "Zintel");
}

QVariant FunctionDisplayboard::asQuarnLedPage(DisplayboardCommand command, uint line, const DisplayFunction& page)
{
    return asBoardTypePage(command, line, page, DisplayboardCommand::QUARN_LED_BOARD, "Quarn LED");
}

QVariant FunctionDisplayboard::asBoardTypePage(DisplayboardCommand& command, uint line, const DisplayFunction& page,
                                               uint boardType, const char* typeName)
{
    command.boardType = boardType;
    if (command.boardIndex == 0 && command.code == DisplayboardCommand::GET_BOARD_TYPE)
        return QString::fromLatin1(typeName);
    return page(command, line);
}

QVector<int> FunctionDisplayboard::boardResets() const
{
    QMutexLocker lock(&m_resetMutex);
    return m_boardResets;
}

} // namespace Kx::Qiv3::UI
