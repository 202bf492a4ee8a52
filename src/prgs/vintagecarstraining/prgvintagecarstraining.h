#pragma once

#include "events/timingprogram.h"

#include <QMutex>
#include <QObject>
#include <QVector>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class VintageCarsTrainingThread;

// The program object of vintage cars training races. So far it holds its
// worker, its tube sequence (kept per race) and the running-time refresh.
class PrgVintageCarsTraining : public TimingProgram
{
    Q_OBJECT

public:
    // One timed stretch: from one tube to another.
    struct TubePair
    {
        int fromTube = 0;
        int toTube = 0;
        bool operator==(const TubePair& other) const
        {
            return fromTube == other.fromTube && toTube == other.toTube;
        }
    };

    explicit PrgVintageCarsTraining(QObject* parent = nullptr);

    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    // The ranking of every run shows the penalties.
    bool showsPenaltyInRanking(int /*run*/) const override { return true; }
    ~PrgVintageCarsTraining() override;

    VintageCarsTrainingThread* vintageCarsTrainingThread() const { return m_vintageCarsTrainingThread.get(); }
    void setVintageCarsTrainingThread(std::unique_ptr<VintageCarsTrainingThread> worker);

    // The stretches timed, in order.
    QVector<TubePair> tubesSequence() const;
    void setTubesSequence(const QVector<TubePair>& sequence);

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTimeVintageCarsTraining(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

private:
    std::unique_ptr<VintageCarsTrainingThread> m_vintageCarsTrainingThread;
    std::atomic<uint> m_runningTimeRefreshes{0};
    mutable QMutex m_tubesMutex;
    QVector<TubePair> m_tubesSequence;
};

} // namespace Kx::Qiv3::UI
