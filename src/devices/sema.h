#pragma once

#include "core/entities/entityptr.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "events/guardedtable.h"
#include "events/guardedvalue.h"
#include "events/raceproperty.h"
#include "events/startlight.h"

#include <QMap>
#include <QMutex>
#include <QRecursiveMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

// The start light, with its countdown sequences and the start clock it feeds.
class Sema : public StartLight
{
    Q_OBJECT
    // The light's settings for the open race.
    KX_RACE_PLAIN_PROPERTY(SemaEnum::SemaTabType, semaTabType, setSemaTabType, SemaEnum::TAB_BEEPER_QUARN_2)
    // The false-start window (ticks; 0 is none) and the lines that report a
    // false start.
    KX_RACE_PLAIN_PROPERTY(qlonglong, setTimeFalseStart, setSetTimeFalseStart, 0)
    KX_RACE_PLAIN_PROPERTY(qlonglong, legalTimeFalseStart, setLegalTimeFalseStart, 0)
    KX_RACE_PLAIN_PROPERTY(uint, logicalChannelFalseStart, setLogicalChannelFalseStart, 1)
    KX_RACE_PLAIN_PROPERTY(uint, logicalChannelBlueFalseStart, setLogicalChannelBlueFalseStart,
                           Qiv3Enum::QNO_LOGICAL_CHANNEL)
    KX_RACE_PLAIN_PROPERTY(bool, isCheckFalseStart, setIsCheckFalseStart, false)
    KX_RACE_PLAIN_PROPERTY(bool, isGenerateStart, setIsGenerateStart, false)
    KX_RACE_PLAIN_PROPERTY(SemaEnum::SemaOffMode, offMode, setOffMode, SemaEnum::SEMA_OFF_MODE_OFF)
    KX_RACE_PLAIN_PROPERTY(bool, isSkipOutOfWindow, setIsSkipOutOfWindow, false)
    KX_RACE_PLAIN_PROPERTY(bool, isRestartWithNextMinute, setIsRestartWithNextMinute, true)
    KX_RACE_PLAIN_PROPERTY(bool, isInternalSound, setIsInternalSound, true)

public:
    // Every starting list goes to the start clock under the same identity,
    // whatever the race, so that a new list replaces the previous one there.
    static inline const QString TavicorStartingListId =
        QStringLiteral("05D712BD-ED5F-995C-1D95-35EAD179BCC6");
    static inline const QString TavicorStartingListName = QStringLiteral("QivPro Starting list");

    explicit Sema(QObject* parent = nullptr);

    // Identifier of a SemaEnum::SemaSequenceType in the start clock's
    // protocol; empty for any value that is no sequence type.
    Q_INVOKABLE QString getIdSequenceType(int sequence) const;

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
    // requests are kept, oldest first.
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

    // Sequence slot -> SemaEnum::SemaSequenceType.
    QMap<int, int> sequenceTypes() const override { return m_sequenceTypes.snapshot(); }
    void setSequenceTypes(const QMap<int, int>& types) override { m_sequenceTypes.replace(types); }
    Q_INVOKABLE int getSequenceType(int slot) const { return m_sequenceTypes.value(slot, 0); }
    QMap<IntervalKey, Interval> intervals() const override { return m_intervals.snapshot(); }
    void setIntervals(const QMap<IntervalKey, Interval>& intervals) override { m_intervals.replace(intervals); }
    // The time of day (ticks) and the day (ticks of its midnight) of the
    // first automatic start; none: not set.
    boost::optional<qint64> startTime() const override { return m_startTime.get(); }
    void setStartTime(const boost::optional<qint64>& ticks) override { m_startTime.set(ticks); }
    boost::optional<qint64> startDate() const override { return m_startDate.get(); }
    void setStartDate(const boost::optional<qint64>& ticks) override { m_startDate.set(ticks); }
    // The time between two automatic starts; none: not set. The loader
    // hands over the stored value (invalid when there is none); so far
    // the light keeps it.
    boost::optional<qint64> repetitionTime() const override { return m_repetitionTime.get(); }
    void changeRepetitionTimeWhenIsOff(const QVariant& value) override;

    // ---- What the single-start program's keys and status display use ----
    // Held by whoever decides on the light's state over several steps; the
    // light's own operations may be called while it is held.
    QRecursiveMutex* lightMutex() const override { return &m_lightMutex; }
    // The light is off until it is switched on.
    bool isOff() const override { return m_isOff.load(); }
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

private:
    mutable QMutex m_mutex;
    std::atomic<int> m_checkedEvents{0};
    GuardedTable<int, int> m_sequenceTypes;
    GuardedTable<IntervalKey, Interval> m_intervals;
    GuardedValue<boost::optional<qint64>> m_startTime;
    GuardedValue<boost::optional<qint64>> m_startDate;
    GuardedValue<boost::optional<qint64>> m_repetitionTime;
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
