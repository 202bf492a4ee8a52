#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "events/raceproperty.h"

#include <QMap>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class RunningRace;

// The receipt printer as the race, the event handler, the models and the
// timing programs print on it: race headers, event lines, results and
// texts. The printer subsystem implements it; the application owns it and
// hands it to the race.
class PrintOutput : public QObject
{
    Q_OBJECT
    // The open race's printout options, loaded and saved with its
    // parameters.
    KX_RACE_PLAIN_PROPERTY(bool, isPrintCrono, setIsPrintCrono, true)
    KX_RACE_PLAIN_PROPERTY(bool, isReducedPrintout, setIsReducedPrintout, false)
    KX_RACE_PLAIN_PROPERTY(bool, isTotalPrintingEnabled, setIsTotalPrintingEnabled, true)

public:
    // The line ends a line of the printer may close with.
    enum LineEnd
    {
        NoLineEnd = 0,
        // "\r" and "\n" as a paper feed.
        PaperFeed = 1,
        // "\r\n" as ordinary text.
        CrLf = 2,
    };

    explicit PrintOutput(QObject* parent = nullptr) : QObject(parent) {}

    // The open race whose outputs these are; null detaches it.
    virtual void setRunningRace(RunningRace* race) = 0;

    // Printing on or off.
    virtual bool isEnabled() const = 0;
    // Whether the timing programs print their configuration.
    virtual bool isPrintConfiguration() const = 0;

