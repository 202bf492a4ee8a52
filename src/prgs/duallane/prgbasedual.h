#pragma once

#include "core/entities/entityptr.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/duallanes.h"
#include "events/raceproperty.h"
#include "events/result.h"
#include "events/timingprogram.h"
#include "prgs/programframe/lockedlinesprogram.h"
#include "prgs/programframe/programsession.h"
#include "race/settingkey.h"

#include <QMutex>
#include <QObject>
#include <QVector>

#include <atomic>
#include <functional>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class BoardOutput;
class EventsListModelEx;

// The base of the two dual-lane programs (dual timer, parallel slalom): the
// operations through which the boards, the serial output, the printouts,
// the scheduler and the rankings read the open program's per-track state,
// whatever the program. It times nothing itself: every operation answers
// nothing (0, false, empty) until a program overrides it. The locked lines of
// the race's device are handed to the operator as in every program with a
// screen.
class PrgBaseDual : public LockedLinesProgram, public DualLanes
{
    Q_OBJECT

    // The settings both programs keep per race, under the same names and
    // meanings.
    // The largest gap between the two tracks' starts, in ticks.
    KX_RACE_PLAIN_PROPERTY(qlonglong, maxGap, setMaxGap, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isAutoMaxGap, setIsAutoMaxGap, false)
    // The track flag (QPISTA_R or QPISTA_B) of the left track, on the device
    // and on the boards.
    KX_RACE_PROPERTY(uint, leftTrackSide, setLeftTrackSide, uint(EventFlags::QPISTA_B), leftTrackSideChanged)
    KX_RACE_PLAIN_PROPERTY(uint, leftTrackSideDisplayboard, setLeftTrackSideDisplayboard, uint(EventFlags::QPISTA_B))
    KX_RACE_PLAIN_PROPERTY(bool, isPrintAllNetTimesAtStop, setIsPrintAllNetTimesAtStop, true)
    KX_RACE_PROPERTY(bool, isUsePhaseBracket, setIsUsePhaseBracket, false, isUsePhaseBracketChanged)
    KX_RACE_PLAIN_PROPERTY(bool, isBreakLineAfterEvent, setIsBreakLineAfterEvent, false)
    // A new program ranks by challenges; a race that stored no choice
    // reads it as off (baseSettingKeys).
    KX_RACE_PROPERTY(bool, isRankingByChallenges, setIsRankingByChallenges, true, isRankingByChallengesChanged)

public:
    // What a track's latest passage left: the gap to it while the partner
    // track is shown it, the logical channel of the passage (QSTOP at the
    // finish) and the track's latest net time. Empty: no gap and zeros.
    struct TrackResult
    {
        boost::optional<qint64> pendingGap;
        int lapChannel = 0;
        qint64 netTime = 0;

        bool operator==(const TrackResult& other) const
        {
            return pendingGap == other.pendingGap && lapChannel == other.lapChannel && netTime == other.netTime;
        }
    };

    // Without a race the program has no displayboard, no events model and
    // no current run.
    explicit PrgBaseDual(RunningRace* race = nullptr, QObject* parent = nullptr);

    bool isDualLane() const override { return true; }
    const DualLanes* dualLanes() const override { return this; }

    // The race settings of the properties above; each program adds its own.
    static const SettingKeys& baseSettingKeys();

    RunningRace* race() const { return m_race; }
    // The race's running displayboard and events model ("EventsModel"), as
    // the race holds them now: the race makes its program before its
    // models, and the program never keeps one the race has let go.
    BoardOutput* displayboard() const;
    EventsListModelEx* eventsModel() const;

    // The track the boards follow (displayboardTrack: 0, QPISTA_R or
    // QPISTA_B): the boards set it and read it back while they handle the
    // commands of a dual-lane program; 0 from the start.
    uint currentTrack() const override { return m_displayboardTrack.load(std::memory_order_relaxed); }
    void setCurrentTrack(uint track) override { m_displayboardTrack.store(track, std::memory_order_relaxed); }

    // The start of the track that started first of tracks 1 and 2: the one
    // earlier in the events list, track 1 on a tie; null when neither did.
    virtual Entities::EntityPtr<Entities::Event> getFirstStartEvent() const;
    static Entities::EntityPtr<Entities::Event> earlierStart(const Entities::EntityPtr<Entities::Event>& first,
                                                             const Entities::EntityPtr<Entities::Event>& second);
    // The track flag (QPISTA_R or QPISTA_B) of that start; 0 without one.
    uint getFirstTrack() const override;

