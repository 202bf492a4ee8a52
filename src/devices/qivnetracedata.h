#pragma once

#include <QJsonArray>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class QivNetThread;
class RunningRace;

// What the link exchanges with the open race: the messages its lists and
// the race itself announce go to the worker, the whole data of the race go
// to a peer the master just accepted, and what arrives is applied to the
// race's lists by the message's Type.
class QivNetRaceData
{
public:
    explicit QivNetRaceData(RunningRace* race = nullptr);

    // From now on this race data (and every copy of it) applies and sends
    // nothing: the link lets go of the race.
    void detach() const { m_detached->store(true); }

    // Queued into the worker's send step, in the order of their emission.
    void connectSenders(QivNetThread* worker) const;
    // Events, athletes, starting lists, groups, run definitions, then the
    // displayboards and the race parameters when the race sends them.
    void sendAll() const;
    // In the worker's thread; the lists reach their own thread themselves.
    // A Type that names no list is ignored.
    void apply(const QString& type, const QString& section, const QJsonArray& data) const;

private:
    RunningRace* race() const;

    QPointer<RunningRace> m_race;
    std::shared_ptr<std::atomic<bool>> m_detached = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Kx::Qiv3::UI
