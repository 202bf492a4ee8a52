/*
 * Maps an LED's column and row to a slot of a row-by-row array, or to a key in a set when the size
 * given to reset does not cover it.
 */
#include "displayboard/emulatorledstates.h"

namespace Kx::Qiv3::UI {

void EmulatorLedStates::reset(int columns, int rows)
{
    m_columns = qMax(columns, 0);
    m_rows = qMax(rows, 0);
    m_inside.assign(size_t(m_columns) * size_t(m_rows), 0);
    m_litOutside.clear();
}

bool EmulatorLedStates::isLit(int x, int y) const
{
    // In a picture 128 columns wide, LED (3, 2) has index 259.
    if (isInside(x, y))
        return m_inside[size_t(y) * size_t(m_columns) + size_t(x)] != 0;
    return m_litOutside.contains(outsideKey(x, y));
}

void EmulatorLedStates::setLit(int x, int y, bool lit)
{
    if (isInside(x, y))
        m_inside[size_t(y) * size_t(m_columns) + size_t(x)] = lit ? 1 : 0;
    else if (lit)
        m_litOutside.insert(outsideKey(x, y));
    else
        m_litOutside.remove(outsideKey(x, y));
}

} // namespace Kx::Qiv3::UI
