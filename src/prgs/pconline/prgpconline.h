#pragma once

#include "core/poenum.h"
#include "core/timingconstants.h"
#include "events/raceproperty.h"
#include "prgs/programframe/programframe.h"
#include "race/settingkey.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class PcOnlineThread;

// The program object of PC-online races: passages at timing stations, with
// or without bib assignment, the vintage cars' tubes and the start mode
// with the start light. It follows the program frame; its worker is
// PcOnlineThread. The configuration is the race's (the event model and the
// lists read it there); the program's settings are kept per race.
//
// Threads: the settings are written on the user-interface thread and read
// by the worker from its own; the status callback runs on a cyclic task.
class PrgPcOnline : public ProgramFrame
{
    Q_OBJECT

    Q_PROPERTY(POEnum::Configuration configuration READ configuration WRITE setConfiguration NOTIFY
                   configurationChanged)
    Q_PROPERTY(bool isUsingBibs READ getIsUsingBibs NOTIFY isUsingBibsChanged)
    Q_PROPERTY(POEnum::RightMenuMode rightMenuMode READ rightMenuMode WRITE setRightMenuMode NOTIFY
                   rightMenuModeChanged)
    // The start intervals the start mode offers, in seconds: 0 while the
    // start light's sequence needs longer.
    Q_PROPERTY(qlonglong availableInterval1 READ getAvailableInterval1 WRITE setAvailableInterval1 NOTIFY
                   availableInterval1Changed)
    Q_PROPERTY(qlonglong availableInterval2 READ getAvailableInterval2 WRITE setAvailableInterval2 NOTIFY
                   availableInterval2Changed)
    Q_PROPERTY(qlonglong availableInterval3 READ getAvailableInterval3 WRITE setAvailableInterval3 NOTIFY
                   availableInterval3Changed)
    // Vintage cars: the number of tubes; -1 is a single tube.
    Q_PROPERTY(int tubesCount READ tubesCount WRITE setTubesCount NOTIFY tubesCountChanged)
    // The fast tubes' hold-off as the screen edits it, in milliseconds.
    Q_PROPERTY(qlonglong holdHoffTimeFastTube READ getHoldHoffTimeFastTube WRITE setHoldHoffTimeFastTube NOTIFY
                   holdHoffTimeFastTubeChanged)

    KX_RACE_PLAIN_PROPERTY(int, resendDataCount, setResendDataCount, 20)
    // Whether a bib's passage of run 1 at a station may be taken once only.
    KX_RACE_PLAIN_PROPERTY(bool, checkEventExist, setCheckEventExist, false)
    KX_RACE_PLAIN_PROPERTY(bool, sendOnlyEventsWithBibNumber, setSendOnlyEventsWithBibNumber, false)
    // Seconds of the confirmation window after an impulse (vintage cars:
    // the longest passage).
    KX_RACE_PROPERTY(int, timeToConfirm, setTimeToConfirm, 6, timeToConfirmChanged)
    KX_RACE_PROPERTY(int, timeToInsertNumber, setTimeToInsertNumber, 0, timeToInsertNumberChanged)
    KX_RACE_PROPERTY(bool, isAlwaysInEdit, setIsAlwaysInEdit, false, isAlwaysInEditChanged)
    KX_RACE_PROPERTY(bool, isPrintTimeImmediately, setIsPrintTimeImmediately, false, isPrintTimeImmediatelyChanged)
    KX_RACE_PROPERTY(POEnum::BibMode, bibMode, setBibMode, POEnum::BIB_MODE_CLEAR_BIB, bibModeChanged)
    // Whether the fast tubes' hold-off is in force; switched on the screen
    // and off again at every opening of the race, never stored.
    KX_RACE_PROPERTY(bool, isHoldHoffTimeFastTube, setIsHoldHoffTimeFastTube, false, isHoldHoffTimeFastTubeChanged)
    KX_RACE_PROPERTY(bool, isPrintSkippedEvents, setIsPrintSkippedEvents, true, isPrintSkippedEventsChanged)
    // What the race's settings keep of the values above that the screen
    // sees otherwise: the intervals as stored (whatever the light allows)
    // and the fast tubes' hold-off in ticks.
    KX_RACE_PLAIN_PROPERTY(qlonglong, storedInterval1, setStoredInterval1, 30)
    KX_RACE_PLAIN_PROPERTY(qlonglong, storedInterval2, setStoredInterval2, 60)
    KX_RACE_PLAIN_PROPERTY(qlonglong, storedInterval3, setStoredInterval3, 120)
    KX_RACE_PLAIN_PROPERTY(qlonglong, holdHoffTimeFastTubeTicks, setHoldHoffTimeFastTubeTicks, 0)

public:
    // The application's software timers of the program: the confirmation
    // window and the bib entry.
    static constexpr int ConfirmTimer = 31;
    static constexpr int BibEntryTimer = 32;

