#pragma once

#include "core/entities/entityptr.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "events/guardedvalue.h"
#include "events/raceproperty.h"
#include "events/startlight.h"

#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class RunningRace;
class TavicorDevice;

// One step of a start sequence.
using SemaInterval = StartLight::Interval;

// The start light, with its countdown sequences and the start clock it feeds.
//
// Every sequence type's steps live in one table keyed by (step index, type);
// the steps of a type are its indexes 0, 1, 2 ... without a gap. The tables,
// the sequence list, the start time and date and the repetition times are
// kept under the light's recursive lock (lightMutex()); an edit of several
// steps that must be seen whole is one call of its own, which holds it.
class Sema : public StartLight
{
    Q_OBJECT
    Q_PROPERTY(bool isOff READ isOff WRITE setIsOff NOTIFY isOffChanged)
    Q_PROPERTY(bool sequenceStatus READ isSequenceRunning WRITE setSequenceStatus NOTIFY sequenceStatusChanged)
    Q_PROPERTY(SemaEnum::SemaSequenceMode sequenceMode READ sequenceMode WRITE setSequenceMode NOTIFY
                   sequenceModeChanged)
    KX_RACE_PROPERTY(SemaEnum::SemaTabType, semaTabType, setSemaTabType, SemaEnum::TAB_BEEPER_NO_TAB,
                     semaTabTypeChanged)
    // The false-start window before and after the start, in milliseconds (0:
    // none), and the lines that report a false start.
    KX_RACE_PROPERTY(qlonglong, setTimeFalseStart, setSetTimeFalseStart, 0, setTimeFalseStartChanged)
    KX_RACE_PLAIN_PROPERTY(qlonglong, legalTimeFalseStart, setLegalTimeFalseStart, 0)
    KX_RACE_PLAIN_PROPERTY(uint, logicalChannelFalseStart, setLogicalChannelFalseStart, 1)
    KX_RACE_PLAIN_PROPERTY(uint, logicalChannelBlueFalseStart, setLogicalChannelBlueFalseStart,
                           Qiv3Enum::QNO_LOGICAL_CHANNEL)
    KX_RACE_PLAIN_PROPERTY(bool, isCheckFalseStart, setIsCheckFalseStart, false)
    KX_RACE_PLAIN_PROPERTY(bool, isGenerateStart, setIsGenerateStart, false)
    KX_RACE_PROPERTY(SemaEnum::SemaOffMode, offMode, setOffMode, SemaEnum::SEMA_OFF_MODE_OFF, offModeChanged)
    KX_RACE_PLAIN_PROPERTY(bool, isSkipOutOfWindow, setIsSkipOutOfWindow, false)
    KX_RACE_PLAIN_PROPERTY(bool, isRestartWithNextMinute, setIsRestartWithNextMinute, true)
    KX_RACE_PLAIN_PROPERTY(bool, isInternalSound, setIsInternalSound, true)
    // Ticks; an invalid value when not set.
    Q_PROPERTY(QVariant startTime READ getStartTime WRITE setStartTime NOTIFY startTimeChanged)
    Q_PROPERTY(QVariant startDate READ getStartDate WRITE setStartDate NOTIFY startDateChanged)
    Q_PROPERTY(QVariant repetitionTime READ getRepetitionTime WRITE setRepetitionTime NOTIFY repetitionTimeChanged)
    Q_PROPERTY(QString startTimeString READ startTimeString NOTIFY startTimeChanged)
    Q_PROPERTY(QString repetitionTimeString READ repetitionTimeString NOTIFY repetitionTimeChanged)
    Q_PROPERTY(int numOfPixels READ numOfPixels NOTIFY numOfPixelsChanged)

public:
    // Every starting list goes to the start clock under the same identity,
    // whatever the race, so that a new list replaces the previous one there.
    static inline const QString TavicorStartingListId =
        QStringLiteral("05D712BD-ED5F-995C-1D95-35EAD179BCC6");
    static inline const QString TavicorStartingListName = QStringLiteral("QivPro Starting list");