    // One piece of text, while printing is enabled; mode 0 is a paper feed.
    virtual void printText(uint mode, uint attribute, const QString& text, bool isUseUtf8 = false) = 0;
    // One piece formatted printf-style, printed as printText prints it. A
    // ready text never goes in as the format: it goes through "%s".
    void printf(int mode, int attribute, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Held around a block of pieces that no other printout may split.
    virtual QRecursiveMutex& mutex() const = 0;
    // Day, month and year in the application's date order.
    virtual void printDate(int mode, int attribute, qint64 ticks, bool isCrLf) = 0;
    // n carriage returns and one line feed, as a paper feed.
    virtual void printLineFeed(uint numberOfLines) = 0;
    // n line ends "\r\n" as ordinary text.
    virtual void printCrLf(uint numberOfLines) = 0;
    // A time (absent: nothing) in the format word's layout, with an optional
    // prefix and suffix character and line end; onlySeconds overrides the
    // race's setting when given.
    virtual void printTime(int mode, int attribute, uint format, const boost::optional<qint64>& ticks,
                           char prefix = 0, char suffix = 0, bool isCrLf = false,
                           const boost::optional<bool>& onlySeconds = boost::none) = 0;
    // The kinds of event line; each prints its own code (TD, AN, ...).
    enum EventKind : uint
    {
        TimeOfDayKind = 0,
        AnnulledKind = 1,
        NotStartedKind = 2,
        NotFinishedKind = 3,
        SubstituteKind = 4,
        ChronoCorrectionKind = 5,
        SkippedKind = 6,
        SkippedLapKind = 7,
        DisqualifiedKind = 8,
        ChronoWithoutNumberKind = 9,
        AutostartKind = 10,
        GroupStartKind = 11,
        ForerunnerKind = 12,
        SwimmingStartKind = 13,
        MissedGateKind = 14,
        EventKindCount
    };
    // One event line; kind chooses its code, derived from the event when
    // absent. Option bits: PrintAlways, PrintDate.
    enum EventLineOption : uint
    {
        PrintAlways = 1,
        PrintDate = 2,
    };
    virtual void printEventLine(const Entities::EntityPtr<Entities::Event>& event,
                                const boost::optional<uint>& kind, uint options) = 0;
    // The main lines: their noise filters, logical channels and hold-offs.
    virtual void printMainLines() = 0;
    // The number line of a bib (with its name when wanted and enabled);
    // false when nothing was printed (bib 0).
    virtual bool printNumberLine(uint bibNumber, uint run, bool isForerunner, int lineEnd,
                                 const Entities::EntityPtr<Entities::Event>& event, bool isNameWanted) = 0;
    // The result block of a bib in a run, and the time lines of a result
    // (with the stop heading for a stop; bib 0 prints no number line).
    virtual void printEventResult(uint bibNumber, uint run, bool isNumberLineWanted) = 0;
    virtual bool printEventTimes(uint bibNumber, bool isStop, const EventTimes* record) = 0;

public:
    // --- The programs' own settings sections ---
    // Each program hands its settings to its section
    // (TimingProgram::printConfigurationSection); what the section shows of
    // the race, the printer reads itself. Enumerations are kept as their
    // numbers: a value outside its cases prints nothing.

    // Single start and group start.
    struct SingleStartConfiguration
    {
        bool isStartAutoSearch = false;
        bool isStopAutoSearch = false;
        bool isStopAutoStore = false;
        bool isLockKeyDeleteEvent = false;
        bool isPrintAllNetTimesAtStop = false;
        bool isBreakLineAfterEvent = false;
        // Qiv3Enum::LastLapsMode.
        int lastLapsMode = 0;
    };
    virtual void printSingleStartConfiguration(const SingleStartConfiguration& configuration) = 0;

    struct SimpleStopwatchConfiguration
    {
        // SSEnum::Configuration.
        int configuration = 0;
        // The time the running time starts from (ticks; negative: a
        // countdown's length).
        qint64 startValue = 0;
        int timeLapBlocked = 0;
        int stopTimeAfterArrival = 0;
        bool isPrintOnlySplit = false;
        bool isStartLikeStop = false;
        bool isNewRaceAfterStop = false;
        bool isPrintAllNetTimesAtStop = false;
    };
    virtual void printSimpleStopwatchConfiguration(const SimpleStopwatchConfiguration& configuration) = 0;

    struct ShowJumpingConfiguration
    {
        // SJEnum::ConcourseType, SJEnum::PhaseRankType, SJEnum::WhenAddTime.
        int concourseType = 0;
        int phaseRankType = 0;
        int addPreviousRuns = 0;
        // The concourse has two phases (two phases or a barrage).
        bool isTwoPhases = false;
        QString tableFISE;
        QString tableFISE2;
        // Whole seconds.
        qint64 startTime = 0;
        qint64 maxTime = 0;
        qint64 timeLimit = 0;
        qint64 startTime2 = 0;
        qint64 maxTime2 = 0;
        qint64 timeLimit2 = 0;
        double coeffMaxTime = 0;
        double coeffMaxTime2 = 0;
        // Ticks.
        qint64 secondsForPoint = 0;
        qint64 secondsForPoint2 = 0;
        // Logical channels.
        uint typeOfStop = 0;
        uint typeOfStop1 = 0;
        uint typeOfStart2 = 0;
        bool isTakeDisqualified = false;
        bool isSubtractPenaltyIfMaxTime = false;
        bool isShowPenaltyOnDisplayboard = false;
        bool isDeletedAfterPhase1 = false;
        bool isBreakLineAfterEvent = false;
        bool isTakePointForPhase2 = false;
        bool isEqualPenaltyEqualRank = false;
        bool isEqualPenaltyEqualRankFirstPhase = false;
        bool isNoWaitCountdown = false;
        bool isTakeDelayAfterCountdown = false;
    };
    virtual void printShowJumpingConfiguration(const ShowJumpingConfiguration& configuration) = 0;

    struct TrainingLightConfiguration
    {
        bool isPrintAllNetTimesAtStop = false;
        // Ticks.
        qint64 confirmTimeStart = 0;
        qint64 confirmTimeLap = 0;
        qint64 confirmTimeStop = 0;
    };
    virtual void printTrainingLightConfiguration(const TrainingLightConfiguration& configuration) = 0;

    struct DualTimerConfiguration
    {
        bool isHandleHalfTurn = false;
        // Seconds.
        int timeLapBlocked = 0;
    };
    virtual void printDualTimerConfiguration(const DualTimerConfiguration& configuration) = 0;

    struct ParallelSlalomConfiguration
    {
        // PSEnum::StartMode.
        int startMode = 0;
        bool isStartLikeStop = false;
        bool isAutoMaxGap = false;
        bool isPrintAllNetTimesAtStop = false;
        bool isBreakLineAfterEvent = false;
        // Ticks.
        qint64 maxGap = 0;
    };
    virtual void printParallelSlalomConfiguration(const ParallelSlalomConfiguration& configuration) = 0;

    struct PcOnlineConfiguration
    {
        // Seconds.
        int timeToConfirm = 0;
    };
    virtual void printPcOnlineConfiguration(const PcOnlineConfiguration& configuration) = 0;

    // The special lap lengths of a swimming race: metres by lap index from
    // 0 (SwimmingRules::SpecialLengthSlots of them).
    virtual void printSpecialLengths(const QMap<int, uint>& lengths) = 0;

    // The whole days a time spans ("+2 dd") when not 0, then the line end
    // (LineEnd).
    virtual void printDaysOffset(const boost::optional<qint64>& ticks, int lineEnd) = 0;

    // The athlete's name (and nation) line, when the name printout is on;
    // false when nothing was printed.
    virtual bool printAthleteName(uint bibNumber, uint run, int lineEnd)
    {
        Q_UNUSED(bibNumber) Q_UNUSED(run) Q_UNUSED(lineEnd)
        return false;
    }
};

} // namespace Kx::Qiv3::UI
