#pragma once

#include "displayboard/devicedisplayboard.h"
#include "events/displayboardcommand.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QVariant>
#include <QVector>

#include <functional>

namespace Kx::Qiv3::UI {

// A page: what one board line shows of a command, or its answer to a query
// about itself. The line is the board line it serves (0 to 15).
using DisplayFunction = std::function<QVariant(DisplayboardCommand, uint)>;
// Pages by page id, or by the board line they serve.
using DisplayFunctionMap = QMap<uint, DisplayFunction>;

// The layer of the displayboard chain that runs the display functions of the
// boards: the table of every page by its id, the pages active on the board
// lines, and the writers the pages share.
class FunctionDisplayboard : public DeviceDisplayboard
{
    Q_OBJECT

public:
    // Page ids run from 0 to this count less one.
    static constexpr uint PageCount = 327;

    explicit FunctionDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);

    // Stops the cyclic refresh of the refresh channel and forgets its
    // refreshers. So far the requests are kept, oldest first.
    void resetBoard(int channel) override;
    QVector<int> boardResets() const;

    // The page table: every page by its id. Built once with the object and
    // never changed after, so it is read without a lock.
    const DisplayFunctionMap& bdispFunctions() const { return m_bdispFunctions; }

    // A page of another board shown on the pixel boards: the page draws on
    // board type 13 (Zintel) or 15 (Quarn LED) and is that page in every
    // other answer.
    QVariant asZintelPage(DisplayboardCommand command, uint line, const DisplayFunction& page);
    QVariant asQuarnLedPage(DisplayboardCommand command, uint line, const DisplayFunction& page);

protected:
    DisplayFunctionMap m_bdispFunctions;

private:
    QVariant asBoardTypePage(DisplayboardCommand& command, uint line, const DisplayFunction& page, uint boardType,
                             const char* typeName);

    mutable QMutex m_resetMutex;
    QVector<int> m_boardResets;
};

} // namespace Kx::Qiv3::UI