    // The operator's boxes the application installs; each outlives every
    // call made through it. Without them no message shows and every
    // question is answered no.
    struct OperatorBoxes
    {
        // A message that closes by itself after timeMs.
        void (*showMessageBox)(const QString& text, int timeMs);
        bool (*askSure)(const QString& title);
    };
    static void setOperatorBoxes(const OperatorBoxes* boxes);

    // race keeps the run flags; none in a light of its own.
    explicit Sema(RunningRace* race = nullptr, QObject* parent = nullptr);

    // ---- Sequence types ----
    // Name and start clock identifier of a SemaEnum::SemaSequenceType; empty
    // for any value that is no sequence type.
    Q_INVOKABLE QString getStringSequenceType(int sequence) const;
    Q_INVOKABLE QString getIdSequenceType(int sequence) const;

    // ---- Steps (index, SemaEnum::SemaSequenceType) ----
    // The step, or an all-zero step when absent (which stays absent).
    Q_INVOKABLE SemaInterval getInterval(int index, int sequence) const;
    // One field of the step; an absent step is added all-zero.
    Q_INVOKABLE qlonglong getIntervalTime(int index, int sequence);
    Q_INVOKABLE int getIntervalColor(int index, int sequence);
    Q_INVOKABLE int getIntervalSound(int index, int sequence);
    Q_INVOKABLE bool getIntervalIsFalseStartWindow(int index, int sequence);
    // Write the step or one field of it; an absent step is added all-zero
    // first.
    Q_INVOKABLE void setInterval(int index, int sequence, const SemaInterval& value);
    Q_INVOKABLE void setIntervalTime(int index, int sequence, qlonglong value);
    Q_INVOKABLE void setIntervalColor(int index, int sequence, int value);
    Q_INVOKABLE void setIntervalSound(int index, int sequence, int value);
    Q_INVOKABLE void setIntervalIsFalseStartWindow(int index, int sequence, bool value);
    // One field of every step of the type, in running order.
    Q_INVOKABLE QVariantList getListIntervalTime(int sequence) const;
    Q_INVOKABLE QVariantList getListIntervalColor(int sequence) const;
    Q_INVOKABLE QVariantList getListIntervalSound(int sequence) const;
    Q_INVOKABLE QVariantList getListIntervalIsFalseStartWindow(int sequence) const;
    Q_INVOKABLE void resetListInterval(int sequence);
    // The number of steps of the type: its indexes from 0 without a gap.
    int stepCount(int sequence) const;
    // Write a ready-made sequence under the type sequence (the editor copies
    // one into a personal type so); steps beyond the ready-made ones stay.
    Q_INVOKABLE void configurationAlpineSki(int sequence) { writePreset(SemaEnum::SEMA_SEQUENCE_ALPINE_SKI, sequence); }
    Q_INVOKABLE void configurationNordicSki(int sequence) { writePreset(SemaEnum::SEMA_SEQUENCE_NORDIC_SKI, sequence); }
    Q_INVOKABLE void configurationRally(int sequence) override { writePreset(SemaEnum::SEMA_SEQUENCE_RALLY, sequence); }
    Q_INVOKABLE void configurationShakedown(int sequence) { writePreset(SemaEnum::SEMA_SEQUENCE_SHAKEDOWN, sequence); }
    Q_INVOKABLE void configurationUpHillNoCountdown(int sequence)
    {
        writePreset(SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN, sequence);
    }
    Q_INVOKABLE void configurationUpHillCountdown(int sequence)
    {
        writePreset(SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN, sequence);
    }
    // The steps of the type sequence become the ready-made ones of
    // presetType, whole: no step of the old sequence is left behind.
    Q_INVOKABLE void copyPreset(int presetType, int sequence);
    // Adds a silent step outside the false-start window after the last step
    // of the type; its index.
    Q_INVOKABLE int appendStep(int sequence, qlonglong ticks, int color);

    // ---- The sequence list: the type at each list position ----
    // An absent position is added as Alpine ski.
    Q_INVOKABLE int getSequenceType(int index);
    Q_INVOKABLE void setSequenceType(int index, int value) override;
    Q_INVOKABLE void clearSequenceType() override;
    Q_INVOKABLE QVariantList getListSequenceType() const;
    Q_INVOKABLE QString getStringListSequenceType() const;