    // Tells the program's worker that what the operator sees changed.
    Q_INVOKABLE void refreshData();

    // --- The operations of the open program's tracks, in this order ---
    // Tracks 1 to 4: couple A is tracks 1 (red flag) and 2 (blue flag),
    // couple B tracks 3 and 4.

    // The couple of a track: 0 (A) for tracks 1 and 2, 1 (B) for 3 and 4.
    static int coupleIndexOf(int track) { return track <= 2 ? 0 : 1; }
    // The flag of a track in its couple: QPISTA_R for the first, QPISTA_B
    // for the second.
    static uint trackFlagOf(int track)
    {
        return uint(track % 2 == 1 ? EventFlags::QPISTA_R : EventFlags::QPISTA_B);
    }

    // Whether the run is raced head to head, so that the boards and the
    // printouts show the gap between the two tracks.
    Q_INVOKABLE bool isShowGap(int run) const override;
    // The translated colour name of the track index, and its letter.
    Q_INVOKABLE QString getTrackColorString(int index) const override;
    virtual char getTrackColorChar(int index) const;
    virtual uint getLeftTrackSide() const;
    virtual uint getLeftTrackSideDisplayboard() const;
    virtual bool getIsUsePhaseBracket() const;
    virtual int getCurrentPhaseBracket() const;
    // The bib on the track (NO_TRACK_ATHLETE included); none without one.
    boost::optional<uint> getTrackBibNumber1() const override;
    boost::optional<uint> getTrackBibNumber2() const override;
    boost::optional<uint> getTrackBibNumber3() const override;
    boost::optional<uint> getTrackBibNumber4() const override;
    virtual Entities::EntityPtr<Entities::Event> getStartEvent1() const;
    virtual Entities::EntityPtr<Entities::Event> getStartEvent2() const;
    virtual Entities::EntityPtr<Entities::Event> getStartEvent3() const;
    virtual Entities::EntityPtr<Entities::Event> getStartEvent4() const;
    // The track's last stored event: its start or its latest lap.
    virtual Entities::EntityPtr<Entities::Event> getLastTrackEvent1() const;
    virtual Entities::EntityPtr<Entities::Event> getLastTrackEvent2() const;
    virtual Entities::EntityPtr<Entities::Event> getLastTrackEvent3() const;
    virtual Entities::EntityPtr<Entities::Event> getLastTrackEvent4() const;
    // The time the track's running time counts on from (the earlier runs).
    virtual qint64 getDisplayBaseTime1() const;
    virtual qint64 getDisplayBaseTime2() const;
    virtual qint64 getDisplayBaseTime3() const;
    virtual qint64 getDisplayBaseTime4() const;
    virtual int getTrackRun1() const;
    virtual int getTrackRun2() const;
    virtual TrackResult getTrackResult1() const;
    virtual TrackResult getTrackResult2() const;
    virtual TrackResult getTrackResult3() const;
    virtual TrackResult getTrackResult4() const;
    // The track flags of couple A kept out of the totals, and deleted.
    virtual uint getExcludedA() const;
    virtual uint getIsDeletedA() const;
    virtual bool isRunningTimeShown1() const;
    virtual bool isRunningTimeShown2() const;
    virtual bool isRunningTimeShown3() const;
    virtual bool isRunningTimeShown4() const;
    int getTrackStatus1() const override;
    int getTrackStatus2() const override;
    int getTrackStatus3() const override;
    int getTrackStatus4() const override;
    // The phase of a bracket race: the phase that feeds the current one,
    // the current phase's base run and its name, and the name of the phase
    // of a run.
    Q_INVOKABLE virtual int getPreviousBaseRun() const;
    Q_INVOKABLE int getBaseRun() const override;
    Q_INVOKABLE virtual QString getBasePhaseName() const;
    Q_INVOKABLE QString getPhaseName(int run) const override;
    Q_INVOKABLE virtual bool getIsRankingByChallenges() const;

    // --- Shared by the programs' answers ---

    // The letter the boards name a track by; a blank without a colour.
    char getTrackColorLetter(uint track) const override;

    // What the boards read of the two tracks, as the worker last published
    // it.
    TrackBoardState trackBoardState() const override;
    void setTrackBoardState(const TrackBoardState& state);

