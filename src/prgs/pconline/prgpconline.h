#pragma once

#include "core/poenum.h"
#include "events/raceproperty.h"
#include "prgs/programframe/programframe.h"
#include "race/settingkey.h"

#include <QObject>

#include <memory>

namespace Kx::Qiv3::UI {

class PcOnlineThread;

// The program object of PC-online races. So far it follows the program
// frame and holds its settings (kept per race) and its worker; its
// configuration is kept by the running race.
class PrgPcOnline : public ProgramFrame
{
    Q_OBJECT

    KX_RACE_PLAIN_PROPERTY(int, resendDataCount, setResendDataCount, 20)
    // When off, the bib and channel corrections do not look for a
    // conflicting event.
    KX_RACE_PLAIN_PROPERTY(bool, checkEventExist, setCheckEventExist, false)
    KX_RACE_PLAIN_PROPERTY(bool, sendOnlyEventsWithBibNumber, setSendOnlyEventsWithBibNumber, false)
    KX_RACE_PLAIN_PROPERTY(int, timeToConfirm, setTimeToConfirm, 6)
    KX_RACE_PLAIN_PROPERTY(int, timeToInsertNumber, setTimeToInsertNumber, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isAlwaysInEdit, setIsAlwaysInEdit, false)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintTimeImmediately, setIsPrintTimeImmediately, false)
    KX_RACE_PLAIN_PROPERTY(POEnum::BibMode, bibMode, setBibMode, POEnum::BIB_MODE_CLEAR_BIB)
    KX_RACE_PLAIN_PROPERTY(qlonglong, availableInterval1, setAvailableInterval1, 30)
    KX_RACE_PLAIN_PROPERTY(qlonglong, availableInterval2, setAvailableInterval2, 60)
    KX_RACE_PLAIN_PROPERTY(qlonglong, availableInterval3, setAvailableInterval3, 120)
    KX_RACE_PLAIN_PROPERTY(int, tubesCount, setTubesCount, 0)
    // The fast tubes' hold-off in ticks, which replaces the race's on even
    // logical channels.
    KX_RACE_PLAIN_PROPERTY(qlonglong, holdHoffTimeFastTube, setHoldHoffTimeFastTube, 0)
    // Whether the fast tubes' hold-off is in force; switched on the screen
    // and off again at every opening of the race, never stored.
    KX_RACE_PLAIN_PROPERTY(bool, isHoldHoffTimeFastTube, setIsHoldHoffTimeFastTube, false)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintSkippedEvents, setIsPrintSkippedEvents, true)

public:
    explicit PrgPcOnline(RunningRace* race = nullptr, QObject* parent = nullptr);
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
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
    ~PrgPcOnline() override;

    // The worker; null while there is none.
    PcOnlineThread* pcOnlineThread() const;
    // A worker that does not live on a thread of its own.
    void setPcOnlineThread(std::unique_ptr<PcOnlineThread> worker);

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();

public slots:
    // The page's list picked an athlete for a channel; the bib modes take
    // it up.
    void onNextItemSelected(int bibNumber, int run, int logicalChannel);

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
};

} // namespace Kx::Qiv3::UI
