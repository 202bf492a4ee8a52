#pragma once

#include "core/vtenum.h"
#include "events/raceproperty.h"
#include "prgs/training/prgtraining.h"

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QVariantList>
#include <QVector>

#include <memory>

namespace Kx::Qiv3::UI {

class VintageCarsTrainingThread;

// The program object of vintage cars training races: regularity training
// over pressure tubes, up to sixty cars on screen. The frame and the presets
// are the training programs' (PrgTraining), with the tubes' channel plan and
// hold-offs; its worker is VintageCarsTrainingThread. The tube sequence is
// kept per race.
class PrgVintageCarsTraining : public PrgTraining
{
    Q_OBJECT

    Q_PROPERTY(VTEnum::UiStatus currentUiStatus READ currentUiStatus WRITE setCurrentUiStatus NOTIFY
                   currentUIStatusChanged)
    KX_RACE_PROPERTY(int, maxRowVintageCarsTraining, setMaxRowVintageCarsTraining, 60,
                     maxRowVintageCarsTrainingChanged)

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

    // race: the open race that owns the program; a recalled race's
    // configuration is taken from its code at once.
    explicit PrgVintageCarsTraining(RunningRace* race = nullptr, QObject* parent = nullptr);

    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    // The ranking of every run shows the penalties.
    bool showsPenaltyInRanking(int /*run*/) const override { return true; }
    ~PrgVintageCarsTraining() override;

    VTEnum::UiStatus currentUiStatus() const { return VTEnum::UiStatus(currentUiStatusValue()); }
    void setCurrentUiStatus(VTEnum::UiStatus status) { setCurrentUiStatusValue(status); }

    // The worker; null while there is none.
    VintageCarsTrainingThread* vintageCarsTrainingThread() const;
    // A worker that does not live on a thread of its own.
    void setVintageCarsTrainingThread(std::unique_ptr<VintageCarsTrainingThread> worker);

    // The stretches timed, in order.
    QVector<TubePair> tubesSequence() const;
    void setTubesSequence(const QVector<TubePair>& sequence);

    // The running-time and running lap-time refresh of the cars on course,
    // run by the scheduler every 100 ms on its task thread.
    void showRunningTimeVintageCarsTraining(uint slot);

    // Every trial of the race, the newest arrival first: "BibNumber", "Run",
    // "Time", "LapData", "SpeedData", "AvgDev", "SumDev" and the trial's
    // passages in "Laps" ("Lap", "ReferenceTime", "Time", "EventPenalty").
    // Empty without a worker.
    Q_INVOKABLE QVariantList getAllTrialsList() const;
    // The stretches with their reference times: "Time" (ticks, 0 without
    // one), "FromTube", "ToTube".
    Q_INVOKABLE QVariantList getListTubesSequence() const;
    // Each element [from tube, to tube, time in ticks] becomes stretch i and
    // the race's reference time i. The whole list is checked first: a
    // malformed one is refused (logged) and changes nothing.
    Q_INVOKABLE bool setListTubesSequence(const QVariantList& list);
    // Prints the deviation printout of each listed trial ("BibNumber",
    // "Run"), the last first, on a pool thread; returns at once. Nothing
    // is printed without a worker.
    Q_INVOKABLE void printAllData(const QVariantList& list);
    // Waits for the printouts under way; the race closes only after them.
    void waitForPrintouts();
    void stopWorkers() override;

signals:
    void lapTimeChanged(int index, QString text);
    void avgDevChanged(int index, QString text);
    void sumDevChanged(int index, QString text);
    void lapsChanged(int index, QVariantList laps);
    void currentTrialChanged(int index, QString text);
    void currentReferenceTimeChanged(int index, QString text);
    void maxRowVintageCarsTrainingChanged();

protected:
    ProgramWorker* createWorker(QObject* form) override;
    void ownDefaultsAfterSerial(RunningRace& race) override;
    void ownDefaultsAfterMultibase(RunningRace& race) override;
    void trainingChannelPlan(RunningRace& race) override;

    void emitRunningLapTime(int row, const QString& text) override { emit lapTimeChanged(row, text); }

private:
    mutable QMutex m_tubesMutex;
    QMutex m_printoutsMutex;
    QVector<QFuture<void>> m_printouts;
    QVector<TubePair> m_tubesSequence;
};

} // namespace Kx::Qiv3::UI