    QMap<int, int> sequenceTypes() const override;
    void setSequenceTypes(const QMap<int, int>& types) override;
    QMap<IntervalKey, Interval> intervals() const override;
    // Replaces the whole table, as a race loads it: the up-hill sequences,
    // which older race files lack, come back ready-made.
    void setIntervals(const QMap<IntervalKey, Interval>& intervals) override;

    // ---- Automatic mode ----
    // The time of day (ticks) and the day (ticks of its midnight) of the
    // first automatic start; none: not set.
    boost::optional<qint64> startTime() const override;
    void setStartTime(const boost::optional<qint64>& ticks) override;
    boost::optional<qint64> startDate() const override;
    void setStartDate(const boost::optional<qint64>& ticks) override;
    // As a race loads them: a plain tick count.
    void setStartTime(qint64 ticks) { setStartTime(boost::optional<qint64>(ticks)); }
    void setStartDate(qint64 ticks) { setStartDate(boost::optional<qint64>(ticks)); }
    QVariant getStartTime() const;
    QVariant getStartDate() const;
    // Stop the sequence first and keep the run flags.
    void setStartTime(const QVariant& value);
    void setStartDate(const QVariant& value);
    // The time between two automatic starts of the type at list position 0;
    // none: not set.
    boost::optional<qint64> repetitionTime() const override;
    QVariant getRepetitionTime() const;
    void setRepetitionTime(const QVariant& value);
    // As setRepetitionTime without stopping the sequence, checked against
    // the shortest time the sequence allows; the caller starts the light's
    // cyclic pass again.
    Q_INVOKABLE void changeRepetitionTimeWhenIsOff(const QVariant& value) override;
    Q_INVOKABLE void changeRepetitionTimeWhenIsOff() { changeRepetitionTimeWhenIsOff(QVariant()); }
    // The shortest repetition the sequence at list position 0 allows in
    // automatic mode: from its first step to its last, one more second when
    // the last still shows or sounds something; 0 in the other modes.
    Q_INVOKABLE qlonglong getMinRepetitionTime();
    boost::optional<qint64> lastMinRepetitionTime() const override;
    // Refuses (with a message) and clears a repetition shorter than that.
    Q_INVOKABLE void calculateRepetitionTime() override;
    // Whether the date may be the start date; an earlier day than today is
    // asked.
    Q_INVOKABLE bool checkStartDate(const QVariant& value);
    QString startTimeString() const;
    QString repetitionTimeString() const;

    void setSequenceMode(SemaEnum::SemaSequenceMode mode);
    int numOfPixels() const override;

    // Tells the light that the bib has started: while a sequence runs and
    // the competitor due has that bib, the bib is no longer sent to the
    // start clock.
    void markCompetitorStarted(uint bibNumber);
    bool isCompetitorStarted() const;

    // Gives an impulse to the light before the program treats it: 1 when
    // the light has taken it over (stored, skipped or dropped on purpose),
    // else 0.
    int checkEvent(const Entities::EntityPtr<Entities::Event>& event) override;
    int checkedEvents() const { return m_checkedEvents.load(); }
    // Whether a sequence is active: a run waits for its activation or counts.
    // Takes none of the light's locks.
    bool isSequenceRunning() const;

    // The operator's start key: an activation request now, then the
    // activation (manual mode).
    Q_INVOKABLE void setActivationTime() override;
    // The same at the given ticks (a program's own start key).
    void setActivationTimeAt(qint64 ticks);
    // Any key of the device: an activation request now, for the lamp-key
    // dialog; the light is not switched on by it.
    Q_INVOKABLE void requestActivation();

    // Sends a starting list to the start clock: maps of "bibNumber", "time"
    // and "date".
    Q_INVOKABLE void tavicorDownloadStartingList(const QVariantList& listStartingList);

    // Starts (true) or stops (false) the sequence.
    void setSequenceStatus(bool running) override;
    // The run state of the race when it is opened again.
    void restoreSequenceStatus(bool isActive, bool isOff) override { restoreRunState(isActive, isOff); }
    void restoreRunState(bool isActive, bool isOff);

