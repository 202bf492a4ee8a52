#pragma once

#include "core/dtenum.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/duallane/prgbasedual.h"
#include "race/settingkey.h"

#include <QMutex>
#include <QVariantMap>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class DualTimerThread;
class TrackStarts;

// The program object of dual timer races. So far it holds its worker and the
// running-time refresh.
class PrgDualTimer : public PrgBaseDual
{
    Q_OBJECT

    // The program's own settings, kept per race, beside those of its base.
    KX_RACE_PLAIN_PROPERTY(int, timeLapBlocked, setTimeLapBlocked, 10)
    KX_RACE_PLAIN_PROPERTY(bool, isHandleHalfTurn, setIsHandleHalfTurn, false)
    KX_RACE_PLAIN_PROPERTY(bool, isChangeTrackAfterStart, setIsChangeTrackAfterStart, false)
    KX_RACE_PLAIN_PROPERTY(bool, isUseBibNumberInFlag, setIsUseBibNumberInFlag, false)
    KX_RACE_PLAIN_PROPERTY(bool, isReverseTrack, setIsReverseTrack, false)
    // The colour of each track: key the track index as text ("0" to "3"),
    // value a DTEnum::Color code. Not stored: it follows the configuration.
    Q_PROPERTY(QVariantMap trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)

public:
    explicit PrgDualTimer(RunningRace* race = nullptr, QObject* parent = nullptr);
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();
    ~PrgDualTimer() override;
    // The track of the first competitor in the queue; with the half-turn
    // the impulse of one side belongs to the other track.
    boost::optional<QueuedTrack> firstQueuedTrack(bool finishes) const override;

    QVariantMap trackColor() const;
    void setTrackColor(const QVariantMap& colors);
    // The colour of the track index in trackColor, and its letter; only
    // read.
    QString getTrackColorString(int index) const override;
    char getTrackColorChar(int index) const override;

    DualTimerThread* dualTimerThread() const { return m_dualTimerThread.get(); }

    // The sport the race is set up for; the boards read it.
    DTEnum::Configuration configuration() const { return m_configuration.load(std::memory_order_relaxed); }
    void setConfiguration(DTEnum::Configuration value) { m_configuration.store(value, std::memory_order_relaxed); }
    bool isFourTrackConfiguration() const override
    {
        return configuration() == DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD;
    }
    // Only the bracket's runs are duels while phase brackets are used.
    bool isShowGap(int run) const override { return isHeadToHeadRun(run, true); }
    uint getLeftTrackSide() const override { return leftTrackSide(); }
    uint getLeftTrackSideDisplayboard() const override { return leftTrackSideDisplayboard(); }
    bool getIsUsePhaseBracket() const override { return isUsePhaseBracket(); }
    int getCurrentPhaseBracket() const override { return getBaseRun(); }
    Entities::EntityPtr<Entities::Event> getStartEvent1() const override;
    Entities::EntityPtr<Entities::Event> getStartEvent2() const override;
    Entities::EntityPtr<Entities::Event> getStartEvent3() const override;
    Entities::EntityPtr<Entities::Event> getStartEvent4() const override;
    qint64 getDisplayBaseTime1() const override;
    qint64 getDisplayBaseTime2() const override;
    qint64 getDisplayBaseTime3() const override;
    qint64 getDisplayBaseTime4() const override;
    // Both tracks run in the race's current run.
    int getTrackRun1() const override;
    int getTrackRun2() const override;
    int getPreviousBaseRun() const override { return bracketPreviousBaseRun(); }
    int getBaseRun() const override { return bracketBaseRun(); }
    QString getBasePhaseName() const override { return bracketBasePhaseName(); }
    QString getPhaseName(int run) const override { return bracketPhaseName(run); }
    bool getIsRankingByChallenges() const override { return isRankingByChallenges(); }
    // The athletes change track after the start, and nothing else turns
    // the tracks around: each lap puts them in the other lane.
    bool swapsDisplayLanes() const override
    {
        return isChangeTrackAfterStart() && !isReverseTrack() && !isHandleHalfTurn();
    }

    // The queues of the competitors waiting for their stop and for their
    // lap.
    DualTimerItemsListModelEx& stopItems() { return m_stopItems; }
    const DualTimerItemsListModelEx& stopItems() const { return m_stopItems; }
    DualTimerItemsListModelEx& lapItems() { return m_lapItems; }
    const DualTimerItemsListModelEx& lapItems() const { return m_lapItems; }
    void setDualTimerThread(std::unique_ptr<DualTimerThread> worker);

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTimeDualTimer(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

signals:
    void trackColorChanged();

private:
    // The worker's track state; null while there is no worker.
    const TrackStarts* workerStarts() const;
    DTEnum::Color colorOfTrack(int index) const;

    mutable QMutex m_trackColorMutex;
    QVariantMap m_trackColor;
    DualTimerItemsListModelEx m_stopItems;
    DualTimerItemsListModelEx m_lapItems;
    std::unique_ptr<DualTimerThread> m_dualTimerThread;
    std::atomic<uint> m_runningTimeRefreshes{0};
    std::atomic<DTEnum::Configuration> m_configuration{DTEnum::CONFIGURATIONE_CICLISMO};
};

} // namespace Kx::Qiv3::UI
