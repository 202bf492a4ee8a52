#pragma once

#include "core/tlenum.h"
#include "events/raceproperty.h"
#include "prgs/training/prgtraining.h"
#include "race/settingkey.h"

#include <QObject>

#include <memory>

namespace Kx::Qiv3::UI {

class TrainingLightThread;

// The program object of training light races: up to six athletes on the
// course at once, each with start, laps and stop. The frame and the presets
// are the training programs' (PrgTraining); its worker is
// TrainingLightThread. The program's settings are kept per race.
class PrgTrainingLight : public PrgTraining
{
    Q_OBJECT

    Q_PROPERTY(TLEnum::UiStatus currentUiStatus READ currentUiStatus WRITE setCurrentUiStatus NOTIFY
                   currentUIStatusChanged)
    KX_RACE_PROPERTY(bool, isShowInfo, setIsShowInfo, false, isShowInfoChanged)

public:
    // race: the open race that owns the program; a recalled race's
    // configuration is taken from its code at once.
    explicit PrgTrainingLight(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~PrgTrainingLight() override;
    void printConfigurationSection(PrintOutput& printer) const override;
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    bool showsEventInfo() const override { return isShowInfo(); }

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();

    TLEnum::UiStatus currentUiStatus() const { return TLEnum::UiStatus(currentUiStatusValue()); }
    void setCurrentUiStatus(TLEnum::UiStatus status) { setCurrentUiStatusValue(status); }

    // The worker; null while there is none.
    TrainingLightThread* trainingLightThread() const;
    // A worker that does not live on a thread of its own.
    void setTrainingLightThread(std::unique_ptr<TrainingLightThread> worker);

    // The running-time refresh of the rows on course, run by the scheduler
    // every 100 ms on its task thread.
    void showRunningTimeTrainingLight(uint slot);

    // The info text stored with the start of the athlete's run; empty
    // without a start or a text.
    Q_INVOKABLE QString getInfo(int bibNumber, int run) const;
    // The info text of the athlete's run: on the row showing the athlete
    // (the last such row) and in the start's extra text, its other members
    // kept. False without a start, or when the race file refused it.
    Q_INVOKABLE bool setExtra(int bibNumber, int run, QString info);

signals:
    void infoChanged(int index, QString text);
    void isShowInfoChanged();

protected:
    ProgramWorker* createWorker(QObject* form) override;
};

} // namespace Kx::Qiv3::UI