    // ---- What the single-start program's keys and status display use ----
    // The light's main lock: held by whoever decides on the light's state
    // over several steps; the light's own operations may be called while it
    // is held.
    QRecursiveMutex* lightMutex() const override { return &m_lightMutex; }
    // The light is off until it is switched on.
    bool isOff() const override { return m_isOff.load(); }
    // Switches the light off (true: pause) or on (false: resume).
    void setIsOff(bool off) override;
    // Toggles it: read and written under the main lock, so that two toggles
    // at once switch it twice.
    Q_INVOKABLE void changePause() override;
    // Switches the light off; the run stays armed and shows the off mode.
    Q_INVOKABLE void setSemaOff() override;
    bool isSequenceArmed() const override { return isSequenceRunning(); }
    // Starts a run (at that time; none: now) in the sequence mode set.
    void startSequence(const boost::optional<qint64>& ticks) override;
    void startSequence(bool useTime, qint64 ticks);
    // Stops the light's cyclic pass and arms it again.
    Q_INVOKABLE void startSequenceCyclic() override;
    // The light's cyclic pass; the scheduler's slot is not used.
    void onCyclicEvent(uint slot);
    boost::optional<qint64> pendingActivationTime() const override;
    void setPendingActivationTime(const boost::optional<qint64>& ticks) override;
    // The start moment of the current run, absolute ticks; none: no run.
    boost::optional<qint64> nextStart() const;
    void setNextStart(const boost::optional<qint64>& ticks);
    // The index of the next step to fire; none: no sequence active.
    boost::optional<int> currentStep() const;
    // Whether the light drives a tab board of its own.
    bool drivesTabBoard() const { return semaTabType() != SemaEnum::TAB_BEEPER_NO_TAB; }
    // The light's time text and colour (SemaEnum::SemaColor) as they are
    // shown now.
    void getDisplay(QString& text, int& colour) const override;
    // Shows a text and colour as the pass does.
    void setDisplay(const QString& text, SemaEnum::SemaColor colour);
    // The lamp-key dialog of the automatic modes.
    Q_INVOKABLE void modifyAutoSequence() override;
    // The start-light key in the automatic modes while the light is off:
    // the run resumes on its grid of periods.
    void resynchroniseAutoSequence(qint64 nowTicks) override;
    // Switched on again from the program's key: the start order goes out.
    void resumeFromKey();

    // The lamps as the light last switched them.
    struct LampState
    {
        bool red = false;
        bool yellow = false;
        bool green = false;
        int pixels = 0;
    };
    LampState lampState() const;
    void lampsOff() { lampsAllOff(0); }
    void clearRedOutput(qint64 ticks) { lampOutput(ticks, LampRed, 0); }
    void clearYellowOutput(qint64 ticks) { lampOutput(ticks, LampYellow, 0); }

