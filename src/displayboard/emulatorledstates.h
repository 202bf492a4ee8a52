#pragma once

#include <QSet>
#include <QtGlobal>

#include <vector>

namespace Kx::Qiv3::UI {

// Which LEDs of the emulated pixel board are lit, each keyed by its own
// column and row. The LEDs of the picture are held densely, so that a look-up
// on the drawing path is one index; texts drawn past the picture's edges
// still leave their LEDs a state, kept aside.
class EmulatorLedStates
{
public:
    // Every LED dark, for a picture of that many LED columns and rows.
    void reset(int columns, int rows);

    bool isLit(int x, int y) const;
    void setLit(int x, int y, bool lit);

private:
    bool isInside(int x, int y) const { return uint(x) < uint(m_columns) && uint(y) < uint(m_rows); }
    static qint64 outsideKey(int x, int y) { return qint64((quint64(quint32(y)) << 32) | quint32(x)); }

    int m_columns = 0;
    int m_rows = 0;
    std::vector<quint8> m_inside;
    // The lit LEDs outside the picture; any other is dark.
    QSet<qint64> m_litOutside;
};

} // namespace Kx::Qiv3::UI
