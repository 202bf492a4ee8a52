#pragma once

#include <QMutex>
#include <QSharedPointer>
#include <QString>
#include <QWaitCondition>

class QJsonArray;
class QJsonObject;

namespace Kx::Qiv3::UI {

class RunningRace;

// The race parameters exchanged with linked devices as JSON: sent by running
// the ordinary saves into the message's object, applied by running the
// ordinary loaders over the received object. The race owns one and waits
// through it for the sends still running before it goes.
class RaceParametersExchange
{
public:
    explicit RaceParametersExchange(RunningRace& race) : m_race(race) {}

    // The link message of the parameters: "Settings" (complete) or
    // "RaceSettings" (the program's own group); the empty text on failure.
    // The saves go into the message's object only: every other thread keeps
    // saving into the race's rows meanwhile.
    QString getJsonRaceParameters(bool completeParameters, bool framed);
    // The "Commands" message of the section holding the one parameters
    // object; the empty text on failure.
    static QString convertToJSonString(const QString& section, const QJsonObject& parameters, bool framed);
    // Sends the parameters to the linked devices from a pooled thread (the
    // race's signal netDataReady): only after a change unless forced or
    // complete, and only while the link is active.
    void sendNetData(bool completeParameters, bool force);
    // Refuses every later send and returns once none started by
    // sendNetData runs any more.
    void closePendingSends();
    // Applies the parameters a linked device sent, object by object; another
    // section changes nothing.
    void convertJSonArray(const QString& section, const QJsonArray& array);

private:
    // Applies one parameters object to the race in memory (a key it lacks
    // takes its default); false when a step failed (logged).
    bool setJsonRaceParameters(const QJsonObject& parameters, bool complete);

    RunningRace& m_race;
    // Parameter sends still running on the pool. Shared with the jobs, so
    // the last job can still signal the end after the race stopped waiting.
    struct PendingSends
    {
        QMutex mutex;
        QWaitCondition done;
        int running = 0;
        // Set once the race goes: no job starts after it.
        bool closed = false;
    };
    const QSharedPointer<PendingSends> m_pendingSends = QSharedPointer<PendingSends>::create();
};

} // namespace Kx::Qiv3::UI