    // The competitor due at the start.
    struct Competitor
    {
        boost::optional<uint> bibNumber;
        boost::optional<int> run;
        bool operator==(const Competitor& other) const
        {
            return bibNumber == other.bibNumber && run == other.run;
        }
    };
    // What the light needs of the device and of the programs, installed by
    // the application; an absent member does nothing (reads: nothing).
    struct Links
    {
        // Switches the lamp outputs at the absolute ticks (0: now).
        std::function<void(qint64 atTicks, uint clearMask, uint setMask)> lampOutput;
        std::function<void(uint frequencyHz, uint durationMs, bool external, bool internal)> sound;
        // The board-update counters: sets the shown count to the requested
        // one when it is 0 and returns true then.
        std::function<bool()> takeBoardUpdate;
        // Whether the light may draw: the two counts are equal.
        std::function<bool()> isBoardUpdateShown;
        // The start-clock route of the device, the sequence-stale flag of
        // the serial lines.
        std::function<bool()> isStartClockRoute;
        std::function<bool()> isSequenceStale;
        std::function<void()> clearSequenceStale;
        std::function<Competitor()> competitor;
        // The single-start start worker takes a started bib into its group.
        std::function<void(uint bibNumber, int run)> addToCurrentGroup;
        std::function<TavicorDevice*()> startClock;
        // The small board at the start.
        std::function<void(int type, int x, int y, int width, int height, uint operation)> tabClearRect;
        std::function<void(int type, int x, int y, int font, uint operation, const QString& text)> tabGraphicText;
        std::function<void(int type, int x, int y, int font, uint operation, uint format, qint64 ticks)>
            tabGraphicTime;
        std::function<void(uint lineCode, const QString& text)> tabTextLine;
        std::function<void(uint lineCode, uint format, qint64 ticks)> tabTextTime;
        std::function<bool()> isBoardBusy;
        // The athlete's name as the board's name function gives it, split
        // into the board's two texts.
        std::function<QStringList(uint bibNumber, uint run)> athleteName;
        // Whether the board has a second line for the name.
        std::function<bool()> hasBoardSecondLine;
        // A line of the program's own displayboard.
        std::function<void(uint lineCode, const QString& text)> programBoardLine;
        // The generated start's serial output and printout.
        std::function<void(const Entities::EntityPtr<Entities::Event>& event, int code)> serialOutEvent;
        std::function<void(const Entities::EntityPtr<Entities::Event>& event, int kind, int option)> printEventLine;
        // The application's notifier, given its value after each start the
        // false-start check handled.
        std::function<void(int value)> notifyHandledStart;
    };
    static void setLinks(std::shared_ptr<const Links> links);
    static std::shared_ptr<const Links> links();

    static constexpr uint LampRed = 1;
    static constexpr uint LampYellow = 2;
    static constexpr uint LampPixel = 8;
    static constexpr uint LampGreen = 16;
    // The start light's entry in the cyclic scheduler.
    static constexpr int CyclicEntry = 6;
    // The tab board's time line and bib line.
    static constexpr uint BoardTimeLine = 0xF00;
    static constexpr uint BoardBibLine = 0xF08;
    static constexpr int BlankLineLength = 36;

    ~Sema() override;

signals:
    void isOffChanged();
    void sequenceStatusChanged();
    void sequenceModeChanged();
    void semaTabTypeChanged();
    void setTimeFalseStartChanged();
    void offModeChanged();
    void startTimeChanged();
    void startDateChanged();
    void repetitionTimeChanged();
    void numOfPixelsChanged();
    void lastMinRepetitionTimeChanged();
    // Declared for the pages; the light itself does not emit them yet.
    void frequencyChanged();
    void statusChanged(bool newStatus);
    void someError(QString err);
    void someMessage(QString msg);
    void ipAddressChanged();
    void semaStatus1(QString isActive, QString timeOfDay, QString isRunning, QString color, QString pixels,
                     QString time);
    void semaStatus2(QString isSynchronized, bool isGPSEnabled, QString isGPSValid, QString gpsSynchedStatus,
                     QString isGPSSynchedByCountinuos, QString gpsNumSatellites);
    void semaStatus3(bool isWifiEnabled, QString wifiSignalLevel, QString batteryPerc, QString isExtSupplyValid,
                     QString isLowBattery);
    void eventReceived(QString phisicalChannel, QString time, QString date, bool isAuto, int bibNumber);
    void calibrationReceived(QString message, QString duration, QString remaining);
    void versionNumber(QString version);
    void isWifiEnabled(bool enabled);
    void wifiScanResultsDone(QVariantList list);
    void settings1Received(QVariant language, QVariant dateFormat, QVariant timeFormat, QVariant visualizationMode,
                           QVariant isHighContrast, QVariant isTapHandlerEnabled, QVariant isShowTimeOfDay,
                           QVariant isCheckFalseStart);
    void settings2Received(QVariant isGenerateStart, QVariant offMode, QVariant isSkipOutOfWindow,
                           QVariant isRestartWithNextMinute, QVariant delayFalseStart);
    void settings3Received(QVariant outputSoundVolume, QVariant displayboardMode, QVariant powerSaveTime,
                           QVariant ambientLightEnabled, QVariant brightness, QVariant brightnessMode);
    void currentSequenceName(QString sequenceName);
    void currentSequenceId(QString sequenceId);
    void isGPSEnabled(bool enabled);
    void gpsSynchMode(int syncMode);
    void gpsTimeZoneShift(int timeZoneShift);

private:
    using IntervalTable = QMap<IntervalKey, Interval>;

