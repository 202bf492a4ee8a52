/*
 * Connects the training light program to its race: it hands PrgTraining the fixed values of this
 * program, makes the worker, and keeps the settings and the info text of an athlete's run. Saving
 * and loading go through the one table of settingKeys(). getInfo() and setExtra() both find the
 * start event through startOf(); setExtra() changes the worker's row first, then the stored start,
 * and last gives the row the modified event.
 */
#include "prgs/traininglight/prgtraininglight.h"

#include "core/tlenum.h"
#include "core/entities/event.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/nettimes.h"
#include "events/printoutput.h"
#include "prgs/logcategories.h"
#include "prgs/traininglight/traininglightthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

const TrainingTwin TrainingLightTwin{
    "PrgTrainingLight", "trainingLightThread", "TL_TR", "TL_RA", TLEnum::TRAINING, TLEnum::RACE, true, false, true,
};

} // namespace

PrgTrainingLight::PrgTrainingLight(RunningRace* race, QObject* parent) : PrgTraining(TrainingLightTwin, race, parent)
{
}

PrgTrainingLight::~PrgTrainingLight()
{
    // Called here and not left to the base destructor, because once this body has ended virtual
    // calls no longer reach this class.
    closeBeforeDerivedGoes();
}

QStringList PrgTrainingLight::publishedNames()
{
    return {QStringLiteral("prgTrainingLight")};
}

const SettingKeys& PrgTrainingLight::settingKeys()
{
    using K = SettingKind;
    // Built once, on the first call, and used by both saving and loading, so a setting is written
    // and read under the same name.
    static const SettingKeys keys{
        {"IsPrintAllNetTimesAtStop", "isPrintAllNetTimesAtStop", K::Bool, false},
        {"ConfirmTimeStart", "confirmTimeStart", K::LongLong, qlonglong(DefaultConfirmTimeStart)},
        {"ConfirmTimeLap", "confirmTimeLap", K::LongLong, qlonglong(DefaultConfirmTimeLap)},
        {"ConfirmTimeStop", "confirmTimeStop", K::LongLong, qlonglong(DefaultConfirmTimeStop)},
        {"IsShowInfo", "isShowInfo", K::Bool, false},
    };
    return keys;
}

void PrgTrainingLight::saveSettings(RunningRace& race) const
{
    saveSettingKeys(race, *this, settingKeys());
}

void PrgTrainingLight::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
}

TrainingLightThread* PrgTrainingLight::trainingLightThread() const
{
    return static_cast<TrainingLightThread*>(worker());
}

void PrgTrainingLight::setTrainingLightThread(std::unique_ptr<TrainingLightThread> worker)
{
    setWorker(std::move(worker));
}

ProgramWorker* PrgTrainingLight::createWorker(QObject* form)
{
    return new TrainingLightThread(this, form, nullptr);
}

void PrgTrainingLight::printConfigurationSection(PrintOutput& printer) const
{
    printer.printTrainingLightConfiguration(
        {isPrintAllNetTimesAtStop(), confirmTimeStart(), confirmTimeLap(), confirmTimeStop()});
}

void PrgTrainingLight::showRunningTimeTrainingLight(uint slot)
{
    Q_UNUSED(slot);
    showRunningTimes(false);
}

namespace {

TrainingWorker::EventPtr startOf(RunningRace* race, int bibNumber, int run)
{
    EventsListModelEx* model = race ? race->eventsModel() : nullptr;
    // Numbers of 0 or below end here, before the casts to uint: -1 would become 4294967295.
    if (!model || bibNumber <= 0 || run <= 0)
        return {};
    return EventSearch(*model, race).findStart(QVariant(), uint(bibNumber), uint(run), TrainingWorker::EventPtr(),
                                               false, false, nullptr, 0);
}

} // namespace

QString PrgTrainingLight::getInfo(int bibNumber, int run) const
{
    const TrainingWorker::EventPtr start = startOf(race(), bibNumber, run);
    return start ? NetTimes::getInfo(start) : QString();
}

bool PrgTrainingLight::setExtra(int bibNumber, int run, QString info)
{
    TrainingLightThread* running = trainingLightThread();
    int shownOn = -1;
    if (running) {
        // The mutex covers only the change of the row, as setInfoOfAthlete() requires; the signal
        // below is emitted after its release.
        QMutexLocker lock(&rowMutex());
        shownOn = running->setInfoOfAthlete(uint(bibNumber), uint(run), info);
    }
    if (shownOn >= 0)
        emit infoChanged(shownOn, info);
    TrainingWorker::EventPtr start = startOf(race(), bibNumber, run);
    if (!start)
        return false;
    // Keeps the event as it was before the change, since setRowPassage() below takes both the
    // earlier and the modified one.
    const TrainingWorker::EventPtr was = start;
    EventsListModelEx::EventChanges changes;
    changes.extra = TrainingLightThread::buildInfoExtra(info, start->Extra());
    if (!race()->eventsModel()->modifyEvent(start, changes)) {
        qCWarning(lcPrgs) << "The info text of bib" << bibNumber << "run" << run << "could not be stored";
        return false;
    }
    if (running && shownOn >= 0)
        running->setRowPassage(shownOn, was, start);
    return true;
}

} // namespace Kx::Qiv3::UI
