#pragma once

#include "prgs/traininglight/displayrows.h"

#include <QObject>

namespace Kx::Qiv3::UI {

// The worker of the training light program. So far it keeps the display
// rows that the running-time display reads.
class TrainingLightThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int RowCount = 6;

    explicit TrainingLightThread(QObject* parent = nullptr);

    DisplayRows& displayRows() { return m_displayRows; }
    const DisplayRows& displayRows() const { return m_displayRows; }

private:
    DisplayRows m_displayRows{RowCount};
};

} // namespace Kx::Qiv3::UI
