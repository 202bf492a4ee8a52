#pragma once

#include "prgs/programframe/programworker.h"

#include <QMutex>
#include <QObject>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The worker of the PC-online program, on the thread "PcOnlineThread". So
// far it has the frame's loop and keeps the bib the operator is entering,
// which other threads read.
class PcOnlineThread : public ProgramWorker
{
    Q_OBJECT

public:
    explicit PcOnlineThread(QObject* form = nullptr, QObject* parent = nullptr);

    // Absent while no bib is being entered.
    boost::optional<uint> currentBibNumber() const;
    void setCurrentBibNumber(const boost::optional<uint>& bibNumber);

    // Reprints the vintage-car passage that holds the event of that row. So
    // far the rows asked for are kept, in order.
    void onReprintVintageCarPassage(int rowIndex);
    QVector<int> reprintedPassages() const;

signals:
    void bibNumberChanged();

private:
    mutable QMutex m_mutex;
    boost::optional<uint> m_currentBibNumber;
    QVector<int> m_reprintedPassages;
};

} // namespace Kx::Qiv3::UI
