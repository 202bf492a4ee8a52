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
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

class RunningRace;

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
    Q_INVOKABLE void configurationRally(int sequence) { writePreset(SemaEnum::SEMA_SEQUENCE_RALLY, sequence); }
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
    Q_INVOKABLE void setSequenceType(int index, int value);
    Q_INVOKABLE void clearSequenceType();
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
    boost::optional<qint64> lastMinRepetitionTime() const;
    // Refuses (with a message) and clears a repetition shorter than that.
    Q_INVOKABLE void calculateRepetitionTime();
    // Whether the date may be the start date; an earlier day than today is
    // asked.
    Q_INVOKABLE bool checkStartDate(const QVariant& value);
    QString startTimeString() const;
    QString repetitionTimeString() const;

    void setSequenceMode(SemaEnum::SemaSequenceMode mode);
    int numOfPixels() const;

    // Tells the light that the bib has started, so that it is no longer sent
    // to the start clock when it is the competitor due. So far the bibs are
    // kept.
    void markCompetitorStarted(uint bibNumber);
    QVector<uint> startedCompetitors() const;

    // Gives an impulse to the light: 1 when a running start sequence takes
    // it (it is then not stored), else 0. So far a running sequence takes
    // every impulse of its false-start line, without a window; the
    // impulses are counted.
    int checkEvent(const Entities::EntityPtr<Entities::Event>& event) override;
    // Whether the last sequence request started it.
    bool isSequenceRunning() const;
    int checkedEvents() const { return m_checkedEvents.load(); }

    // Asks the light to start now (the operator's key). So far the ticks of
    // each request are kept, oldest first.
    Q_INVOKABLE void setActivationTime() override;
    QVector<qint64> activationRequests() const;

    // Sends a starting list to the start clock: maps of "bibNumber", "time"
    // and "date". So far the lists are kept, oldest first.
    Q_INVOKABLE void tavicorDownloadStartingList(const QVariantList& listStartingList);
    QVector<QVariantList> tavicorDownloads() const;

    // Starts (true) or stops (false) the running start sequence. So far the
    // requests are kept, oldest first, and the run flags stored.
    void setSequenceStatus(bool running) override;
    QVector<bool> sequenceStatusRequests() const;
    // Brings back a sequence that ran when the program ended uncleanly. So
    // far the request is kept.
    struct SequenceRestore
    {
        bool isActive = false;
        bool isOff = false;
    };
    void restoreSequenceStatus(bool isActive, bool isOff) override;
    QVector<SequenceRestore> sequenceRestores() const;

    // ---- What the single-start program's keys and status display use ----
    // Held by whoever decides on the light's state over several steps; the
    // light's own operations may be called while it is held.
    QRecursiveMutex* lightMutex() const override { return &m_lightMutex; }
    // The light is off until it is switched on.
    bool isOff() const override { return m_isOff.load(); }
    // So far the light only keeps the state and stores the run flags.
    void setIsOff(bool off);
    // Switches the light off. So far the switch-offs are counted.
    void setSemaOff() override;
    int switchOffs() const { return m_switchOffs.load(); }
    // Whether an automatic sequence is armed (waits for its next start).
    bool isSequenceArmed() const override { return m_isSequenceArmed.load(); }
    void setIsSequenceArmed(bool armed) { m_isSequenceArmed.store(armed); }
    // Starts or restarts the sequence (at that time; none: now), which arms
    // it and switches the light on. So far the requests are kept.
    void startSequence(const boost::optional<qint64>& ticks) override;
    QVector<boost::optional<qint64>> sequenceStarts() const;
    // An activation the operator has yet to confirm; none: nothing pending.
    boost::optional<qint64> pendingActivationTime() const override { return m_pendingActivation.get(); }
    void setPendingActivationTime(const boost::optional<qint64>& ticks) override { m_pendingActivation.set(ticks); }
    // Whether the light drives a tab board of its own.
    bool drivesTabBoard() const { return semaTabType() != SemaEnum::TAB_BEEPER_NO_TAB; }
    // The light's time text and colour (SemaEnum::SemaColor) as they are
    // shown now; the light's job sets them.
    void getDisplay(QString& text, int& colour) const override;
    void setDisplay(const QString& text, SemaEnum::SemaColor colour);
    // The sequence choice box. So far the openings are counted.
    void modifyAutoSequence() override;
    int sequenceChoices() const { return m_sequenceChoices.load(); }
    // Brings an automatic sequence back in step with the clock: disarmed,
    // its start moved to the next whole minute after the start that is due
    // (whole seconds of now), stepped on by the repetition until it lies
    // after now, armed again. Nothing without a start time or repetition.
    void resynchroniseAutoSequence(qint64 nowTicks) override;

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
    void stopAndReset();
    // "SemaIsOff" and "SemaIsActive" in the race's settings.
    void storeRunFlags();
    void showMessage(const QString& text, int timeMs) const;

    RunningRace* const m_race;
    mutable QMutex m_mutex;
    std::atomic<int> m_checkedEvents{0};
    // Under m_lightMutex
    QMap<int, int> m_sequenceTypes;
    IntervalTable m_intervals;
    QMap<int, qint64> m_repetitionTimes;
    boost::optional<qint64> m_startTime;
    boost::optional<qint64> m_startDate;
    boost::optional<qint64> m_lastMinRepetitionTime;
    int m_numOfPixels = 0;
    // Under m_mutex
    QVector<bool> m_sequenceStatusRequests;
    QVector<SequenceRestore> m_sequenceRestores;
    QVector<uint> m_startedCompetitors;
    QVector<qint64> m_activationRequests;
    QVector<QVariantList> m_tavicorDownloads;
    // The program's keys and status display
    mutable QRecursiveMutex m_lightMutex;
    std::atomic<bool> m_isOff{true};
    std::atomic<int> m_switchOffs{0};
    std::atomic<bool> m_isSequenceArmed{false};
    std::atomic<int> m_sequenceChoices{0};
    GuardedValue<boost::optional<qint64>> m_pendingActivation;
    QVector<boost::optional<qint64>> m_sequenceStarts;
    QString m_displayText;
    int m_displayColour = SemaEnum::NO_SEMA_COLOR;
};

} // namespace Kx::Qiv3::UI

Q_DECLARE_METATYPE(Kx::Qiv3::UI::SemaInterval)
