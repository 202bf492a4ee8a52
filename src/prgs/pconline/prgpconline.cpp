#include "prgs/pconline/prgpconline.h"

#include "prgs/pconline/pconlinethread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

namespace Kx::Qiv3::UI {

PrgPcOnline::PrgPcOnline(RunningRace* race, QObject* parent) : ProgramFrame(race, parent) {}

QStringList PrgPcOnline::publishedNames()
{
    return {QStringLiteral("prgPcOnline")};
}

PrgPcOnline::~PrgPcOnline()
{
    closeBeforeDerivedGoes();
}

PcOnlineThread* PrgPcOnline::pcOnlineThread() const
{
    return static_cast<PcOnlineThread*>(worker());
}

void PrgPcOnline::setPcOnlineThread(std::unique_ptr<PcOnlineThread> worker)
{
    setWorker(std::move(worker));
}

ProgramWorker* PrgPcOnline::createWorker(QObject* form)
{
    return new PcOnlineThread(form, nullptr);
}

QVector<PageSignal> PrgPcOnline::ownPageSignals() const
{
    return {{SIGNAL(nextItemSelected(int, int, int)), SLOT(onNextItemSelected(int, int, int))}};
}

void PrgPcOnline::onNextItemSelected(int bibNumber, int run, int logicalChannel)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    Q_UNUSED(logicalChannel)
}

// The new race's first showing is over.
void PrgPcOnline::finishInit()
{
    if (RunningRace* open = race())
        open->setIsNewRaceEntry(false);
}

const SettingKeys& PrgPcOnline::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys{
        {"ResendDataCount", "resendDataCount", K::Int, 20},
        {"CheckEventExist", "checkEventExist", K::Bool, false},
        {"SendOnlyEventsWithBibNumber", "sendOnlyEventsWithBibNumber", K::Bool, false},
        {"TimeToConfirm", "timeToConfirm", K::Int, 6},
        {"TimeToInsertNumber", "timeToInsertNumber", K::Int, 0},
        {"IsAlwaysInEdit", "isAlwaysInEdit", K::Bool, false},
        {"IsPrintTimeImmediately", "isPrintTimeImmediately", K::Bool, false},
        {"BibMode", "bibMode", K::Long32, int(POEnum::BIB_MODE_CLEAR_BIB)},
        {"AvailableInterval1", "availableInterval1", K::LongLong, 30LL},
        {"AvailableInterval2", "availableInterval2", K::LongLong, 60LL},
        {"AvailableInterval3", "availableInterval3", K::LongLong, 120LL},
        {"TubesCount", "tubesCount", K::Int, 0},
        {"HoldHoffTimeFastTube", "holdHoffTimeFastTube", K::LongLong, 0LL},
        {"IsPrintSkippedEvents", "isPrintSkippedEvents", K::Bool, true},
    };
    return keys;
}

void PrgPcOnline::saveSettings(RunningRace& race) const
{
    saveSettingKeys(race, *this, settingKeys());
}

void PrgPcOnline::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
}

boost::optional<qint64> PrgPcOnline::lineHoldoff(int logicalChannel) const
{
    if (isHoldHoffTimeFastTube() && logicalChannel % 2 == 0)
        return qint64(holdHoffTimeFastTube());
    return boost::none;
}

// Without bib assignment no event has a bib to look for.
bool PrgPcOnline::searchNeedsBib(int pcOnlineConfiguration) const
{
    return pcOnlineConfiguration != POEnum::NO_ASSEGNAZIONE_PETTORALI && sendOnlyEventsWithBibNumber();
}

boost::optional<uint> PrgPcOnline::competitorBeingTimed() const
{
    const PcOnlineThread* worker = pcOnlineThread();
    return worker ? worker->currentBibNumber() : boost::none;
}

int PrgPcOnline::passageTubes() const
{
    return pcOnlineThread() ? tubesCount() : 0;
}

void PrgPcOnline::notifyPassageRunChanged(int row)
{
    if (PcOnlineThread* worker = pcOnlineThread())
        worker->onReprintVintageCarPassage(row);
}

} // namespace Kx::Qiv3::UI
