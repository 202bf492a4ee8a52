#include "prgs/swimming/prgswimming.h"

#include "core/entities/event.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "prgs/swimming/swimmingthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

namespace Kx::Qiv3::UI {

PrgSwimming::PrgSwimming(RunningRace* race, QObject* parent) : ProgramFrame(race, parent) {}

QStringList PrgSwimming::publishedNames()
{
    return {QStringLiteral("prgSwimming")};
}

PrgSwimming::~PrgSwimming()
{
    closeBeforeDerivedGoes();
}

SwimmingThread* PrgSwimming::swimmingThread() const
{
    return static_cast<SwimmingThread*>(worker());
}

ProgramWorker* PrgSwimming::createWorker(QObject* form)
{
    return new SwimmingThread(form, nullptr);
}

QVector<PageSignal> PrgSwimming::ownPageSignals() const
{
    return {{SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))}};
}

void PrgSwimming::onHandleBDispKey(bool altPressed)
{
    if (altPressed)
        toggleBoardsCleared();
}

// The new race's first showing is over.
void PrgSwimming::finishInit()
{
    if (RunningRace* open = race())
        open->setIsNewRaceEntry(false);
}

// "IsAssignRowingEventsOnlyToCurrentRun" is not among them: its default
// depends on the configuration.
const SettingKeys& PrgSwimming::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys{
        {"IsSessionConfigured", "isSessionConfigured", K::Bool, false},
        {"TimeFalseStartAnte", "timeFalseStartAnte", K::LongLong, 1000LL},
        {"TimeFalseStartPost", "timeFalseStartPost", K::LongLong, 125LL},
        {"PoolLength", "poolLength", K::UInt, 25U},
        {"IsUsingBibNumbers", "isUsingBibNumbers", K::Bool, false},
        {"IsPrintHeader", "isPrintHeader", K::Bool, false},
        {"TotalSides", "totalSides", K::UInt, 1U},
        {"DeltaManual", "deltaManual", K::LongLong, 0LL},
        {"AutoManual", "autoManual", K::LongLong, 0LL},
        {"AutoTouchpad", "autoTouchpad", K::LongLong, 0LL},
        {"IsPrintManualTime", "isPrintManualTime", K::Bool, true},
        {"IsPrintTimeDifference", "isPrintTimeDifference", K::Bool, false},
        {"IsPrintComplete", "isPrintComplete", K::Bool, false},
        {"IsUsingSpecialLength", "isUsingSpecialLength", K::Bool, false},
        {"IsLaneNumberFrom0", "isLaneNumberFrom0", K::Bool, false},
        {"IsDirectionRightToLeft", "isDirectionRightToLeft", K::Bool, false},
        {"IsBottomToTop", "isBottomToTop", K::Bool, false},
        {"IsPrintSkippedTimes", "isPrintSkippedTimes", K::Bool, true},
        {"IsArmedStartEnabled", "isArmedStartEnabled", K::Bool, false},
        {"IsStaticRankingOnDisplayboard", "isStaticRankingOnDisplayboard", K::Bool, false},
    };
    return keys;
}

void PrgSwimming::setSwimmingThread(std::unique_ptr<SwimmingThread> worker)
{
    setWorker(std::move(worker));
}

int PrgSwimming::getLaneSide(uint run, uint lane) const
{
    const SwimmingThread* running = swimmingThread();
    if (!running)
        return 0;
    return SwimmingThread::laneSide(running->swimmingHeat(run), lane, totalSides());
}

uint PrgSwimming::getValueFromLaneNumber(uint lane) const
{
    return isLaneNumberFrom0() && lane > 0 ? lane - 1 : lane;
}

void PrgSwimming::showRunningTimeSwimming(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

namespace {

const QString SpecialLengthsKey = QStringLiteral("SpecialLengths");
const QString RowingCurrentRunKey = QStringLiteral("IsAssignRowingEventsOnlyToCurrentRun");

} // namespace

void PrgSwimming::saveSettings(RunningRace& race) const
{
    saveSettingKeys(race, *this, settingKeys());
    race.saveValue(SpecialLengthsKey, SettingText::writeTable(specialLengths()));
    race.saveValue(RowingCurrentRunKey, SettingText::fromBool(isAssignRowingEventsOnlyToCurrentRun()));
}

void PrgSwimming::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
    QMap<int, uint> lengths = specialLengths();
    SettingText::readTable(race.loadStringValue(idRace, SpecialLengthsKey, QString()), lengths);
    setSpecialLengths(lengths);
    const bool rowingWithoutNumbers = configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
    setIsAssignRowingEventsOnlyToCurrentRun(race.loadBoolValue(idRace, RowingCurrentRunKey, rowingWithoutNumbers));
    emit isStaticRankingOnDisplayboardChanged();
}

// A lane's event asks for its lane's results again; an event without a lane
// is a heat's start.
void PrgSwimming::notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event)
{
    constexpr int SwimmingStartChangedCommand = 14;
    if (!event || isVoidChange(*event))
        return;
    if (const boost::optional<qint64> lane = event->Aux())
        Utils::postMailboxCommand(ProgramWorkerMailbox, RaceDataChangedCommand, QVariant::fromValue(*lane),
                                  event->Run());
    else
        Utils::postMailboxCommand(ProgramWorkerMailbox, SwimmingStartChangedCommand, event->Run());
}

LaneHeats* PrgSwimming::laneHeats() const
{
    return swimmingThread();
}

// Copied with the worker held, so that closeThreads cannot delete it under
// the copy.
boost::optional<QMap<uint, LaneHeats::SwimmingHeat>> PrgSwimming::heatsSnapshot() const
{
    return withWorker<SwimmingThread>([](const SwimmingThread* worker) {
        return worker ? boost::make_optional(worker->heats()) : boost::none;
    });
}

} // namespace Kx::Qiv3::UI
