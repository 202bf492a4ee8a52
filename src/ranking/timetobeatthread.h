#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningRace;

// The worker of the "Time to beat thread" of single-start, group-start and
// show-jumping races. So far it does nothing; its work comes with the
// ranking.
class TimeToBeatThread : public QObject
{
    Q_OBJECT

public:
    explicit TimeToBeatThread(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent)
    {
        // Until it has work of its own, the worker ends as soon as it is
        // asked to.
        connect(this, &TimeToBeatThread::quit, this, &TimeToBeatThread::finished);
    }

public slots:
    // Runs in the worker's thread once it has started.
    void process() {}

signals:
    void quit();
    void finished();
};

} // namespace Kx::Qiv3::UI
