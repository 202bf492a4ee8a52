/*
 * Runs the user-interface side of a dual timer race: it applies the configuration's preset, keeps
 * the settings, starts and stops the timing worker and places the track markers. A race's
 * configuration code is looked up in a table of presets; common defaults come first, the preset
 * refines them, and a recalled race then reads its own values over both. The first showing of the
 * screen makes the worker, later showings resume it. Answers about tracks go through withWorker,
 * which yields an empty value when no worker is held. The marker lists are rebuilt from each
 * track's last stored passage, so a marker's place follows from the events.
 */
#include "prgs/dualtimer/prgdualtimer.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/radiochannels.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/dualtimerthread.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/configurationcode.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/raceheader.h"
#include "race/runningrace.h"
#include "racedata/startinglistslistmodelex.h"
#include "race/settingtext.h"

#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <vector>

namespace Kx::Qiv3::UI {

namespace {

// The program's four configurations: the code a race is created with, the
// configuration and its preset.
struct ConfigurationPreset
{
    const char* code;
    DTEnum::Configuration configuration;
    // A pointer to member, so that the table can exist without a program object;
    // applyConfiguration calls it on itself.
    void (PrgDualTimer::*apply)();
};

// The order of the rows is free, but the codes must differ, because presetOf returns the first
// match.
constexpr ConfigurationPreset ConfigurationPresets[] = {
    {"DT_CY", DTEnum::CONFIGURATIONE_CICLISMO, &PrgDualTimer::configCycling},
    {"DT_SK", DTEnum::CONFIGURATIONE_PATTINAGGIO, &PrgDualTimer::configSkating},
    {"DT_SQ", DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD, &PrgDualTimer::configSkatingQuad},
    {"DT_RA", DTEnum::CONFIGURATIONE_RALLY, &PrgDualTimer::configRally},
};

// Null for a code outside the four.
const ConfigurationPreset* presetOf(const QString& code)
{
    // The comparison is case-sensitive and takes the whole code: "DT_SK" matches the skating row,
    // "dt_sk" matches none.
    for (const ConfigurationPreset& preset : ConfigurationPresets) {
        if (code == QLatin1String(preset.code))
            return &preset;
    }
    return nullptr;
}

} // namespace

// The four lists are children of this object, so QObject deletes them with it. They are made once
// here and never replaced, which is why the marker methods use them without a null test.
PrgDualTimer::PrgDualTimer(RunningRace* race, QObject* parent) : PrgBaseDual(race, parent)
{
    setIsRankingByChallenges(true);
    m_listBeforeUp = new DualTimerItemsListModelEx(race, DTEnum::BEFORE_UP, this);
    m_listAfterUp = new DualTimerItemsListModelEx(race, DTEnum::AFTER_UP, this);
    m_listBeforeDown = new DualTimerItemsListModelEx(race, DTEnum::BEFORE_DOWN, this);
    m_listAfterDown = new DualTimerItemsListModelEx(race, DTEnum::AFTER_DOWN, this);
    // A recalled race is of its configuration from the start; the screens
    // hear of it when the configuration is applied.
    const QString code = configurationCodeOf(race);
    if (race && race->isNewRace() == Qiv3Enum::RECALLED_RACE && !code.isEmpty()) {
        const ConfigurationPreset* preset = presetOf(code);
        // Stored directly instead of through setConfiguration, so no signal leaves the
        // constructor. A code outside the table falls back to cycling, the same value the member
        // starts with.
        m_configuration.store(preset ? preset->configuration : DTEnum::CONFIGURATIONE_CICLISMO);
    }
}

// The worker uses the program and its lists, so it must have ended before any member is destroyed.
// The start-light refresh is tested separately, because its callback captures this object and
// could still be registered without a worker.
PrgDualTimer::~PrgDualTimer()
{
    qCDebug(lcPrgs) << "********Init ~PrgDualTimer********";
    // The race normally stopped the worker already.
    if (dualTimerThread() || isSemaRefreshRegistered())
        closeThreads();
    // Cut only after the worker is closed, so the connections are still in place while it stops.
    ProgramServices::disconnectAll(session().connections());
    qCDebug(lcPrgs) << "********~PrgDualTimer********";
}

// Both names stand for the same object: the screens can reach it under its own name or under that
// of the base.
QStringList PrgDualTimer::publishedNames()
{
    return {QStringLiteral("prgDualTimer"), QStringLiteral("prgBaseDual")};
}

QHash<QString, QObject*> PrgDualTimer::contextObjects() const
{
    return {{QStringLiteral("listBeforeUp"), m_listBeforeUp},
            {QStringLiteral("listAfterUp"), m_listAfterUp},
            {QStringLiteral("listBeforeDown"), m_listBeforeDown},
            {QStringLiteral("listAfterDown"), m_listAfterDown}};
}

// --- Settings ---

const SettingKeys& PrgDualTimer::settingKeys()
{
    using K = SettingKind;
    // Built once, on the first call; the base's keys come first, then the program's own. Each row
    // pairs a setting's name with the property it fills, its type and its default. The defaults
    // repeat those of the properties in the class declaration, 10 for timeLapBlocked and false for
    // the rest, so change both places together.
    static const SettingKeys keys = baseSettingKeys() + SettingKeys{
        {"TimeLapBlocked", "timeLapBlocked", K::Int, 10},
        {"IsHandleHalfTurn", "isHandleHalfTurn", K::Bool, false},
        {"IsChangeTrackAfterStart", "isChangeTrackAfterStart", K::Bool, false},
        {"IsUseBibNumberInFlag", "isUseBibNumberInFlag", K::Bool, false},
        {"IsReverseTrack", "isReverseTrack", K::Bool, false},
    };
    return keys;
}

void PrgDualTimer::saveSettings(RunningRace& race) const
{
    // The number of laps belongs to the race and is not among settingKeys, so it needs a call of
    // its own here and in loadSettings.
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
}

// A dual timer race times four laps unless told otherwise.
void PrgDualTimer::loadSettings(RunningRace& race, const QVariant& idRace)
{
    constexpr uint DualTimerLaps = 4;
    race.loadLapToBeStop(idRace, DualTimerLaps);
    loadSettingKeys(race, idRace, *this, settingKeys());
}

QVariantMap PrgDualTimer::trackColor() const
{
    // The caller gets a copy made under the lock; a later change of the map does not reach it.
    QMutexLocker lock(&m_trackColorMutex);
    return m_trackColor;
}

void PrgDualTimer::setTrackColor(const QVariantMap& colors)
{
    {
        // The inner block releases the lock before the signal is emitted. The mutex is not
        // recursive, so a directly connected slot that reads trackColor would otherwise block
        // forever on the same thread.
        QMutexLocker lock(&m_trackColorMutex);
        if (m_trackColor == colors)
            return;
        m_trackColor = colors;
    }
    emit trackColorChanged();
}

void PrgDualTimer::setConfiguration(DTEnum::Configuration value)
{
    // The exchange writes the new value and returns the old one in a single atomic step, so two
    // threads setting the same value cannot both see a change.
    if (m_configuration.exchange(value) != value)
        emit configurationChanged();
}

void PrgDualTimer::setRightMenuMode(DTEnum::RightMenuMode value)
{
    if (m_rightMenuMode.exchange(value) != value)
        emit rightMenuModeChanged();
}

int PrgDualTimer::getRunPhaseBracket(uint run) const
{
    if (!isUsePhaseBracket() || !isBracketRun(run))
        return 0;
    // Dropping the last digit gives the base of the phase: run 12 gives 12 - 2 = 10, run 163 gives
    // 160.
    return int(run - run % 10);
}

namespace {

// Each colour's name and its letter, a translation of its own: the letter
// need not be the name's first. Their context is the class's own, the one
// tr() looks them up in.
struct TrackColorTexts
{
    const char* name;
    struct
    {
        const char* source;
        // The disambiguation given to translators and to tr(). Both must carry the same text, or
        // the lookup misses the translation of the letter.
        const char* comment;
    } letter;
};

const TrackColorTexts* textsOf(DTEnum::Color color)
{
    // The rows must stand in the order of the enum values from RED to YELLOW, since the colour's
    // distance from RED is used as the index. A new colour needs its row at the matching place and
    // the upper bound below moved.
    static const TrackColorTexts texts[] = {
        {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::PrgDualTimer", "RED"),
         QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::PrgDualTimer", "R", "RED")},
        {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::PrgDualTimer", "BLUE"),
         QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::PrgDualTimer", "B", "BLUE")},
        {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::PrgDualTimer", "WHITE"),
         QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::PrgDualTimer", "W", "WHITE")},
        {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::PrgDualTimer", "GREEN"),
         QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::PrgDualTimer", "G", "GREEN")},
        {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::PrgDualTimer", "YELLOW"),
         QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::PrgDualTimer", "Y", "YELLOW")},
    };
    // Any value outside RED to YELLOW, NO_COLOR included, gives null, and the callers turn that
    // into an empty text or a blank.
    return color >= DTEnum::RED && color <= DTEnum::YELLOW ? &texts[color - DTEnum::RED] : nullptr;
}

} // namespace

DTEnum::Color PrgDualTimer::colorOfTrack(int index) const
{
    QMutexLocker lock(&m_trackColorMutex);
    // A track without an entry yields an invalid variant, which converts to 0. The range test
    // below turns each code that names no colour into NO_COLOR. Unlike getTrackColor, this lookup
    // never adds a key.
    const int code = m_trackColor.value(QString::number(index)).toInt();
    return code >= DTEnum::RED && code <= DTEnum::YELLOW ? DTEnum::Color(code) : DTEnum::NO_COLOR;
}

QString PrgDualTimer::getTrackColorString(int index) const
{
    const TrackColorTexts* texts = textsOf(colorOfTrack(index));
    // The table holds only marked source texts; they are translated at each call, so a change of
    // language takes effect without rebuilding anything.
    return texts ? tr(texts->name) : QString();
}

char PrgDualTimer::getTrackColorChar(int index) const
{
    const TrackColorTexts* texts = textsOf(colorOfTrack(index));
    const QString letter = texts ? tr(texts->letter.source, texts->letter.comment) : QString();
    // A blank stands for a track without colour or an empty translation. Only the first character
    // of a longer translation is used.
    return letter.isEmpty() ? ' ' : letter.at(0).toLatin1();
}

// --- Configurations ---

bool PrgDualTimer::applyConfigurationPreset()
{
    applyConfiguration();
    // True in each case, also when no race is open and nothing was applied.
    return true;
}

// The order decides which value wins. For a rally race the defaults preset 1 lap and configRally
// then sets 2; a new race stores that 2, while a recalled race finally reads its own stored
// parameters over it. Loading before the preset would overwrite what the operator had saved.
void PrgDualTimer::applyConfiguration()
{
    RunningRace* open = race();
    if (!open)
        return;
    setDefaultParameters();
    // A code outside the table leaves the race with the common settings alone, and the current
    // configuration value stays as it was.
    if (const ConfigurationPreset* preset = presetOf(configurationCodeOf(open)))
        (this->*preset->apply)();
    if (open->isNewRace() == Qiv3Enum::NEW_RACE)
        open->saveRaceParameters();
    else
        open->loadRaceParameters();
}

void PrgDualTimer::setDefaultParameters()
{
    RunningRace* open = race();
    if (!open)
        return;
    // One board, showing the dual timer's page.
    static const QVector<int> DualTimerBoardFunctions{22};
    BoardOutput* board = open->displayboard();
    if (board)
        board->applyPreset(DualTimerBoardFunctions, open->isNewRace() == Qiv3Enum::NEW_RACE);
    // The reset has to precede the four switches below, so that just start, lap 1, stop and
    // auxiliary 2 end up on whatever was set before.
    open->resetAllLineStatus();
    open->setLineStatusStart(Qiv3Enum::QSTART, true);
    open->setLineStatusLap(Qiv3Enum::QLAP1, true);
    open->setLineStatusStop(Qiv3Enum::QSTOP, true);
    open->setLineStatusAux(2, true);
    if (SerialOutput* serial = open->serial()) {
        serial->setIsSkippedSent(false, false);
    }
    if (board) {
        // Six seconds, as the boards keep them (hundredths).
        constexpr uint BoardPauseSeconds = 6;
        board->setStopPause(BoardPauseSeconds);
        board->setLapPause(BoardPauseSeconds);
    }
    open->setIsMultibase(false);
    // Only a starting value: each of the four presets sets its own number of laps afterwards, 4 or
    // 2.
    open->presetLapToBeStop(1);
    StartLight* light = open->sema();
    if (light) {
        // The start light's false start: checked on no time, the red track's
        // on logical channel 13, the blue track's on 14.
        light->setFalseStartWindow({0, 0, 13U, 14U});
    }
    if (PrintOutput* printer = open->printer())
        printer->setIsReducedPrintout(true);
    setIsAutoMaxGap(false);
    // Input 14 of every radio receiver feeds the blue track's false start.
    constexpr int BlueFalseStartInput = 14;
    // The map is taken as a copy, extended and handed back, so channels assigned elsewhere stay.
    // For a receiver block that starts at n, input n + 14 is mapped to logical channel 14, the one
    // the start light's window above names for the blue track. An existing entry for that input is
    // replaced.
    QMap<int, int> channels = open->logicalChannels();
    for (const int first : RadioBlockStarts)
        channels.insert(first + BlueFalseStartInput, BlueFalseStartInput);
    open->setLogicalChannels(channels);
    if (light && light->isOff())
        light->switchLampOutputsOff();
}

// Writes a whole configuration in one go. The values are set first and the configuration itself
// last, so whoever reacts to configurationChanged already finds the precision, laps and colours of
// the new configuration.
void PrgDualTimer::applyPreset(const Preset& preset)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setTimePrecision(preset.precision);
    open->setTimeRounding(0);
    open->setDisplayMode(preset.displayMode);
    if (PrintOutput* printer = open->printer())
        printer->setIsPrintCrono(false);
    setIsPrintAllNetTimesAtStop(false);
    open->setIsGapEnabled(false);
    // The screens hear of the bracket switch, the laps, the tracks' order,
    // colours and configuration after every preset, changed or not.
    const bool bracketSwitched = isUsePhaseBracket();
    setIsUsePhaseBracket(false);
    // A switch from on to off is left to the setter to announce; when the brackets were already
    // off, the signal is sent by hand. Either way the screens hear of it.
    if (!bracketSwitched)
        emit isUsePhaseBracketChanged();
    // Compared before the write, because afterwards the old number is gone. With 4 laps open and 4
    // in the preset the signal is emitted here; going from 2 to 4 it is left to the race's setter.
    const bool lapsChanged = open->lapToBeStop() != preset.lapToBeStop;
    open->setLapToBeStop(preset.lapToBeStop);
    if (!lapsChanged)
        emit open->lapToBeStopChanged();
    setIsChangeTrackAfterStart(preset.isChangeTrackAfterStart);
    // Stored without the setter, because the signal below is sent whether or not the value
    // changed; the setter could add a second one.
    m_isReverseTrack.store(preset.isReverseTrack);
    setIsHandleHalfTurn(preset.isHandleHalfTurn);
    {
        // All four entries are written, NO_COLOR too. Going from quad to plain skating therefore
        // clears the yellow and blue of tracks 2 and 3. The lock ends with the block, before
        // trackColorChanged is emitted, since its listeners may read the colours back.
        QMutexLocker lock(&m_trackColorMutex);
        for (int track = 0; track < int(preset.colors.size()); ++track)
            m_trackColor.insert(QString::number(track), int(preset.colors[size_t(track)]));
    }
    emit isReverseTrackChanged();
    emit trackColorChanged();
    m_configuration.store(preset.configuration);
    emit configurationChanged();
}

// clang-format off
void PrgDualTimer::configCycling()
{
    // The values follow the order of the Preset fields: after the laps come track change after the
    // start, reversed track and half-turn. Cycling sets the first two, and the reversed track
    // makes swapsDisplayLanes answer false despite the track change.
    applyPreset({Qiv3Enum::TIME_PRECISION_MIL, Qiv3Enum::SHOW_TOTAL, 4, true, true, false,
                 {DTEnum::RED, DTEnum::GREEN, DTEnum::NO_COLOR, DTEnum::NO_COLOR}, DTEnum::CONFIGURATIONE_CICLISMO});
}

void PrgDualTimer::configSkating()
{
    applyPreset({Qiv3Enum::TIME_PRECISION_CEN, Qiv3Enum::SHOW_TOTAL, 4, false, false, false,
                 {DTEnum::WHITE, DTEnum::RED, DTEnum::NO_COLOR, DTEnum::NO_COLOR}, DTEnum::CONFIGURATIONE_PATTINAGGIO});
}

void PrgDualTimer::configSkatingQuad()
{
    // Differs from plain skating in the display mode and in the colours of the second couple. The
    // configuration value is what switches on tracks 3 and 4, through isQuadConfiguration.
    applyPreset({Qiv3Enum::TIME_PRECISION_CEN, Qiv3Enum::SHOW_MANCHE, 4, false, false, false,
                 {DTEnum::WHITE, DTEnum::RED, DTEnum::YELLOW, DTEnum::BLUE}, DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD});
}

void PrgDualTimer::configRally()
{
    // Here the half-turn is on and the track change off, which makes firstQueuedTrack hand over an
    // odd track at the stop line and an even one at the lap line.
    applyPreset({Qiv3Enum::TIME_PRECISION_MIL, Qiv3Enum::SHOW_TOTAL, 2, false, true, true,
                 {DTEnum::RED, DTEnum::GREEN, DTEnum::NO_COLOR, DTEnum::NO_COLOR}, DTEnum::CONFIGURATIONE_RALLY});
}
// clang-format on

void PrgDualTimer::printHeader(bool printConfigurationName)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    // The name does not depend on the printer's configuration printout; everything after the next
    // test does.
    if (printConfigurationName) {
        printer->printText(0, 0, Utils::getConfigurationName(configurationCodeOf(open)) + QStringLiteral("\r\n"));
    }
    if (!printer->isPrintConfiguration())
        return;
    RaceHeader::printNetTimesAccuracy(
        *printer, *open, {tr("Net times accuracy"), tr("Round up >=.%1.1u"), tr("Cut off approximation")});
    printer->printMainLines();
    printConfigurationSection(*printer);
}

void PrgDualTimer::printConfigurationSection(PrintOutput& printer) const
{
    printer.printDualTimerConfiguration({isHandleHalfTurn(), timeLapBlocked()});
}

// --- The screen and the worker ---

DualTimerThread* PrgDualTimer::dualTimerThread() const
{
    // The slot hands out a general worker pointer. The cast holds because createWorker and
    // setDualTimerThread put nothing but a DualTimerThread there; a null pointer stays null.
    return static_cast<DualTimerThread*>(session().worker().worker());
}

// The entry asks its boxes on this thread, where the worker is only ever
// deleted: it is used without the slot's lock, which no box may hold.
bool PrgDualTimer::enterBibNumber(int track, const QString& text)
{
    DualTimerThread* worker = dualTimerThread();
    if (!worker)
        return false;
    switch (track) {
    case 1: return worker->setBibNumber1(text);
    case 2: return worker->setBibNumber2(text);
    case 3: return worker->setBibNumber3(text);
    case 4: return worker->setBibNumber4(text);
    // A track outside 1 to 4 is refused in the same way as an entry without worker.
    default: return false;
    }
}

void PrgDualTimer::setDualTimerThread(std::unique_ptr<DualTimerThread> worker)
{
    session().worker().set(std::move(worker));
}

void PrgDualTimer::init(QObject* form)
{
    RunningRace* open = race();
    if (!open)
        return;
    // True on the first showing for this race, which needs a worker and the form's connections.
    // Any other showing keeps the worker and only resumes it. finishEntry follows on both paths.
    if (session().enter(*open, form, true)) {
        createWorker(form);
        connectForm(form);
    } else {
        // The screen shown now may be a new one: the start asks its bib
        // fields, never those of a screen that is gone.
        if (DualTimerThread* worker = dualTimerThread(); worker && form)
            worker->setBibFields(form);
        // Called after the bib fields are replaced, so the resumed worker already works with the
        // screen now shown.
        reenter();
    }
    session().finishEntry(*open);
}

// The worker runs its start-up and then waits, paused, for the next showing
// of the screen.
void PrgDualTimer::createWorker(QObject* form)
{
    session().worker().start(new DualTimerThread(this, form, nullptr), QStringLiteral("DualTimerThread"));
}

void PrgDualTimer::reenter()
{
    // Needs an open race: the pointer is used without a test because init, the caller, has already
    // returned when there is none.
    session().resume(*race());
    if (isUsePhaseBracket())
        setRunsForTotal();
    postUiStateChanged();
    emit uiStatusRefresh();
    startSemaRefresh();
}

void PrgDualTimer::startSemaRefresh()
{
    // The callback captures this object and runs on the scheduler's threads, so the refresh must
    // be stopped before the program is destroyed; closeThreads does that.
    session().status().start(programFrameHooks().get(), [this](uint slot) { refreshSemaDisplay(slot); });
}

void PrgDualTimer::refreshSemaDisplay(uint /*slot*/)
{
    const RunningRace* open = race();
    // Without a race or a start light the pass does nothing, and the next one tries again.
    if (const StartLight* light = open ? open->sema() : nullptr)
        StartLightLamps::publish(*this, session().lamps().read(*light));
}

// --- Leaving the screen, closing the race ---

bool PrgDualTimer::checkQuit()
{
    return !session().refuseWhileInEdit(confirmEntryMessage());
}

void PrgDualTimer::onSetQuit()
{
    // The closing signal goes out only when the session agrees to leave; a refusal keeps the
    // screen open.
    if (session().leave(race(), confirmEntryMessage()))
        emit closing();
}

void PrgDualTimer::onQuitFromSettings()
{
    if (isUsePhaseBracket())
        setRunsForTotal();
    postUiStateChanged();
}

// With phase brackets only the current phase's three runs count for the
// total; without, every run does.
void PrgDualTimer::setRunsForTotal()
{
    RunningRace* open = race();
    if (!open)
        return;
    // Picks the overload that takes a base run. With the current base 20, for example, only runs
    // 21 to 23 count.
    if (isUsePhaseBracket())
        setRunsForTotal(getBaseRun());
    else
        open->resetRunsForTotal(true);
}

void PrgDualTimer::onQmlDestroyed(QObject* /*object*/) {}

void PrgDualTimer::onTableViewEventChanged(int /*row*/)
{
    postUiStateChanged();
}

void PrgDualTimer::onHandleBDispKey(bool altPressed)
{
    RunningRace* open = race();
    // The key acts only together with Alt; pressed alone it is ignored.
    if (altPressed)
        ProgramServices::toggleBoardsCleared(open ? open->displayboard() : nullptr);
}

void PrgDualTimer::onHandleLampKey(bool altPressed)
{
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (altPressed && light)
        light->modifyAutoSequence();
}

void PrgDualTimer::saveCurrentParameters()
{
    session().saveNumbers(race());
}

void PrgDualTimer::closeThreads()
{
    // Reached through stopWorkers when the race closes, and from the destructor only if a worker
    // or the lamp refresh is still there.
    session().close(race(), QStringLiteral("PrgDualTimer"), true);
}

// --- The dual-lane answers, read from the worker ---

QString PrgDualTimer::bibNumberText(int track) const
{
    const uint bib = withWorker([track](const DualTimerThread* worker) {
        return worker ? worker->currentBibNumber(track) : DualTimerThread::NoBib;
    });
    // NoBib marks a track without number and must not reach the screen as digits, so it becomes an
    // empty text, as does a missing worker.
    return bib == DualTimerThread::NoBib ? QString() : QString::number(bib);
}

// None means that there is no worker. A track without bib on a living worker gives a filled
// optional that holds NoBib, so callers have to test for both.
boost::optional<uint> PrgDualTimer::trackBibNumber(int track) const
{
    return withWorker([track](const DualTimerThread* worker) -> boost::optional<uint> {
        if (!worker)
            return boost::none;
        return worker->currentBibNumber(track);
    });
}

// The tracks' events and base times are read under the worker's events lock:
// a reset or a start under way is seen whole or not at all.
Entities::EntityPtr<Entities::Event> PrgDualTimer::startEventOf(int track) const
{
    return withWorker([track](const DualTimerThread* worker) -> Entities::EntityPtr<Entities::Event> {
        if (!worker)
            return nullptr;
        // Taken inside withWorker: first the worker is held, then its events are locked. The
        // returned pointer is copied before the lock is released.
        QMutexLocker lock(&worker->eventsMutex());
        return worker->trackStarts().startEvent(track);
    });
}

Entities::EntityPtr<Entities::Event> PrgDualTimer::getFirstStartEvent() const
{
    return withWorker([](const DualTimerThread* worker) -> Entities::EntityPtr<Entities::Event> {
        if (!worker)
            return nullptr;
        QMutexLocker lock(&worker->eventsMutex());
        // Both starts are read under one lock, so they come from the same moment and never mix an
        // old start with a new one.
        return earlierStart(worker->trackStarts().startEvent(1), worker->trackStarts().startEvent(2));
    });
}

Entities::EntityPtr<Entities::Event> PrgDualTimer::lastTrackEventOf(int track) const
{
    return withWorker([track](const DualTimerThread* worker) {
        return worker ? worker->lastLapEvent(track) : Entities::EntityPtr<Entities::Event>();
    });
}

qint64 PrgDualTimer::displayBaseTimeOf(int track) const
{
    return withWorker([track](const DualTimerThread* worker) -> qint64 {
        // Zero is the answer without a worker.
        if (!worker)
            return 0;
        QMutexLocker lock(&worker->eventsMutex());
        return worker->trackStarts().displayBaseTime(track);
    });
}

PrgBaseDual::TrackResult PrgDualTimer::trackResultOf(int track) const
{
    return withWorker(
        [track](const DualTimerThread* worker) { return worker ? worker->trackResult(track) : TrackResult(); });
}

bool PrgDualTimer::runningTimeShownOf(int track) const
{
    return withWorker(
        [track](const DualTimerThread* worker) { return worker && worker->isRunningTimeShown(track); });
}

int PrgDualTimer::trackStatusOf(int track) const
{
    return withWorker([track](const DualTimerThread* worker) { return worker ? int(worker->status(track)) : 0; });
}

int PrgDualTimer::getTrackRun1() const
{
    const bool hasWorker = withWorker([](const DualTimerThread* worker) { return worker != nullptr; });
    // The run is the program's current one; the worker only decides whether a run or 0 is
    // reported.
    return hasWorker ? int(currentRun()) : 0;
}

uint PrgDualTimer::getExcludedA() const
{
    return withWorker([](const DualTimerThread* worker) { return worker ? worker->excludedA() : 0U; });
}

// Not a yes or no: the value is compared with trackFlagOf in checkIconsOnTrack, so it tells which
// track of the couple is meant. The same holds for getIsDeletedB.
uint PrgDualTimer::getIsDeletedA() const
{
    return withWorker([](const DualTimerThread* worker) { return worker ? worker->isDeletedA() : 0U; });
}

uint PrgDualTimer::getIsDeletedB() const
{
    return withWorker([](const DualTimerThread* worker) { return worker ? worker->isDeletedB() : 0U; });
}

boost::optional<DualLanes::QueuedTrack> PrgDualTimer::firstQueuedTrack(bool finishes) const
{
    // The down lane's line is the stop line, the up lane's the lap line.
    const DualTimerItemsListModelEx* before = finishes ? m_listBeforeDown : m_listBeforeUp;
    const DualTimerItemsListModelEx::ItemPtr first = before ? before->get(0) : nullptr;
    if (!first)
        return boost::none;
    QueuedTrack queued;
    // Markers carry the track index from 0, the answer counts tracks from 1.
    queued.track = int(first->ItemIndex()) + 1;
    const bool oddTrack = queued.track == 1 || queued.track == 3;
    // Matters only with the half-turn. Without track change, an odd track is handed over at the
    // stop line and an even one at the lap line; with track change both answers flip. Track 1
    // first at the stop line with the change off: false != true, so handed over.
    queued.handedOver = isHandleHalfTurn() && (finishes ? isChangeTrackAfterStart() != oddTrack
                                                        : isChangeTrackAfterStart() == oddTrack);
    return queued;
}

} // namespace Kx::Qiv3::UI

namespace Kx::Qiv3::UI {

// --- Track markers and bib proposals ---

namespace {

// The couple of a track and the track's place in the couple's challenge
// slot.
DualTimerThread::Couple dualCoupleOf(int track)
{
    // The cast relies on the values of Couple matching the indexes that coupleIndexOf returns.
    return DualTimerThread::Couple(PrgBaseDual::coupleIndexOf(track));
}

int challengeSlotOf(int track)
{
    // Tracks 1 and 3 take the first slot of their couple's challenge, tracks 2 and 4 the second.
    return track % 2 == 1 ? 1 : 2;
}

} // namespace

bool PrgDualTimer::isWorkerDragging() const
{
    return withWorker([](const DualTimerThread* worker) { return worker && worker->isDragging(); });
}

// Works in two stages: the starting list's slot for the couple's challenge wins, and only without
// a usable entry is the next start sought after the bibs already on the tracks. Everything needed
// from the worker is copied first, in one reading, so the values belong together and the worker is
// not held while the list models are searched.
QString PrgDualTimer::nextBibNumber(int track)
{
    RunningRace* open = race();
    struct Seen
    {
        bool hasWorker = false;
        int challenge = 0;
        std::array<uint, DualTimerThread::TrackCount> bibs{};
        uint lastBib = DualTimerThread::NoBib;
    };
    const Seen seen = withWorker([track](const DualTimerThread* worker) {
        Seen values;
        if (!worker)
            return values;
        values.hasWorker = true;
        values.challenge = worker->coupleState(dualCoupleOf(track)).challenge;
        for (int other = 1; other <= DualTimerThread::TrackCount; ++other)
            values.bibs[size_t(other - 1)] = worker->currentBibNumber(other);
        values.lastBib = worker->lastBibNumber();
        return values;
    });
    const uint run = currentRun();
    if (!seen.hasWorker || !open || open->isForerunnerEnabled() || run == 0)
        return QString();
    StartingListsListModelEx* list = open->startingListModel();
    const boost::optional<int> listed =
        list ? list->getBibNumberChallenge(int(run), seen.challenge, challengeSlotOf(track)) : boost::none;
    // An entry of 0 or less counts as no entry and leads on to the search by bibs.
    if (listed && *listed > 0) {
        // The next athletes shown follow the run of the proposal.
        StartingListsListModelEx* next = track == 1 ? open->nextStartingListModel() : nullptr;
        // A list already on this run is read again in place; one on another run is switched to it.
        // Only a proposal for track 1 moves this list, so the proposals of the other tracks leave
        // it alone.
        if (next && next->run() == QVariant(run))
            next->refresh();
        else if (next)
            next->setRun(run);
        return QString::number(*listed);
    }
    // The first bib already set among the candidates is the one to start
    // after; only a proposal that starts the list over refreshes it.
    const auto bib = [&seen](int other) { return seen.bibs[size_t(other - 1)]; };
    std::vector<uint> candidates;
    bool refresh = false;
    // The order is one of preference: the nearest preceding track comes first. For track 4 with
    // bibs 5 and 6 on tracks 1 and 2 and none on track 3, the first bib set is 6, so the search
    // starts after 6.
    switch (track) {
    case 1: candidates = {seen.lastBib, bib(1)}; refresh = true; break;
    case 2: candidates = {bib(1), seen.lastBib}; break;
    case 3: candidates = {bib(2), bib(1)}; break;
    default: candidates = {bib(3), bib(2), bib(1), seen.lastBib}; break;
    }
    uint after = 0;
    const auto set = std::find_if(candidates.cbegin(), candidates.cend(),
                                  [](uint candidate) { return candidate != DualTimerThread::NoBib; });
    if (set != candidates.cend()) {
        after = *set;
    } else if (track == 3) {
        // Track 3 leaves the last bib out of its candidates, because falling back on it also has
        // to refresh the list, which following track 2 or 1 must not do.
        after = seen.lastBib != DualTimerThread::NoBib ? seen.lastBib : 0;
        refresh = true;
    }
    EventsListModelEx* events = eventsModel();
    // With no bib set, the search starts after 0; an answer of 0 means that nobody is left and
    // gives an empty proposal.
    const uint next = events ? events->nextStart(refresh, after, false, false) : 0;
    return next != 0 ? QString::number(next) : QString();
}

QString PrgDualTimer::lastLapText(int track) const
{
    const Entities::EntityPtr<Entities::Event> last = lastTrackEventOf(track);
    if (!last)
        return QString();
    const qlonglong channel = last->LogicalChannel();
    // For a lap passage the logical channel is the lap number itself, so channel 3 reads "3".
    // Channels outside the lap range, such as start and finish, give an empty text.
    return channel >= 1 && channel <= Qiv3Enum::QMAX_LAP_NUMBER ? QString::number(channel) : QString();
}

QString PrgDualTimer::getTrackColorHeaderString(int index) const
{
    const TrackColorTexts* texts = textsOf(colorOfTrack(index));
    // The whole translated letter text is returned here, where getTrackColorChar keeps a single
    // character.
    return texts ? tr(texts->letter.source, texts->letter.comment) : QString();
}

int PrgDualTimer::getTrackColor(int index)
{
    QMutexLocker lock(&m_trackColorMutex);
    const QString key = QString::number(index);
    // The lookup may add a key, so the method is not const, and it does so without a signal.
    // Afterwards a map lacking that key no longer equals the stored one, and setTrackColor treats
    // it as a change.
    if (!m_trackColor.contains(key))
        m_trackColor.insert(key, QVariant());
    return m_trackColor.value(key).toInt();
}

QString PrgDualTimer::getBibNumberText(int index) const
{
    // The index counts from 0 and the track from 1: index 0 reads track 1 and, without worker, the
    // setting "CurrentBibNumber1".
    if (index < 0 || index >= DualTimerThread::TrackCount)
        return QString();
    const int track = index + 1;
    const bool hasWorker = withWorker([](const DualTimerThread* worker) { return worker != nullptr; });
    // A worker's answer is final, even when empty; the stored number is used only when there is no
    // worker.
    if (hasWorker)
        return bibNumberText(track);
    RunningRace* open = race();
    return open ? open->loadStringValue(open->idRace(), QStringLiteral("CurrentBibNumber%1").arg(track), QString())
                : QString();
}

bool PrgDualTimer::isTrackInLists(int itemIndex) const
{
    for (const DualTimerItemsListModelEx* list : {m_listBeforeDown, m_listBeforeUp, m_listAfterUp, m_listAfterDown}) {
        if (list->getFromItemIndex(itemIndex))
            return true;
    }
    return false;
}

void PrgDualTimer::removeTrackFromLists(int itemIndex)
{
    // Each list is asked, whether or not it holds the marker, so the caller need not know where
    // the marker stands.
    for (DualTimerItemsListModelEx* list : {m_listBeforeDown, m_listBeforeUp, m_listAfterUp, m_listAfterDown})
        list->removeItem(itemIndex);
}

void PrgDualTimer::refreshLists()
{
    for (DualTimerItemsListModelEx* list : {m_listBeforeDown, m_listBeforeUp, m_listAfterUp, m_listAfterDown})
        list->refresh();
}

void PrgDualTimer::setIconsOnTrack(int itemIndex, bool toInsert)
{
    try {
        const bool hasWorker = withWorker([](const DualTimerThread* worker) { return worker != nullptr; });
        // While the operator drags a marker the lists must not change under it, so the call is
        // dropped rather than delayed.
        if (!hasWorker || isWorkerDragging() || itemIndex < 0 || itemIndex >= DualTimerThread::TrackCount)
            return;
        const Entities::EntityPtr<Entities::Event> last = lastTrackEventOf(itemIndex + 1);
        // The flag is looked for on the last stored passage only; when found, the marker is taken
        // out and no new place is sought.
        if (last && (last->Flag() & EventFlags::SQ_FLAG)) {
            removeTrackFromLists(itemIndex);
            return;
        }
        // The first track of a couple starts on the up lane, the second on
        // the down lane; each lap puts it on the other, the finish past the
        // line the last lap leads to.
        const bool firstOfCouple = itemIndex % 2 == 0;
        // The place for a track without any stored passage; the branches below replace it once
        // there is one.
        DualTimerItemsListModelEx* target = homeListOf(itemIndex + 1);
        bool arrived = false;
        if (last && last->LogicalChannel() == Qiv3Enum::QSTOP) {
            const RunningRace* open = race();
            // The number of laps decides on which side the finish lies, so the list comes from
            // stopListOf, and the marker is entered as arrived.
            target = stopListOf(itemIndex, open ? open->lapToBeStop() : 0U);
            arrived = true;
        } else if (last) {
            const bool oddLap = last->LogicalChannel() % 2 == 1;
            // Track index 0 waits on the up lane after lap 1 and on the down lane after lap 2;
            // index 1 does the reverse, so the two athletes of a couple stand on opposite lanes
            // after equal laps.
            target = oddLap == firstOfCouple ? m_listBeforeUp : m_listBeforeDown;
        }
        // Tested before the removal: a marker already in the right list keeps its position, even
        // when toInsert asks for the top.
        if (target->indexOfItem(itemIndex) >= 0)
            return;
        // Removed from all four lists before it is added, so a marker never stands in two lists at
        // once.
        removeTrackFromLists(itemIndex);
        if (toInsert)
            target->insertItem(0, itemIndex, arrived);
        else
            target->addItem(itemIndex, arrived);
    } catch (const std::exception& failure) {
        // A failure is logged and goes no further, so callers get no sign that the marker may not
        // have been placed.
        KX_LOG_EXCEPTION(failure);
    }
}

void PrgDualTimer::checkIconsOnTrack()
{
    struct Seen
    {
        bool hasWorker = false;
        std::array<uint, DualTimerThread::TrackCount> bibs{};
        uint isDeletedA = 0;
        uint isDeletedB = 0;
    };
    // Bibs and deletion marks are copied in one reading, so they match each other while the lists
    // are worked on below.
    const Seen seen = withWorker([](const DualTimerThread* worker) {
        Seen values;
        if (!worker)
            return values;
        values.hasWorker = true;
        for (int track = 1; track <= DualTimerThread::TrackCount; ++track)
            values.bibs[size_t(track - 1)] = worker->currentBibNumber(track);
        values.isDeletedA = worker->isDeletedA();
        values.isDeletedB = worker->isDeletedB();
        return values;
    });
    if (!seen.hasWorker || isWorkerDragging())
        return;
    // Outside the quad configuration tracks 3 and 4 are not looked at, even if the worker holds a
    // bib for them.
    const int tracks = isQuadConfiguration() ? DualTimerThread::TrackCount : 2;
    for (int itemIndex = 0; itemIndex < tracks; ++itemIndex) {
        const int track = itemIndex + 1;
        const uint isDeleted = coupleIndexOf(track) == 0 ? seen.isDeletedA : seen.isDeletedB;
        const uint ownFlag = trackFlagOf(track);
        // The couple's mark is compared with the track's own flag, so deleting one track of a
        // couple does not hide its partner.
        if (seen.bibs[size_t(itemIndex)] == DualTimerThread::NoBib || isDeleted == ownFlag)
            continue;
        const std::array<const DualTimerItemsListModelEx*, 4> lists{m_listAfterUp, m_listBeforeUp, m_listAfterDown,
                                                                    m_listBeforeDown};
        const bool listed = std::any_of(lists.cbegin(), lists.cend(), [itemIndex](const auto* list) {
            return list->indexOfItem(itemIndex) >= 0;
        });
        // A marker found in any list is left alone, even where its last passage would place it
        // elsewhere; setIconsOnTrack is the method that moves it. New ones are added at the end. A
        // disqualified track is tried again at each call, and setIconsOnTrack keeps it out.
        if (!listed)
            setIconsOnTrack(itemIndex, false);
    }
}

} // namespace Kx::Qiv3::UI