    bool isAutomaticMode() const { return sequenceMode() == SemaEnum::SEQUENCE_MODE_AUTO; }
    // All under the light's lock.
    void writeDefaults();
    // The ready-made steps of presetType under the type sequence.
    void writePreset(int presetType, int sequence);
    Interval& stepOf(int index, int sequence);
    QVariantList listOf(int sequence, QVariant (*field)(const Interval& step)) const;
    int firstListType() const;
    // The type at list position 0, added when absent.
    int firstListTypeAdding();
    // Whether a repetition write changes nothing.
    bool isSameRepetition(const QVariant& value) const;
    // Stops a running sequence and forgets where it was.
    void stopAndReset(bool tellClock = true);
    // "SemaIsOff" and "SemaIsActive" in the race's settings.
    void storeRunFlags();
    static void showMessage(const QString& text, int timeMs);

    // ---- Run-time (semaruntime.cpp), under the main lock ----
    static constexpr uint TimeOfDayFormat = 0x4025;
    static constexpr int RepetitionMessageMs = 2000;

    void stopCyclic();
    void armCyclic();
    // The only writer of the current step: keeps the running flag with it.
    void setCurrentStep(const boost::optional<int>& step);
    void runPass();
    void setIsOffLocked(bool off);
    void refuseShortRepetition();
    static void showMessageLater(const QString& text, int timeMs);
    void startAutomatic(qint64 t);
    bool startAutomaticStart(qint64 t);
    bool refuseSequenceWithoutSteps();
    void activate();
    void skipPastSteps(qint64 t);
    void endOfRun();
    void tellProgramRunEnded();
    // A PC-online race whose starts come from the light.
    bool isPcOnlineStartMode() const;
    void showOffMode(qint64 t);
    void checkAutomaticStart(qint64 t);
    bool runSteps(qint64 raw, qint64 t);
    void fireStep(int index, int sequence, const Interval& step, bool firstIteration);
    void onceASecond(qint64 t);
    void setDisplayState(int state);
    void setDisplayText(const QString& text);
    void setNumOfPixels(int value);
    void playSound(int sound);
    boost::optional<qint64> nextAutoStartTicks() const;
    void switchOff();
    // ---- Lamps (under the lamp lock) ----
    void lampOutput(qint64 atTicks, uint clearMask, uint setMask) const;
    void lampsAllOff(qint64 atTicks);
    void lampRed(qint64 atTicks);
    void lampYellow(qint64 atTicks);
    void lampGreen(qint64 atTicks);
    void lampGreenOff(qint64 atTicks);
    void lampYellowOff(qint64 atTicks);
    void lampPixelStep(qint64 atTicks, bool withYellow);
    void lampPixelFlush();
    void lampsForColour(int colour, qint64 atTicks);
    // ---- Outputs (semaoutputs.cpp) ----
    void startGeneratedStart(bool firstIteration, const Interval& step, const boost::optional<Interval>& before);
    void updateDisplay(qint64 t);
    void updateTabBoard(qint64 t);
    void drawBoardIdleLayout();
    void clearTabBoard(uint operation);
    QString composeBibLine(bool textKind) const;
    void showNextStart();
    void sendSequence();
    void sendStartSequence();
    void updateBibOnClock();
    void stopClockSequence();
    void pauseClockSequence();