    // Whether the run is a duel ranked as a challenge while the race ranks
    // each run on its own; with the bracket rule, only the bracket's runs
    // are while phase brackets are used. No run is without an open race.
    bool isHeadToHeadRun(int run, bool bracketRule) const;

signals:
    // The screens follow the left track and the two ranking switches.
    void leftTrackSideChanged();
    void isUsePhaseBracketChanged();
    void isRankingByChallengesChanged();

public:
    // The screen bound by the last showing; null before it.
    QObject* form() const { return m_session.form(); }
    // The start light's status callback runs while the screen shows.
    bool isSemaRefreshRegistered() const { return m_session.status().isRegistered(); }

protected:
    // The race whose locked lines the operator is shown.
    const RaceState* lockedLinesRace() const override;

    // The phase arithmetic of bracket races, switched by the race's
    // isUsePhaseBracket setting; the programs' answers call it. Names are
    // translated in the context of the deriving program.
    int bracketBaseRun() const;
    int bracketPreviousBaseRun() const;
    QString bracketBasePhaseName() const;
    QString bracketPhaseName(int run) const;
    // The race's current run; 0 without a race.
    uint currentRun() const;

    // The program's screen, its one worker and its status callback.
    ProgramSession& session() { return m_session; }
    const ProgramSession& session() const { return m_session; }
    // Binds the screen's signals to the dual-lane program's slots (and the
    // line locks, when the application offers them).
    void connectForm(QObject* form);
    // Posts "the user-interface state changed" to the worker's mailbox.
    static void postUiStateChanged();

private:
    QString phaseNameOfBase(int base) const;

    RunningRace* const m_race;
    std::atomic<uint> m_displayboardTrack{0};
    mutable QMutex m_boardStateMutex;
    TrackBoardState m_trackBoardState;
    ProgramSession m_session;

public:
    // The formats of a track's running or final time and of its gap on the
    // program screen, added to the precision.
    static constexpr uint TrackTimeFormat =
        Qiv3Enum::QFMT_RUNNING | Qiv3Enum::QLEFT_OVERWRITE | Qiv3Enum::QRIGHT_OVERWRITE;
    static constexpr uint TrackGapFormat = Qiv3Enum::QFMT_GAP | Qiv3Enum::QLEFT_OVERWRITE | Qiv3Enum::QRIGHT_OVERWRITE;

    // Whether the gap of two net times exceeds the maximum gap, so that the
    // later finish is replaced; never without the automatic maximum or with
    // a maximum not above 0. Net times, and so the gap, come rounded to the
    // race's precision: a replacement lies the maximum past the other time,
    // and rounded up its gap would exceed a maximum off that precision and
    // be replaced again without end. The maximum is compared rounded alike.
    bool isMaxGapExceeded(qint64 gap) const;

    // --- The start impulses skipped while no athlete was ready ---
public:
    // The marks that settle a skipped start: it is no longer offered again.
    static constexpr qint64 SettledStartFlags =
        EventFlags::ANN_FLAG | EventFlags::NP_FLAG | EventFlags::NA_FLAG | EventFlags::SQ_FLAG;
    // A skipped start taken again: a fresh impulse and the buffer it waits
    // in.
    struct StartCopy
    {
        int buffer = 0;
        Entities::EntityPtr<Entities::Event> event;
    };
    using StartCopier = std::function<StartCopy(const Entities::Event& skipped)>;

    // The stored skipped starts of the tracks (track flags) not settled
    // since, in the order they came; only those on the logical channel
    // given, when one is.
    static QVector<Entities::EntityPtr<Entities::Event>>
    findSkippedStarts(const EventsListModelEx& model, const RaceState* race, uint tracks,
                      const boost::optional<uint>& logicalChannel = boost::none);
    // The question asked about the skipped starts of the tracks.
    QString skippedStartsQuestion(uint tracks) const;
    // Asks once about the skipped starts and annuls each. Delete: every
    // impulse still waiting is dropped as taken, so none comes back when
    // the race opens again; true. Manage: each annulled one waits again at
    // the front of its buffer, in the order they came, after the buffers
    // were emptied when clearBeforeTakingAgain; false. One the race file
    // would not annul is not taken a second time.
    bool offerSkippedStarts(EventsListModelEx& model, const QVector<Entities::EntityPtr<Entities::Event>>& skipped,
                            uint tracks, const StartCopier& copyOf, bool clearBeforeTakingAgain) const;
};

} // namespace Kx::Qiv3::UI
