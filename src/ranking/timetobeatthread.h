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
    explicit TimeToBeatThread(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace Kx::Qiv3::UI