    RunningRace* const m_race;
    std::atomic<int> m_checkedEvents{0};
    // Under m_lightMutex, the main lock
    QMap<int, int> m_sequenceTypes;
    IntervalTable m_intervals;
    QMap<int, qint64> m_repetitionTimes;
    boost::optional<qint64> m_startTime;
    boost::optional<qint64> m_startDate;
    boost::optional<qint64> m_lastMinRepetitionTime;
    int m_currentListPosition = 0;
    boost::optional<int> m_currentStep;
    boost::optional<qint64> m_nextStart;
    boost::optional<qint64> m_activationRequest;
    boost::optional<qint64> m_lastUpdate;
    boost::optional<qint64> m_blinkTime;
    bool m_blinkPhase = false;
    boost::optional<int> m_lastOffMode;
    qint64 m_lastFiredTime = 0;
    qint64 m_shownStepTime = 0;
    bool m_textPending = false;
    Competitor m_competitor;
    QString m_bibText;
    bool m_competitorStarted = false;
    QString m_lastSequenceId;
    enum class BoardLayout { None, Idle, Off, On };
    BoardLayout m_boardLayout = BoardLayout::None;
    QString m_boardLine;
    QString m_boardLineShown;
    bool m_isCyclicArmed = false;
    // The scheduler slot of the pass; -1: none.
    std::atomic<int> m_cyclicSlot{-1};
    mutable QRecursiveMutex m_lightMutex;
    // Written under the main lock; read anywhere.
    std::atomic<bool> m_isOff{true};
    // Whether m_currentStep holds a step, for the readers without the lock.
    std::atomic<bool> m_isSequenceRunning{false};
    // The lamps, under the lamp lock
    mutable QRecursiveMutex m_lampMutex;
    LampState m_lamps;
    bool m_pixelPulsePending = false;
    // Under the display lock
    mutable QMutex m_displayMutex;
    QString m_displayText;
    int m_displayState = SemaEnum::NO_SEMA_COLOR;
    int m_numOfPixels = 0;

public:
    // The staging lamps of each track of a two-lane race. The desktop
    // edition has no such lamps: the values are kept.
    Q_INVOKABLE void setTrack1Lamps(int first, int second) override;
    Q_INVOKABLE void setTrack2Lamps(int first, int second) override;
    QPair<int, int> track1Lamps() const;
    QPair<int, int> track2Lamps() const;
    // Switches every lamp off, as the programs' presets ask.
    Q_INVOKABLE void resetLights() override { lampsOff(); }

    // Both lamp outputs off, now.
    void switchLampOutputsOff() override;
    void setFalseStartWindow(const FalseStartWindow& window) override
    {
        setSetTimeFalseStart(window.setTime);
        setLegalTimeFalseStart(window.legalTime);
        setLogicalChannelFalseStart(window.channel);
        setLogicalChannelBlueFalseStart(window.blueChannel);
    }
    void setStartChecks(bool checkFalseStart, bool generateStart) override
    {
        setIsCheckFalseStart(checkFalseStart);
        setIsGenerateStart(generateStart);
    }

private:
    // Under the lamp lock
    QPair<int, int> m_trackLamps[2];

public:
    qlonglong falseStartSetTime() const override { return setTimeFalseStart(); }

