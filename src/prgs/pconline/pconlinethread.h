#pragma once

#include <QMutex>
#include <QObject>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The worker of the PC-online program. So far it keeps the bib the operator
// is entering, which other threads read.
class PcOnlineThread : public QObject
{
    Q_OBJECT

public:
    explicit PcOnlineThread(QObject* parent = nullptr);

    // Absent while no bib is being entered.
    boost::optional<uint> currentBibNumber() const;
    void setCurrentBibNumber(const boost::optional<uint>& bibNumber);

signals:
    void bibNumberChanged();

private:
    mutable QMutex m_mutex;
    boost::optional<uint> m_currentBibNumber;
};

} // namespace Kx::Qiv3::UI
