/*
 * Guards the rows with one mutex: a reader takes a whole copy, and the writer replaces single rows
 * inside the range.
 */
#include "prgs/traininglight/displayrows.h"

#include "core/entities/event.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

QVector<DisplayRow> DisplayRows::rows() const
{
    QMutexLocker lock(&m_displayMutex);
    return m_rows;
}

void DisplayRows::setRow(int index, const DisplayRow& row)
{
    QMutexLocker lock(&m_displayMutex);
    if (index >= 0 && index < m_rows.size())
        m_rows[index] = row;
}

} // namespace Kx::Qiv3::UI