    // The dragster staging state. The desktop edition drives no tree: the
    // values are kept as they are given.
    bool isLampModeActive() const override { return m_lampModeActive.load(); }
    void setLampModeActive(bool active) override { m_lampModeActive.store(active); }
    int treeState() const override { return m_treeState.load(); }
    void setTreeState(int state) { m_treeState.store(state); }
    bool hasTreePendingStart() const override { return m_treePendingStart.load(); }
    void setTreePendingStart(bool pending) { m_treePendingStart.store(pending); }
    void clearTreePendingStart() override { setTreePendingStart(false); }
    // The four staging states last sent, in sendCommand's order; none
    // before the first.
    using StagingLamps = std::array<bool, 4>;
    // The lamp command "#0100" and the code of the four flags in two hex
    // digits goes to serial line selection 2 (a sets bit 0, c bit 1, b bit
    // 2, d bit 3); the caller then waits 20 ms for the device.
    void sendCommand(bool track2PreStaged, bool track2Staged, bool track1PreStaged, bool track1Staged) override;
    boost::optional<StagingLamps> stagingLamps() const { return m_stagingLamps.get(); }
    // The start moments of tracks 1 and 2 the light last gave (none: no
    // start); cleared for a new start.
    void setTrackStart(int track, const boost::optional<qint64>& ticks);
    boost::optional<qint64> trackStart(int track) const;
    void clearTrackStarts() override;
    void setSequenceStartTime(qint64 ticks) override { m_sequenceStartTime.set(ticks); }
    boost::optional<qint64> sequenceStartTime() const { return m_sequenceStartTime.get(); }
    // The false-start check for the track's own bib, run and start (1: the
    // light took the impulse over). The desktop edition drives no tree: no
    // reaction time is given.
    int checkDualStart(const Entities::EntityPtr<Entities::Event>& impulse, int mode, uint bibNumber, uint run,
                       const Entities::EntityPtr<Entities::Event>& trackStart, boost::optional<qint64>* reaction1,
                       boost::optional<qint64>* reaction2) override;

private:
    std::atomic<bool> m_lampModeActive{false};
    std::atomic<int> m_treeState{TreeIdle};
    std::atomic<bool> m_treePendingStart{false};
    GuardedValue<boost::optional<StagingLamps>> m_stagingLamps;
    GuardedValue<boost::optional<qint64>> m_trackStarts[2];
    GuardedValue<boost::optional<qint64>> m_sequenceStartTime;

public:
    // The tracks of a two-lane race as the false-start check reads them.
    struct DualTracks
    {
        bool isProgram = false;
        boost::optional<uint> firstBib;
        boost::optional<uint> secondBib;
        uint firstRun = 0;
        uint secondRun = 0;
        QString firstName;
        QString secondName;
        // A start waits for the second track (split start).
        bool startPending = false;
        bool isDragster = false;
    };
    // The false-start check itself. own: the competitor the caller times
    // (the parallel slalom's track), in place of the competitor due at the
    // start; startEvent: the caller's own reference start. The two flags are
    // the caller's own and are cleared when the check ends in the dragster
    // configuration. True: the light has taken the event over (it stored or
    // dropped it on purpose).
    bool checkEventCore(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<Competitor>& own,
                        const Entities::EntityPtr<Entities::Event>& startEvent, bool* ownFlag1 = nullptr,
                        bool* ownFlag2 = nullptr);
    // The input of a start gate (track 1 or 2) kept until a check fires or
    // drops it.
    boost::optional<qint64> storedLaneInput(int track) const;
    // A line of a board mirrored on the start clock.
    void sendTextToClock(const QString& text);
    void clearStartRequest() override;
    // The lamp-key dialog's answers, installed by the application: the key
    // that closed the light's box with these soft-key labels (0: none), and
    // a time typed into the input box (the key that closed it; the text).
    struct DialogBoxes
    {
        int (*semaBox)(const QStringList& labels);
        int (*inputTime)(const QString& title, const QString& value, QString* text);
    };
    static void setDialogBoxes(const DialogBoxes* boxes);
    // The menu key ends the dialog as F5 does.
    static constexpr int MenuKey = 16777301;

    // The whole second at or before the ticks, whatever the race's rounding:
    // the steps of a sequence fall on whole seconds.
    static qint64 floorSecond(qint64 ticks);
    // The bib on a track of a two-lane program; none for an empty track.
    static boost::optional<uint> trackAthlete(const boost::optional<uint>& bibNumber);

private:
    // A copy of the run state the check works on, taken under the main lock.
    struct CheckView;
    CheckView takeCheckView();
    bool checkRunningSequence(const Entities::EntityPtr<Entities::Event>& event, const CheckView& view,
                              const DualTracks& dual);
    bool checkLaneInputs(const Entities::EntityPtr<Entities::Event>& event, const Entities::EntityPtr<Entities::Event>& startEvent,
                         const DualTracks& dual, bool* ownFlag1, bool* ownFlag2);
    DualTracks dualTracksOf(const boost::optional<Competitor>& own) const;
    bool skipEvent(const Entities::EntityPtr<Entities::Event>& event, uint run) const;
    void showReactionOnBoard(qint64 d, bool bibKnown) const;
    void runDialogKey(int key);
    // Under the main lock.
    void startAutomaticNow();
    void moveStartToNextMinute(qint64 now);
    // Takes the main lock.
    void restartStoppedAutomatic();
    QStringList dialogLabels();

    mutable QMutex m_laneMutex;
    boost::optional<qint64> m_laneInputs[2];
};

} // namespace Kx::Qiv3::UI

Q_DECLARE_METATYPE(Kx::Qiv3::UI::SemaInterval)
