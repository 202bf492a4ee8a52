/*
 * Sets up and runs timing of passages from a configuration code: a table maps each code to a
 * configuration and a preset function. Applying the race's code runs the shared setup first, then
 * the code's preset, and finally stores or reloads the race's parameters, so later steps override
 * earlier ones. The configuration is held both in the open race and in an atomic member, and the
 * race's value wins while a race is open. Operator entries go to the worker through a mailbox,
 * while a periodic status callback compares memory, timer and pixel values with those last sent
 * and signals only differences.
 */
#include "prgs/pconline/prgpconline.h"

#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/semaenum.h"
#include "core/serialenum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/pconline/pconlinethread.h"
#include "prgs/programframe/configurationcode.h"
#include "prgs/programframe/raceheader.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;

using PcOnlineConfiguration = CodeConfiguration<POEnum::Configuration, void (*)(PrgPcOnline& program)>;

// The configuration codes of the program, their configuration and preset.
const PcOnlineConfiguration CodeConfigurations[] = {
    {"PC_ST", POEnum::NO_ASSEGNAZIONE_PETTORALI, [](PrgPcOnline& p) { p.configNoBibNumberAssignment(); }},
    {"PC_BI", POEnum::ASSEGNAZIONE_PETTORALI, [](PrgPcOnline& p) { p.configBibNumberAssignment(); }},
    {"PC_AS", POEnum::AUTOSTORICHE, [](PrgPcOnline& p) { p.configAutostoriche(false); }},
    {"AS_AS", POEnum::AUTOSTORICHE, [](PrgPcOnline& p) { p.configAutostoriche(false); }},
    {"PC_A1", POEnum::AUTOSTORICHE, [](PrgPcOnline& p) { p.configAutostoriche(true); }},
    {"AS_A1", POEnum::AUTOSTORICHE, [](PrgPcOnline& p) { p.configAutostoriche(true); }},
    {"PC_SA", POEnum::START_MODE, [](PrgPcOnline& p) { p.configStart(); }},
};

// The boards show display function 0.
const QVector<int> PassageBoardFunctions{0};
// The first and last physical channel of the hold-off table.
constexpr int FirstChannel = 0;
constexpr int LastChannel = P::QLAST_CODE;
// Every tube line of the vintage cars holds off 100 ms.
constexpr qint64 TubeHoldoffTicks = 100 * TicksPerMillisecond;
// The line-input pods whose inputs are tube lines, and how many of each.
constexpr int TubePods[] = {P::QPOD0_CODE, P::QPOD1_CODE};
// Two pods of 12 inputs make 24 tube inputs, which take the logical channels 4 to 27 when there is
// more than one tube.
constexpr int TubePodInputs = 12;
// The serial lines that get the PC-online outputs.
const SerialEnum::SerialType PassageLines[] = {SerialEnum::SER_PCA, SerialEnum::SER_PCB, SerialEnum::SER_USB,
                                               SerialEnum::BLUETOOTH, SerialEnum::SERVER_TCP};

} // namespace

PrgPcOnline::PrgPcOnline(RunningRace* race, QObject* parent) : ProgramFrame(race, parent)
{
    // A recalled race shows its configuration before its preset runs.
    if (race && race->isNewRace() == Qiv3Enum::RECALLED_RACE) {
        // A code that is not in the table gives none here, and the race then keeps the
        // configuration it already has.
        if (const boost::optional<POEnum::Configuration> configuration = configurationOfCode(raceConfigurationCode())) {
            m_configuration.store(*configuration);
            race->setPcOnlineConfiguration(*configuration);
        }
    }
}

PrgPcOnline::~PrgPcOnline()
{
    // This has to run in this destructor: once its body ends, the members are destroyed and
    // virtual calls no longer reach this class's overrides.
    closeBeforeDerivedGoes();
}

QStringList PrgPcOnline::publishedNames()
{
    return {QStringLiteral("prgPcOnline")};
}