    // race: the open race that owns the program; a recalled race's
    // configuration is taken from its code at once.
    explicit PrgPcOnline(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~PrgPcOnline() override;
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    bool applyConfigurationPreset() override;
    void printConfigurationSection(PrintOutput& printer) const override;
    void printOpeningHeader() override { printRaceHeader(true); }
    bool hasNextToList() const override { return true; }
    bool timesPassages() const override { return true; }
    // The fast tubes sit on the even channels.
    boost::optional<qint64> lineHoldoff(int logicalChannel) const override;
    bool searchNeedsBib(int pcOnlineConfiguration) const override;
    bool checksForExistingEvent() const override { return checkEventExist(); }
    // The car the operator enters now.
    boost::optional<uint> competitorBeingTimed() const override;
    // The tubes count while the worker times them.
    int passageTubes() const override;
    void notifyPassageRunChanged(int row) override;

    // The worker; null while there is none.
    PcOnlineThread* pcOnlineThread() const;
    // A worker that does not live on a thread of its own.
    void setPcOnlineThread(std::unique_ptr<PcOnlineThread> worker);

    // The race settings that fill the program's properties, in the order
    // they are written.
    static const SettingKeys& settingKeys();

    // The configuration a configuration code selects; none for a code of
    // no PC-online configuration.
    static boost::optional<POEnum::Configuration> configurationOfCode(const QString& code);
    POEnum::Configuration configuration() const;
    void setConfiguration(POEnum::Configuration value);
    // Every configuration but the plain passages gives its passages bibs.
    bool getIsUsingBibs() const;
    POEnum::RightMenuMode rightMenuMode() const { return m_rightMenuMode.load(); }
    void setRightMenuMode(POEnum::RightMenuMode mode);

    qlonglong getAvailableInterval1() const { return availableInterval(storedInterval1()); }
    qlonglong getAvailableInterval2() const { return availableInterval(storedInterval2()); }
    qlonglong getAvailableInterval3() const { return availableInterval(storedInterval3()); }
    // A changed interval is stored as the race's setting at once.
    void setAvailableInterval1(qlonglong seconds);
    void setAvailableInterval2(qlonglong seconds);
    void setAvailableInterval3(qlonglong seconds);
    int tubesCount() const { return m_tubesCount.load(); }
    // A changed count is stored as the race's setting at once.
    void setTubesCount(int count);
    qlonglong getHoldHoffTimeFastTube() const { return holdHoffTimeFastTubeTicks() / TicksPerMillisecond; }
    void setHoldHoffTimeFastTube(qlonglong milliseconds);

    // The race's code: the setup every configuration shares, the code's
    // preset, then the race's parameters stored (new race) or read back
    // (recalled race, whose stored values replace the preset's).
    void applyRaceCode();
    // The configuration's name when asked, then, when the printer prints
    // configurations, the confirmation time and the accuracy of the times.
    void printRaceHeader(bool printConfigurationName);

    Q_INVOKABLE void configNoBibNumberAssignment();
    Q_INVOKABLE void configBibNumberAssignment();
    Q_INVOKABLE void configAutostoriche(bool singleTube);
    Q_INVOKABLE void configStart();
    // The bib's next run (1 when it has none).
    Q_INVOKABLE int searchNextRun(int bibNumber);

    // The memory text of the status callback: the impulses waiting, then
    // "#" and those of locked lines while a line is locked or any wait.
    static QString memoryText(int buffered, bool isLocked, int lockedEvents);

    // --- What the screens ask ---
    // The functions of the passage page's soft keys F1 to F5 now, by name
    // (an empty name: the key does nothing): "functions", whether the Alt
    // layer is shown ("altShown") and whether F4 is lit ("f4Lit").
    // impulseShown: the time field shows an impulse; bibInEdit: the bib
    // field has the focus; stationChannel: the station selector's channel;
    // hasBibFilter: the list is filtered by a bib.
    Q_INVOKABLE QVariantMap passageKeys(bool altPressed, bool impulseShown, bool bibInEdit, uint stationChannel,
                                        bool hasBibFilter) const;
    // The same for the start-mode page; lightOff: the start light is off.
    Q_INVOKABLE QVariantMap startKeys(bool altPressed, bool impulseShown, bool bibInEdit, bool lightOff) const;
    // The settings the settings page offers in this configuration, in order.
    Q_INVOKABLE QStringList settingIds() const;
    // A setting's value as the page shows it (hold-offs in milliseconds,
    // flags as 0 or 1); invalid for an unknown id.
    Q_INVOKABLE QVariant settingValue(const QString& id) const;
    // Writes a setting to the program, or to the race for the race's own;
    // false for an unknown id or a value that is no number.
    Q_INVOKABLE bool writeSetting(const QString& id, const QVariant& value);
    // A cell of the events list edited: the event of that row index takes
    // the text unless it is annulled or the text is refused. "changed", and
    // "message" the reason of a refusal (empty when there is none to say).
    Q_INVOKABLE QVariantMap editCell(int rowIndex, const QString& column, const QString& text);
    // The flag column's text of an event of the list, short or wide: the
    // annulled, not arrived and not started marks, the tubes' automatic
    // impulses, and in the start mode the light's sequence marks, skipped
    // impulses and channel-1 passages.
    Q_INVOKABLE QString flagText(qlonglong flag, uint logicalChannel, bool wide) const;
    // The start light's repetition taken from start interval 1, 2 or 3 while
    // the light is off; false when it is on or the interval is not offered.
    Q_INVOKABLE bool useInterval(int index);

public slots:
    // The page's station list picked an athlete for a station: the worker
    // takes it unless the passage exists already (with the check of
    // existing passages off).
    void onNextItemSelected(int bibNumber, int run, int logicalChannel);

signals:
    void isUsingBibsChanged();
    void rightMenuModeChanged();
    void availableInterval1Changed();
    void availableInterval2Changed();
    void availableInterval3Changed();
    void tubesCountChanged();
    void holdHoffTimeFastTubeChanged();
    void timeToConfirmChanged();
    void timeToInsertNumberChanged();
    void isAlwaysInEditChanged();
    void isPrintTimeImmediatelyChanged();
    void bibModeChanged();
    void isHoldHoffTimeFastTubeChanged();
    void isPrintSkippedEventsChanged();
    void memoryChanged(QString text);
    void logicalChannelChanged(uint logicalChannel);
    void bibNumberChanged(QString text);
    void runChanged(QString text);
    void timeChanged(QString text);
    void timeWithTimerChanged(QString text);
    void semaPixelsChanged(int pixels);
    void passagesCountChanged(int passages, int lastNumberInTubes, int lastTubeNumber);
    // The run of the passage holding the event of that row was changed: the
    // worker prints the passage again.
    void passageRunChanged(int row);

private slots:
    // The start light's shortest repetition changed: the intervals are read
    // again.
    void onLightRepetitionChanged();

protected:
    QString workerThreadName() const override { return QStringLiteral("PcOnlineThread"); }
    QString programClassName() const override { return QStringLiteral("PrgPcOnline"); }
    ProgramWorker* createWorker(QObject* form) override;
    QVector<PageSignal> ownPageSignals() const override;
    // The page never marks the race as left, and the worker is told of no
    // state change.
    bool marksExitUnlessNew() const override { return false; }
    bool refreshesWorkerState() const override { return false; }
    bool stopsRunningTimeOnClose() const override { return false; }
    void finishInit() override;
    // The memory text, the gauge of the two timers and the light's pixels.
    void showGauge() override;

private:
    qlonglong availableInterval(qlonglong seconds) const;
    void storeInterval(qlonglong seconds, void (PrgPcOnline::*store)(qlonglong), qlonglong stored,
                       const char* key, void (PrgPcOnline::*changed)());
    void configBase();
    void mapBaseChannels(RunningRace& open);
    void mapTubeChannels(RunningRace& open, bool singleTube);
    void setSerialOutputs(RunningRace& open);
    void showMemory();
    void showTimers();
    void showPixels();
    void connectStartLight();
    // One configuration of the presets, announced.
    void announceConfiguration(POEnum::Configuration value);

    std::atomic<int> m_configuration{POEnum::NO_ASSEGNAZIONE_PETTORALI};
    std::atomic<POEnum::RightMenuMode> m_rightMenuMode{POEnum::STATIONS};
    std::atomic<int> m_tubesCount{0};
    // What the status callback sent last; none: nothing yet.
    mutable QMutex m_statusMutex;
    boost::optional<int> m_lastBuffered;
    boost::optional<int> m_lastLockedEvents;
    boost::optional<bool> m_lastLocked;
    boost::optional<int> m_lastPixels;
    QMetaObject::Connection m_lightConnection;
};

} // namespace Kx::Qiv3::UI
