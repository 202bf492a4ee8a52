#pragma once

#include "core/psenum.h"
#include "prgs/duallane/prgbasedual.h"
#include "race/settingkey.h"

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class ParallelSlalomThread;
class TrackStarts;

// The program object of parallel slalom races. So far it holds its worker,
// its configuration and the running-time refresh.
class PrgParallelSlalom : public PrgBaseDual
{
    Q_OBJECT
    Q_PROPERTY(PSEnum::Configuration configuration READ configuration WRITE setConfiguration
                   NOTIFY configurationChanged)
    // The program's own settings, kept per race, beside those of its base.
    KX_RACE_PLAIN_PROPERTY(PSEnum::StartMode, startMode, setStartMode, PSEnum::START_SDOPPIATO)
    KX_RACE_PLAIN_PROPERTY(PSEnum::DragsterMode, dragsterMode, setDragsterMode, PSEnum::DRAGSTER_PARTENZA_SPORT)
    KX_RACE_PLAIN_PROPERTY(bool, isStartLikeStop, setIsStartLikeStop, false)

public:
    explicit PrgParallelSlalom(RunningRace* race = nullptr, QObject* parent = nullptr);
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();
    ~PrgParallelSlalom() override;
    // A drag race runs no duels.
    bool runsChallenges() const override { return configuration() != PSEnum::CONFIGURAZIONE_DRAGSTER; }
    // A drag race shows no gap; without a start, every run is a duel even
    // while phase brackets are used.
    bool isShowGap(int run) const override
    {
        return runsChallenges() && isHeadToHeadRun(run, startMode() != PSEnum::START_NON_PRESENTE);
    }
    // The courses trade channels with the blue course on the left; with a
    // start taken as a stop, a course's start while it runs stops it.
    qint64 convertedChannel(qint64 logicalChannel) const override;

    // The two courses are named by their colours, red and blue.
    QString getTrackColorString(int index) const override;
    char getTrackColorChar(int index) const override;
    // The courses' starts, as the worker keeps them.
    Entities::EntityPtr<Entities::Event> getStartEvent1() const override;
    Entities::EntityPtr<Entities::Event> getStartEvent2() const override;
    qint64 getDisplayBaseTime1() const override;
    qint64 getDisplayBaseTime2() const override;
    int getPreviousBaseRun() const override { return bracketPreviousBaseRun(); }
    int getBaseRun() const override { return bracketBaseRun(); }
    QString getBasePhaseName() const override { return bracketBasePhaseName(); }
    QString getPhaseName(int run) const override { return bracketPhaseName(run); }

    ParallelSlalomThread* parallelSlalomThread() const { return m_parallelSlalomThread.get(); }
    void setParallelSlalomThread(std::unique_ptr<ParallelSlalomThread> worker);

    // The variant of the sport; worker threads read it while the user
    // interface may change it.
    PSEnum::Configuration configuration() const { return m_configuration.load(std::memory_order_relaxed); }
    void setConfiguration(PSEnum::Configuration value);

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTime(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

    // How the boards show a total: ComparedTotalMode compares the tracks'
    // totals but shows the runs' own times; any other shows the totals.
    static constexpr int ComparedTotalMode = 2;
    int totalMode() const { return m_totalMode.load(std::memory_order_relaxed); }
    void setTotalMode(int mode) { m_totalMode.store(mode, std::memory_order_relaxed); }
    bool showsRunningTotal() const override { return totalMode() != ComparedTotalMode; }
    bool comparesTotalResults() const override { return totalMode() == ComparedTotalMode; }
    bool isRallyConfiguration() const override { return configuration() == PSEnum::CONFIGURAZIONE_RALLY; }

signals:
    void configurationChanged();

private:
    // The worker's track state; null while there is no worker.
    const TrackStarts* workerStarts() const;

    std::unique_ptr<ParallelSlalomThread> m_parallelSlalomThread;
    std::atomic<PSEnum::Configuration> m_configuration{PSEnum::CONFIGURAZIONE_SNOWBOARD};
    std::atomic<uint> m_runningTimeRefreshes{0};
    std::atomic<int> m_totalMode{0};
};

} // namespace Kx::Qiv3::UI