const SettingKeys& PrgPcOnline::settingKeys()
{
    using K = SettingKind;
    // Each row gives the race's key, the property it fills, the value's kind and the default. The
    // intervals go through the storedInterval properties because availableInterval1 to 3 read 0
    // while the light needs longer, and saving that 0 would lose the operator's choice. The same
    // table serves saving and loading, so a row added here takes part in both.
    static const SettingKeys keys{
        {"ResendDataCount", "resendDataCount", K::Int, 20},
        {"CheckEventExist", "checkEventExist", K::Bool, false},
        {"SendOnlyEventsWithBibNumber", "sendOnlyEventsWithBibNumber", K::Bool, false},
        {"TimeToConfirm", "timeToConfirm", K::Int, 6},
        {"TimeToInsertNumber", "timeToInsertNumber", K::Int, 0},
        {"IsAlwaysInEdit", "isAlwaysInEdit", K::Bool, false},
        {"IsPrintTimeImmediately", "isPrintTimeImmediately", K::Bool, false},
        {"BibMode", "bibMode", K::Long32, int(POEnum::BIB_MODE_CLEAR_BIB)},
        {"AvailableInterval1", "storedInterval1", K::LongLong, 30LL},
        {"AvailableInterval2", "storedInterval2", K::LongLong, 60LL},
        {"AvailableInterval3", "storedInterval3", K::LongLong, 120LL},
        {"TubesCount", "tubesCount", K::Int, 0},
        {"HoldHoffTimeFastTube", "holdHoffTimeFastTubeTicks", K::LongLong, 0LL},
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

// With the fast-tube hold-off on, channels 0, 2, 4 and so on get its ticks and odd channels get
// none. A hold-off of 0 is still returned as a value, which differs from none.
boost::optional<qint64> PrgPcOnline::lineHoldoff(int logicalChannel) const
{
    if (isHoldHoffTimeFastTube() && logicalChannel % 2 == 0)
        return qint64(holdHoffTimeFastTubeTicks());
    return boost::none;
}

// Without bib assignment no event has a bib to look for.
bool PrgPcOnline::searchNeedsBib(int pcOnlineConfiguration) const
{
    return pcOnlineConfiguration != POEnum::NO_ASSEGNAZIONE_PETTORALI && sendOnlyEventsWithBibNumber();
}

boost::optional<uint> PrgPcOnline::competitorBeingTimed() const
{
    // The callback is also run with a null pointer when there is no worker, so the pointer is
    // tested before use; no worker and no current bib both give none.
    return withWorker<PcOnlineThread>([](const PcOnlineThread* running) -> boost::optional<uint> {
        return running ? running->currentBibNumber() : boost::none;
    });
}

int PrgPcOnline::passageTubes() const
{
    // Only the presence of a worker matters here. The count is passed on unchanged, so a single
    // tube is reported as -1 and callers must not take the result for a plain quantity.
    const bool timing = withWorker<PcOnlineThread>([](const PcOnlineThread* running) { return running != nullptr; });
    return timing ? tubesCount() : 0;
}

// The worker prints the passage on its own thread; the signal reaches only
// the worker that is connected when it is emitted, never one replaced or
// deleted meanwhile.
void PrgPcOnline::notifyPassageRunChanged(int row)
{
    emit passageRunChanged(row);
}

// --- The worker ---

PcOnlineThread* PrgPcOnline::pcOnlineThread() const
{
    // The cast is unchecked: it holds as long as the worker set on the frame is a PcOnlineThread,
    // which is what createWorker and setPcOnlineThread supply.
    return static_cast<PcOnlineThread*>(worker());
}

void PrgPcOnline::setPcOnlineThread(std::unique_ptr<PcOnlineThread> worker)
{
    setWorker(std::move(worker));
}

ProgramWorker* PrgPcOnline::createWorker(QObject* form)
{
    return new PcOnlineThread(this, form, nullptr);
}

QVector<PageSignal> PrgPcOnline::ownPageSignals() const
{
    // These are string-based signatures, matched at run time. If the slot is renamed or its
    // parameters change, this text must change with it, because the compiler does not notice a
    // mismatch.
    return {{SIGNAL(nextItemSelected(int, int, int)), SLOT(onNextItemSelected(int, int, int))}};
}

// Forgets what the status callback sent last, so its next run sends the memory text and the pixels
// even if they are the same as before. The lock is needed because that callback runs on another
// thread.
void PrgPcOnline::finishInit()
{
    {
        QMutexLocker lock(&m_statusMutex);
        m_lastBuffered = boost::none;
        m_lastLockedEvents = boost::none;
        m_lastLocked = boost::none;
        m_lastPixels = boost::none;
    }
    connectStartLight();
    RunningRace* open = race();
    if (!open)
        return;
    open->setIsNewRaceEntry(false);
    if (BoardOutput* board = open->displayboard())
        board->sendCommand(0, DisplayboardCommand::START_RUNNING_TIME, 1U, 0, P::QNO_LOGICAL_CHANNEL, 0, boost::none, boost::none,
                           boost::none, false);
}

// The intervals the screen offers follow the light's shortest repetition.
void PrgPcOnline::connectStartLight()
{
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    // The earlier connection is dropped first, so repeated calls do not deliver the signal twice,
    // and a race without a light ends up with no connection.
    disconnect(m_lightConnection);
    // The signal is looked up by name at run time because the connection below is made by string
    // and would fail on an object that does not declare it.
    if (!light || light->metaObject()->indexOfSignal("lastMinRepetitionTimeChanged()") < 0)
        return;
    m_lightConnection = connect(light, SIGNAL(lastMinRepetitionTimeChanged()), this, SLOT(onLightRepetitionChanged()));
}

// --- The configuration ---

boost::optional<POEnum::Configuration> PrgPcOnline::configurationOfCode(const QString& code)
{
    // Several codes share one configuration: PC_AS and PC_A1 both give AUTOSTORICHE and differ
    // only in their preset, so the code cannot be recovered from the result.
    if (const PcOnlineConfiguration* entry = codeConfigurationOf(CodeConfigurations, code))
        return entry->configuration;
    return boost::none;
}

// The open race's value counts, and the member serves only while there is no race. A negative
// value reads as no bib assignment.
POEnum::Configuration PrgPcOnline::configuration() const
{
    const RunningRace* open = race();
    const int value = open ? open->pcOnlineConfiguration() : m_configuration.load();
    return POEnum::Configuration(value < 0 ? POEnum::NO_ASSEGNAZIONE_PETTORALI : value);
}

void PrgPcOnline::setConfiguration(POEnum::Configuration value)
{
    // Both copies must already match before the call is skipped; if only one does,
    // announceConfiguration writes both again and signals.
    if (configuration() == value && m_configuration.load() == value)
        return;
    announceConfiguration(value);
}

// Both copies are written before the signals, so a directly connected listener that calls
// configuration() or getIsUsingBibs() reads the new value.
void PrgPcOnline::announceConfiguration(POEnum::Configuration value)
{
    m_configuration.store(value);
    if (RunningRace* open = race())
        open->setPcOnlineConfiguration(value);
    emit configurationChanged();
    emit isUsingBibsChanged();
}

bool PrgPcOnline::getIsUsingBibs() const
{
    return configuration() != POEnum::NO_ASSEGNAZIONE_PETTORALI;
}

void PrgPcOnline::setRightMenuMode(POEnum::RightMenuMode mode)
{
    // The exchange returns the old value in the same atomic step, so of two threads setting the
    // same new mode only one signals the change.
    if (m_rightMenuMode.exchange(mode) != mode)
        emit rightMenuModeChanged();
}

// Compares in ticks. If the light's shortest repetition equals 45 seconds, 30 gives 0 and 60 gives
// 60; an interval exactly as long as the repetition is still offered. Without a light, or before
// it has a repetition time, the interval is returned as it is.
qlonglong PrgPcOnline::availableInterval(qlonglong seconds) const
{
    const RunningRace* open = race();
    const StartLight* light = open ? open->sema() : nullptr;
    const boost::optional<qint64> shortest = light ? light->lastMinRepetitionTime() : boost::none;
    if (shortest && seconds * TicksPerSecond < *shortest)
        return 0;
    return seconds;
}

// Shared body of the three interval setters, which pass their own setter, key and signal as
// pointers. The comparison uses the stored value, not the offered one: an interval stored as 30
// that currently reads 0 is left alone when 30 is set again. The value is stored before the
// signal, so listeners read the new one.
void PrgPcOnline::storeInterval(qlonglong seconds, void (PrgPcOnline::*store)(qlonglong), qlonglong stored,
                                const char* key, void (PrgPcOnline::*changed)())
{
    if (stored == seconds)
        return;
    (this->*store)(seconds);
    if (RunningRace* open = race())
        open->saveValue(QLatin1String(key), QString::number(seconds));
    emit(this->*changed)();
}

void PrgPcOnline::setAvailableInterval1(qlonglong seconds)
{
    storeInterval(seconds, &PrgPcOnline::setStoredInterval1, storedInterval1(), "AvailableInterval1",
                  &PrgPcOnline::availableInterval1Changed);
}

void PrgPcOnline::setAvailableInterval2(qlonglong seconds)
{
    storeInterval(seconds, &PrgPcOnline::setStoredInterval2, storedInterval2(), "AvailableInterval2",
                  &PrgPcOnline::availableInterval2Changed);
}

void PrgPcOnline::setAvailableInterval3(qlonglong seconds)
{
    storeInterval(seconds, &PrgPcOnline::setStoredInterval3, storedInterval3(), "AvailableInterval3",
                  &PrgPcOnline::availableInterval3Changed);
}

void PrgPcOnline::onLightRepetitionChanged()
{
    // The stored intervals have not changed, but their getters compare them with the light on each
    // read, so the results may now switch between 0 and the stored seconds.
    emit availableInterval1Changed();
    emit availableInterval2Changed();
    emit availableInterval3Changed();
}

void PrgPcOnline::setTubesCount(int count)
{
    // The setting is written and the signal sent only on a real change; the presets write the
    // member directly and so bypass both.
    if (m_tubesCount.exchange(count) == count)
        return;
    if (RunningRace* open = race())
        open->saveValue(QStringLiteral("TubesCount"), QString::number(count));
    emit tubesCountChanged();
}

// The screen's milliseconds are kept as ticks; nothing is announced.
void PrgPcOnline::setHoldHoffTimeFastTube(qlonglong milliseconds)
{
    setHoldHoffTimeFastTubeTicks(milliseconds * TicksPerMillisecond);
}

int PrgPcOnline::searchNextRun(int bibNumber)
{
    const RunningRace* open = race();
    EventsListModelEx* events = open ? open->eventsModel() : nullptr;
    // The negative check must precede the conversion below, where -1 would turn into 4294967295
    // and be searched as a bib. Without a race or event model the answer is also 1.
    if (!events || bibNumber < 0)
        return 1;
    return int(events->searchNextRun(uint(bibNumber), 1, Entities::EntityPtr<Entities::Event>(), P::QNO_LOGICAL_CHANNEL));
}

// Ignores an entry with any negative value, since the numbers are converted to unsigned below.
// With checkEventExist off, an event already found for the same bib, run and channel drops the
// entry here; with it on, the entry is posted without this search.
void PrgPcOnline::onNextItemSelected(int bibNumber, int run, int logicalChannel)
{
    if (bibNumber < 0 || run < 0 || logicalChannel < 0)
        return;
    if (!checkEventExist()) {
        const RunningRace* open = race();
        const EventsListModelEx* events = open ? open->eventsModel() : nullptr;
        if (events
            && events->findPrevious(QVariant(), uint(bibNumber), uint(run), uint(logicalChannel),
                                    Entities::EntityPtr<Entities::Event>(), 0, EventFlags::UNCOUNTED_PASSAGE_FLAGS))
            return;
    }
    // The entry is shared-owned and travels inside the variant, so it outlives this function until
    // the receiver of the command is done with it.
    auto entry = QSharedPointer<SetData>::create();
    entry->bibNumber = quint32(bibNumber);
    entry->logicalChannel = quint32(logicalChannel);
    entry->run = quint32(run);
    Utils::postMailboxCommand(ProgramWorkerMailbox, PcOnlineThread::StationEntryCommand, QVariant::fromValue(entry));
}

// --- The presets ---

bool PrgPcOnline::applyConfigurationPreset()
{
    applyRaceCode();
    return true;
}

// The order matters: the preset builds on configBase, and a recalled race's stored parameters are
// loaded last so that they replace both. A code missing from the table still gets the shared setup
// and the parameters step.
void PrgPcOnline::applyRaceCode()
{
    RunningRace* open = race();
    if (!open)
        return;
    configBase();
    if (const PcOnlineConfiguration* entry = codeConfigurationOf(CodeConfigurations, raceConfigurationCode()))
        entry->preset(*this);
    if (open->isNewRace() == Qiv3Enum::NEW_RACE)
        open->saveRaceParameters();
    else
        open->loadRaceParameters();
    emit isUsingBibsChanged();
}

// Common starting point of the presets. It overwrites precision, rounding, channel map, serial
// outputs and line statuses, so a preset's own values must be set after it.
void PrgPcOnline::configBase()
{
    RunningRace* open = race();
    if (!open)
        return;
    BoardOutput* board = open->displayboard();
    if (board)
        board->applyPreset(PassageBoardFunctions, open->isNewRace() == Qiv3Enum::NEW_RACE);
    open->setTimePrecision(P::TIME_PRECISION_DMIL);
    open->setTimeRounding(0);
    setResendDataCount(20);
    if (board)
        board->setProperty("visualizationMode", uint(P::QFMT_CRONO_RIGHT_OVERWRITE));
    mapBaseChannels(*open);
    setSerialOutputs(*open);
    // Clearing comes first, as it would otherwise wipe the four statuses set below.
    open->resetAllLineStatus();
    open->setLineStatusStart(P::QSTART, true);
    open->setLineStatusLap(P::QLAP1, true);
    open->setLineStatusStop(P::QSTOP, true);
    open->setLineStatusAux(P::QLAP2, true);
    if (PrintOutput* printer = open->printer())
        printer->setIsPrintCrono(true);
    // Stored directly rather than through setTubesCount, which would write 0 to the race's
    // settings before a recalled race has loaded its own count.
    m_tubesCount.store(0);
}

// Lines and keys by their kind and the radio blocks as the factory map has
// them; the other inputs keep theirs.
void PrgPcOnline::mapBaseChannels(RunningRace& open)
{
    QMap<int, int> map = open.logicalChannels();
    Utils::setLineAndRadioChannels(map);
    open.setLogicalChannels(map);
}

void PrgPcOnline::setSerialOutputs(RunningRace& open)
{
    SerialOutput* serial = open.serial();
    if (!serial)
        return;
    // This is a local copy of the tables, so the changes take effect only when setPortTables hands
    // it back after the loop. Lines not listed in PassageLines keep their entries.
    SerialOutput::PortTables tables = serial->portTables();
    for (const SerialEnum::SerialType line : PassageLines) {
        tables.pcOnlineOn[line] = true;
        tables.pcOfflineOn[line] = true;
    }
    serial->setPortTables(tables);
    serial->setProperty("isTimeOnline", true);
    serial->setProperty("isTimeOffline", true);
    for (const char* option : {"isTotalTimeOnline", "isRunTimeOnline", "isLapTimeOnline", "isSkippedOnline",
                               "isSpeedOnline", "isTotalTimeOffline", "isRunTimeOffline", "isLapTimeOffline",
                               "isNpNaSqOffline", "isSkippedOffline", "isSpeedOffline"})
        serial->setProperty(option, false);
}

void PrgPcOnline::configNoBibNumberAssignment()
{
    announceConfiguration(POEnum::NO_ASSEGNAZIONE_PETTORALI);
}

void PrgPcOnline::configBibNumberAssignment()
{
    announceConfiguration(POEnum::ASSEGNAZIONE_PETTORALI);
}

// Start mode puts the light on automatic sequence, shortens the confirmation window to 3 seconds
// and sends the auxiliary key and line to the manual channel. The members are stored directly and
// the signals held back to the end, so listeners find the whole preset in place.
void PrgPcOnline::configStart()
{
    RunningRace* open = race();
    if (StartLight* light = open ? open->sema() : nullptr)
        light->setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    m_configuration.store(POEnum::START_MODE);
    m_timeToConfirm.store(3);
    if (open) {
        open->setPcOnlineConfiguration(POEnum::START_MODE);
        open->setPhysic2Logic(P::QAUX_KEY, P::QMANUAL);
        open->setPhysic2Logic(P::QAUX_LINE, P::QMANUAL);
    }
    emit configurationChanged();
    emit isUsingBibsChanged();
    emit timeToConfirmChanged();
}

void PrgPcOnline::configAutostoriche(bool singleTube)
{
    RunningRace* open = race();
    m_timeToConfirm.store(3);
    if (open) {
        open->setHoldoffTicks(FirstChannel, LastChannel, TubeHoldoffTicks);
        open->setMinimumRadioHoldoffTimes();
    }
    setResendDataCount(0);
    // -1 marks the single tube; 0 means that no number of tubes has been set yet.
    m_tubesCount.store(singleTube ? -1 : 0);
    if (open) {
        mapTubeChannels(*open, singleTube);
        Utils::copyQuellinLogicalChannelToQuellinRadio();
        // configBase has already enabled statuses on its own channels, so they are cleared before
        // channels 0 to 3 get theirs. These numbers now name tube lines: 0 and 1 belong to tube 0,
        // 2 and 3 to tube 1.
        open->resetAllLineStatus();
        open->setLineStatusStart(0, true);
        open->setLineStatusLap(1, true);
        open->setLineStatusStop(2, true);
        open->setLineStatusAux(3, true);
    }
    m_configuration.store(POEnum::AUTOSTORICHE);
    if (open)
        open->setPcOnlineConfiguration(POEnum::AUTOSTORICHE);
    emit configurationChanged();
    emit isUsingBibsChanged();
    emit timeToConfirmChanged();
}

// A logical channel names a tube line (tube = channel / 2): a single tube
// alternates its two lines over every input; otherwise the lines, keys and
// radio inputs count up, and the two tube pods' inputs follow from 4.
void PrgPcOnline::mapTubeChannels(RunningRace& open, bool singleTube)
{
    // Works on a copy of the race's map, so inputs not named below keep their channels, and the
    // race receives the result in one call at the end.
    QMap<int, int> map = open.logicalChannels();
    const int keys[] = {P::QSTART_KEY, P::QLAP_KEY, P::QSTOP_KEY, P::QAUX_KEY};
    const int lines[] = {P::QSTART_LINE, P::QLAP_LINE, P::QSTOP_LINE, P::QAUX_LINE};
    for (int index = 0; index < 4; ++index) {
        map[keys[index]] = singleTube ? index % 2 : index;
        map[lines[index]] = singleTube ? index % 2 : index;
    }
    // Counting restarts in each block, so the same input of every radio block shares one channel:
    // input 3 gives channel 3, or channel 1 with a single tube.
    for (const int block : RadioBlockStarts) {
        for (int input = 0; input < RadioBlockSize; ++input)
            map[block + input] = singleTube ? input % 2 : input;
    }
    // The counter runs on across both pods: the first gets channels 4 to 15 (tubes 2 to 7), the
    // second 16 to 27 (tubes 8 to 13). With a single tube it is not used, and inputs 0, 1, 2, 3
    // give 0, 1, 0, 1.
    int next = 4;
    for (const int pod : TubePods) {
        for (int input = 0; input < TubePodInputs; ++input)
            map[pod + input] = singleTube ? input % 2 : next++;
    }
    open.setLogicalChannels(map);
}

// --- The race header ---

void PrgPcOnline::printRaceHeader(bool printConfigurationName)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    // The name is printed before the printer's configuration option is tested, so it appears even
    // when the rest of the header is switched off.
    if (printConfigurationName)
        printer->printText(0, 0, Utils::getConfigurationName(raceConfigurationCode()) + QStringLiteral("\r\n"));
    if (!printer->isPrintConfiguration())
        return;
    RaceHeader::printNetTimesAccuracy(
        *printer, *open, {tr("Net times accuracy"), tr("Round up >=.%1.1u"), tr("Cut off approximation")});
    printer->printMainLines();
    printConfigurationSection(*printer);
}

void PrgPcOnline::printConfigurationSection(PrintOutput& printer) const
{
    printer.printPcOnlineConfiguration({timeToConfirm()});
}

// --- The status callback ---

QString PrgPcOnline::memoryText(int buffered, bool isLocked, int lockedEvents)
{
    // Five waiting impulses give "5", or "5#0" once a line is locked; none waiting with three
    // locked gives "#3", and nothing at all gives an empty text.
    QString text = buffered > 0 ? QString::number(buffered) : QString();
    if (isLocked || lockedEvents > 0)
        text += QLatin1Char('#') + QString::number(lockedEvents);
    return text;
}

void PrgPcOnline::showGauge()
{
    const RunningRace* open = race();
    if (open && open->isExitProgram())
        return;
    showMemory();
    showTimers();
    showPixels();
}

void PrgPcOnline::showMemory()
{
    const RunningRace* open = race();
    const bool isLocked =
        open && (open->isLineLocked(P::QSTART) || open->isAnyLineLocked() || open->isLineLocked(P::QSTOP));
    const int buffered = RawEventsListModel::countBufferedEvents();
    const int lockedEvents = RawEventsListModel::countLockedEvents();
    {
        QMutexLocker lock(&m_statusMutex);
        // An empty optional equals no value, so the first call after finishInit always gets past
        // this test.
        if (m_lastBuffered == buffered && m_lastLocked == isLocked && m_lastLockedEvents == lockedEvents)
            return;
        m_lastBuffered = buffered;
        m_lastLocked = isLocked;
        m_lastLockedEvents = lockedEvents;
    }
    // Sent after the mutex is released, because a directly connected slot that came back here
    // would block on a lock its own thread holds.
    emit memoryChanged(memoryText(buffered, isLocked, lockedEvents));
}

// The confirmation window's count while it runs, else the bib entry's,
// else an empty gauge of the confirmation window.
void PrgPcOnline::showTimers()
{
    // The local shared pointers keep both sets of hooks alive during the call. A missing hook
    // counts as a timer that is not running, or as a count of 0.
    const std::shared_ptr<const ProgramFrameHooks> frame = programFrameHooks();
    const std::shared_ptr<const ProgramWorkerHooks> timers = programWorkerHooks();
    const auto isRunning = [&timers](int index) {
        return timers && timers->isSoftwareTimerRunning && timers->isSoftwareTimerRunning(index);
    };
    const auto countOf = [&frame](int index) {
        return frame && frame->softwareTimerCount ? frame->softwareTimerCount(index) : 0;
    };
    int value = 0;
    // The gauge counts 100 steps per second, so a window of 6 seconds has a maximum of 600.
    int maximum = timeToConfirm() * 100;
    if (isRunning(ConfirmTimer)) {
        value = countOf(ConfirmTimer);
    } else if (isRunning(BibEntryTimer)) {
        value = countOf(BibEntryTimer);
        maximum = timeToInsertNumber() * 100;
    }
    if (lastGaugeValue() == value)
        return;
    setLastGaugeValue(value);
    emit timerGaugeChanged(value, maximum);
}

void PrgPcOnline::showPixels()
{
    const RunningRace* open = race();
    const StartLight* light = open ? open->sema() : nullptr;
    // A race without a light reports 0 pixels, and this too is sent once after each finishInit.
    const int pixels = light ? light->numOfPixels() : 0;
    {
        QMutexLocker lock(&m_statusMutex);
        if (m_lastPixels == pixels)
            return;
        m_lastPixels = pixels;
    }
    emit semaPixelsChanged(pixels);
}

} // namespace Kx::Qiv3::UI
