#pragma once

#include "core/entities/entityptr.h"

#include <QMutex>
#include <QVector>

namespace Kx::Qiv3::UI {

// One display row of a training worker: whether it is in use, its state
// word (TLEnum / VTEnum Status bits) and the start of its athlete's run.
struct DisplayRow
{
    bool active = false;
    int status = 1; // STATUS_CLEARED
    Entities::EntityPtr<Entities::Event> startEvent;
};

// The display rows of a training worker, written by the worker and read by
// the running-time display from another thread.
class DisplayRows
{
public:
    explicit DisplayRows(int count) : m_rows(count) {}

    int count() const { return m_rows.size(); }
    QVector<DisplayRow> rows() const;
    // Ignored for an index outside the rows.
    void setRow(int index, const DisplayRow& row);

private:
    mutable QRecursiveMutex m_displayMutex;
    QVector<DisplayRow> m_rows;
};

} // namespace Kx::Qiv3::UI
