#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "events/printoutput.h"
#include "events/raceproperty.h"
#include "printer/printoutpaper.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <boost/optional.hpp>

#include <atomic>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>

namespace Kx::Qiv3::UI {

class BoardOutput;
class EventsListModelEx;
class GroupsListModelEx;
class ProxyRow;
class RunningRace;

// The 24-column receipt printer; published as "printer". Every piece of
// printed text leaves as newText, which the paper window shows; nothing
// reaches a print head. Any thread may print: the recursive mutex keeps the
// pieces of one line, one block or one long printout together.
class Printer : public PrintOutput
{
    Q_OBJECT
    // Printing on or off; while off, every output is dropped.
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    // The printer's status flags; each turning true tells the operator once.
    Q_PROPERTY(bool isOutOfPaper READ isOutOfPaper WRITE setIsOutOfPaper NOTIFY isOutOfPaperChanged)
    Q_PROPERTY(bool isHeadUp READ isHeadUp WRITE setIsHeadUp NOTIFY isHeadUpChanged)
    Q_PROPERTY(bool isTempError READ isTempError WRITE setIsTempError NOTIFY isTempErrorChanged)
    Q_PROPERTY(bool isHwError READ isHwError WRITE setIsHwError NOTIFY isHwErrorChanged)
    // Application settings.
    Q_PROPERTY(bool isPrintConfiguration READ isPrintConfiguration WRITE setIsPrintConfiguration NOTIFY
                   isPrintConfigurationChanged)
    Q_PROPERTY(bool isPrintLogo READ isPrintLogo WRITE setIsPrintLogo NOTIFY isPrintLogoChanged)
    // The open race's printout options, loaded and saved with its
    // parameters (with isPrintCrono, isReducedPrintout and
    // isTotalPrintingEnabled of PrintOutput).
    KX_RACE_PLAIN_PROPERTY(bool, isNamePrintoutEnabled, setIsNamePrintoutEnabled, false)
    KX_RACE_PLAIN_PROPERTY(bool, isNationPrintoutEnabled, setIsNationPrintoutEnabled, false)
    KX_RACE_PLAIN_PROPERTY(int, sendPrintoutToSerial, setSendPrintoutToSerial, 0)
    KX_RACE_PROPERTY(bool, isPrintGap, setIsPrintGap, true, isPrintGapChanged)

public:
    // The printer's line width: that of its paper.
    static constexpr int Columns = PrintoutPaper::Columns;
    // The modes and attributes of the pieces.
    static constexpr uint TextMode = 1;
    static constexpr uint TextAttribute = 2;
    static constexpr uint FeedMode = 0;
    static constexpr uint FeedAttribute = 0;
    static constexpr uint ListMode = 16385;
    static constexpr uint ListOpenAttribute = 2;
    static constexpr uint ListCloseAttribute = 16;
    // The bitmap path's image: dots a row, dot rows a line.
    static constexpr int RasterWidth = 384;
    static constexpr int RasterLineHeight = 31;
    // How long a status error stays on the information bar.
    static constexpr int StatusMessageMs = 1500;
    // The paper-back timer fires this long after the last piece.
    static constexpr int PaperBackMs = 1200;

    explicit Printer(QObject* parent = nullptr);

    // The open race whose outputs these are; null detaches it. Resets the
    // per-race options but isPrintCrono; the race then loads its own.
    void setRunningRace(RunningRace* race) override;
    RunningRace* runningRace() const;
    // Once, after the application's other settings: the paper-back timer
    // and the two application settings.
    void loadSettings();

    // Held by the long printouts from their first piece to their last.
    QRecursiveMutex& mutex() const override { return m_mutex; }

    // --- What the printer settings page offers (printersettingsitems.cpp) ---
    // Records {id, title, group, type, value}, with listModel for a choice.
    Q_INVOKABLE QVariantList settingsItems() const;
    // Writes one item; false for an unknown item or a value outside its
    // choices, which leaves the option as it was.
    Q_INVOKABLE bool writeSetting(const QString& id, const QVariant& value);

    // --- What the printout pages ask (printoutrequests.cpp) ---
    // The run typed in a field: 0 for an empty field (every run), -1 for a
    // text that is not a run.
    Q_INVOKABLE static int runOfField(const QString& text);
    // The flag masks of the lists of the other printouts ("DNF", "DNS",
    // "DSQ"): {orFlag, nandFlag}; empty for another list.
    Q_INVOKABLE static QVariantMap otherPrintoutFilter(const QString& list);
    // The flag masks of the times-of-day list by its check boxes.
    Q_INVOKABLE static QVariantMap timesOfDayFilter(bool start, bool stop, bool lap, bool otherEvents,
                                                    bool annulled, bool skipped);
    // The limits of the times-of-day list as typed: {fromTicks, toTicks,
    // lastEvents} (each undefined for none), or {error} with the text that
    // tells which field is wrong. A time needs its date and a date its time.
    Q_INVOKABLE static QVariantMap timesOfDayLimits(const QString& fromTime, const QString& fromDate,
                                                    const QString& toTime, const QString& toDate,
                                                    const QString& lastEvents);
    // The state of an event as the times-of-day list words it ("ANN",
    // "SKIPPED", "DNF", "DNS"); empty for a plain event.
    Q_INVOKABLE static QString eventStateText(qlonglong flag);
    // The race statistics as the menu asks for them: false, printing
    // nothing, when the run or the group typed is no number in its range.
    Q_INVOKABLE bool printRaceStatisticsAsked(const QString& runText, const QString& groupText);

    // --- The output path ---
    void printText(uint mode, uint attribute, const QString& text, bool isUseUtf8 = false) override;
    Q_INVOKABLE void printLineFeed(uint numberOfLines) override;
    void printCrLf(uint numberOfLines) override;
    void printTime(int mode, int attribute, uint format, const boost::optional<qint64>& ticks, char prefix = 0,
                   char suffix = 0, bool isCrLf = false,
                   const boost::optional<bool>& onlySeconds = boost::none) override;
    // Day, month and year in the application's date order.
    void printDate(int mode, int attribute, qint64 ticks, bool isCrLf) override;
    // The whole days of a time ("+2 dd"), when not 0, then the line end.
    void printDaysOffset(const boost::optional<qint64>& ticks, int lineEnd) override;
    // The name and nation options, as the configuration printouts show them.
    Q_INVOKABLE void printEnableNamePrintout();

    // --- Event lines ---
    void printEventLine(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<uint>& kind,
                        uint options) override;
    bool printNumberLine(uint bibNumber, uint run, bool isForerunner, int lineEnd,
                         const Entities::EntityPtr<Entities::Event>& event, bool isNameWanted) override;
    // The athlete's name (and nation) line; false when not printed.
    bool printAthleteName(uint bibNumber, uint run, int lineEnd) override;
    bool printEventTimes(uint bibNumber, bool isStop, const EventTimes* record) override;
    void printEventResult(uint bibNumber, uint run, bool isNumberLineWanted) override;
    // The event kind's code: two letters, one in the reduced printout.
    QString getEventKindString(uint kind) const;
    // The event type's label: five characters, two in the reduced printout.
    QString getEventTypeString(uint logicalChannel, uint flags) const;
    // The label in front of a lap or speed time.
    QString getChannelLabelString(uint logicalChannel, uint flags, bool isTubeBlank) const;

    // --- printoutframe.cpp: the frame the long printouts share ---
    // The title line, then the open race's name, date, category and place
    // lines, each only when the race has it.
    void printRaceHeader(const QString& title);
    // A paper feed, the date and the hour of printing, and the piece that
    // closes a printout.
    void printStandardFooter();
    // A printout stopped by a failure: the operator reads label + ": " +
    // the failure on the information bar, the log gets the function's name.
    void reportPrintoutError(const QString& label, const char* function, const std::exception& failure);
    // Surname in capitals and the name, capitalised when longer than two
    // characters.
    static QString athleteDisplayName(const QString& surname, const QString& name);

    // --- rankingprintout.cpp ---
    // The rows of a ranking in the order of its proxy (a RankingProxyModel
    // over the open race's rankings model), with the race header, the
    // headingMessage line, the headings, columns and lines each row's flags
    // and the race's ranking settings call for, and the standard footer;
    // with printAllLaps each ordinary row's result block too.
    Q_INVOKABLE void printRanking(QObject* objRankingProxyModel, QString headerMessage, bool printALlLaps);

    // --- Bitmap text for a head without the characters ---
    // Renders the text and drops the raster, as the head has no such input.
    void printUnicodeString(const QString& text);
    // The raster of a text: 48 bytes a dot row, 31 dot rows a line of at
    // most 24 characters, least significant bit first.
    static QByteArray unicodeRaster(const QString& text);
    // The lines the raster holds, wrapped at 24 characters.
    static QStringList unicodeLines(const QString& text);

    // --- Later printouts ---
    // The start header: the product line, the version and its build date,
    // and the radio channel with its group bits (shortprintouts.cpp). The
    // requests are also counted.
    Q_INVOKABLE void printReleaseVersion();
    int releaseVersionPrints() const;
    // --- eventsprintouts.cpp ---
    // Lists of events as a page shows them (its events list proxy model):
    // the event line of every row, or each row's bib and name (a group in
    // place of a group's start marked not started); the run line is left
    // out for run 0 in the first, "All" in the second.
    Q_INVOKABLE void printEvents(QObject* objEventsProxyModel, const QString& title, bool reducedPrintout, int run);
    Q_INVOKABLE void printEventsNumbers(QObject* objEventsProxyModel, const QString& title, int run);
    // In a job of the global thread pool: the event lines of the last count
    // events (0: all) whose time lies in the window, both ends included.
    // Nothing without both ends.
    Q_INVOKABLE void printLastEventsWithTimeLimits(int count, const QString& fromTimeString,
                                                   const QString& fromDateString, const QString& toTimeString,
                                                   const QString& toDateString);

    // --- statisticsprintout.cpp ---
    // The counts of the athletes at the start and at the finish of a run (0:
    // every run): group 0 the whole run, 999 every group in turn, g the
    // group g - 1; full adds the first and last arrived and the first place.
    // Forerunners are never counted, and the race's forerunner mode is left
    // as it is.
    Q_INVOKABLE void printRaceStatistics(uint run, uint group = 0, bool full = false);

    // --- startinglistprintout.cpp ---
    // The rows of a starting list (its proxy model), in the two-track layout
    // in the dual-lane programs; the column heading names the gap when
    // printGap. Nothing, with a warning, for another model or without a race.
    Q_INVOKABLE void printStartingList(QObject* objStartingListProxyModel, bool printGap);

    // The paper key's moves: the paper does not move in this system; the
    // requests are kept, oldest first ("forward", "backward").
    Q_INVOKABLE void printForward();
    Q_INVOKABLE void printBackward();
    Q_INVOKABLE QStringList paperMoves() const;
    Q_INVOKABLE void stopPrinting() {}
    Q_INVOKABLE void printReferenceTimes() {}

    // --- Status and settings ---
    bool isEnabled() const override;
    void setIsEnabled(bool value);
    bool isOutOfPaper() const;
    void setIsOutOfPaper(bool value);
    bool isHeadUp() const;
    void setIsHeadUp(bool value);
    bool isTempError() const;
    void setIsTempError(bool value);
    bool isHwError() const;
    void setIsHwError(bool value);
    bool isPrintConfiguration() const override;
    void setIsPrintConfiguration(bool value);
    bool isPrintLogo() const;
    void setIsPrintLogo(bool value);
    // The user interface's language: the bitmap path serves only Chinese.
    void setCurrentLanguage(const QString& language);

    // The race's models and modem and the application's weather station,
    // copied on the application's resetModels.
    void setModels(QObject* eventsModel, QObject* groupsModel, QObject* rankingsModel, QObject* modem,
                   QObject* clima);
    QObject* eventsModel() const;
    QObject* groupsModel() const;
    QObject* rankingsModel() const;
    QObject* modem() const;
    QObject* clima() const;

signals:
    // One piece of printed text; largeLF for a paper feed (mode 0).
    void newText(const QString& text, bool largeLF);
    void signalStartTimerPaperBack();
    void isEnabledChanged();
    void isOutOfPaperChanged();
    void isHeadUpChanged();
    void isTempErrorChanged();
    void isHwErrorChanged();
    void isPrintConfigurationChanged();
    void isPrintLogoChanged();
    void isPrintGapChanged();

private slots:
    void startTimerPaperBack();
    void timerPaperBackTick();

private:
    // Emits one piece under the mutex, while printing is enabled.
    void emitPiece(uint mode, const QString& text);
    // A PrintOutput::LineEnd: a paper feed, "\r\n" or nothing.
    void printLineEnd(int lineEnd);
    static QByteArray rasterOf(const QImage& image);

    // --- eventsprintouts.cpp ---
    // The printer's models, else the open race's.
    EventsListModelEx* listEventsModel() const;
    GroupsListModelEx* listGroupsModel() const;
    // The title and two empty lines; a line and the total of the rows.
    void printListTitle(const QString& title);
    void printListTotal(int total);
    void printNumbersRow(const ProxyRow& row);

    struct StatusFlagRule
    {
        const char* setterName;
        // The call is logged even when it changes nothing.
        bool logsUnchanged;
        // Shown when the flag turns true; empty for none.
        QString message;
        void (Printer::*changed)();
    };
    void writeStatusFlag(std::atomic<bool>& flag, bool value, const StatusFlagRule& rule);
    void writeApplicationSetting(std::atomic<bool>& field, bool value, const QString& key,
                                 void (Printer::*changed)());

    mutable QRecursiveMutex m_mutex;
    QString m_unicodeText;
    QSettings m_settings;
    std::atomic<bool> m_isEnabled{true};
    std::atomic<bool> m_isOutOfPaper{false};
    std::atomic<bool> m_isPrintConfiguration{true};
    std::atomic<bool> m_isPrintLogo{true};
    QPointer<QObject> m_runningRace;
    QPointer<QObject> m_eventsModel;
    QPointer<QObject> m_groupsModel;
    QPointer<QObject> m_rankingsModel;
    QPointer<QObject> m_modem;
    QPointer<QObject> m_clima;
    bool m_isUnicodePending = false;
    std::atomic<bool> m_isHeadUp{false};
    std::atomic<bool> m_isTempError{false};
    std::atomic<bool> m_isHwError{false};
    QTimer m_paperBackTimer;
    QString m_currentLanguage;

    int m_releaseVersionPrints = 0;
    QStringList m_paperMoves;

public:
    // --- shortprintouts.cpp ---
    // What the start header shows of the application; the application hands
    // in where it is read. Without a source the texts are empty.
    struct ReleaseInfo
    {
        QString version;
        QString buildDate;
        uint radioChannel = 0;
    };
    void setReleaseInfoSource(std::function<ReleaseInfo()> source);
    // The runs of the open race left out of the total time.
    Q_INVOKABLE void printRunForTotalTime();
    // The report of a synchronisation on a physical channel: with the time
    // and date texts the operator entered, or with the time set (ticks of
    // local time) and a text after the channel's name.
    Q_INVOKABLE void printSync(uint physicalChannel, const QString& time, const QString& date);
    Q_INVOKABLE void printSync(uint physicalChannel, qlonglong time, const QString& text);
    Q_INVOKABLE void printSync(uint physicalChannel, qlonglong time);
    // A test impulse's channel and time and its distance to the nearest
    // full minute; always true.
    Q_INVOKABLE bool printTestSync(uint physicalChannel, qlonglong time);

private:
    ReleaseInfo releaseInfo() const;
    void printSyncTitleAndLine(const QString& title, uint physicalChannel, const QString& text);
    void printSyncDateAndHour(qint64 time);
    std::function<ReleaseInfo()> m_releaseInfoSource;

public:
    // --- speedbases.cpp ---
    // The open race's average speed bases (false) or radio speed bases
    // (true).
    Q_INVOKABLE void printSpeedBases(bool printRadioSpeed);
    // The special lap lengths a swimming race hands in, by slot 0 to 9 in
    // metres; the invokable form asks the race's swimming program for them.
    void printSpecialLengths(const QMap<int, uint>& lengths) override;
    Q_INVOKABLE void printSpecialLength();

private:
    // A length in centimetres as the two numbers of a row's unit form.
    using LengthPartsOf = std::pair<uint, uint>(uint);
    // A row for each run of laps 1 to lastLap of one length but 0; true
    // when any was printed.
    bool printLapLengthRows(int lastLap, const std::function<uint(int)>& lengthOf, const QString& label,
                            const QString& unitForm, const std::function<LengthPartsOf>& partsOf);
    void printAverageSpeedBases(const RunningRace& race);
    void printRadioSpeedBases(const RunningRace& race);

public:
    // --- configsections.cpp ---
    // The translated "Yes" or "No" and the line end.
    static QString getYesNoLine(bool value);
    // The title, the range unit, then the average and the radio bases.
    Q_INVOKABLE void printAllSpeedBases();
    // The precision of net times, its rounding and the chrono cut; nothing
    // without a race.
    Q_INVOKABLE void printTimePrecision();
    // Which net times the race shows.
    Q_INVOKABLE void printTotalTimesShowMode();
    // The main lines: noise filters, then each line's logical channel and
    // hold-off.
    Q_INVOKABLE void printMainLines() override;
    // Each group with its bib count and ranges.
    Q_INVOKABLE void printGroups();
    // The race's automatic-start sequences.
    Q_INVOKABLE void printAutostart();
    // The visualisation pauses and every board address that shows a page.
    Q_INVOKABLE void printConfigDisplayboard();

    // --- programsections.cpp: the programs' own settings ---
    // The sections as the programs hand their settings in.
    void printSingleStartConfiguration(const SingleStartConfiguration& configuration) override;
    void printSimpleStopwatchConfiguration(const SimpleStopwatchConfiguration& configuration) override;
    void printShowJumpingConfiguration(const ShowJumpingConfiguration& configuration) override;
    void printTrainingLightConfiguration(const TrainingLightConfiguration& configuration) override;
    void printDualTimerConfiguration(const DualTimerConfiguration& configuration) override;
    void printParallelSlalomConfiguration(const ParallelSlalomConfiguration& configuration) override;
    void printPcOnlineConfiguration(const PcOnlineConfiguration& configuration) override;
    // The same sections asked for by the pages: the open race's program
    // hands its settings in when it is of the section's program (nothing,
    // with a warning, otherwise).
    Q_INVOKABLE void printConfigSoftwarePseg();
    Q_INVOKABLE void printConfigSoftwareSimpleStopwatch();
    Q_INVOKABLE void printConfigSoftwareShowJumping();
    Q_INVOKABLE void printConfigSoftwareTrainingLight();
    Q_INVOKABLE void printConfigSoftwareDualTimer();
    Q_INVOKABLE void printConfigSoftwareParallelSlalom();
    Q_INVOKABLE void printConfigSoftwarePcOnline();

    // --- globalconfiguration.cpp ---
    // The whole set-up of the open race: precision and rounding, the
    // program's sections, the radio channel, the serial lines, the main
    // lines, the keys and what each lock key controls.
    Q_INVOKABLE void printGlobalConfiguration();

private:
    // The channel column of the key and main-line tables.
    void printLogicCell(uint logicalChannel);
    // "Show net Times:" and the race's display mode; showsLap: whether the
    // lap mode has a text.
    void printDisplayModeValue(const RunningRace& race, bool showsLap);
    // The open race's program hands its settings to its section when the
    // race runs one of the program types; the section's name for the log.
    void printProgramSection(std::initializer_list<int> programTypes, const char* section);
    // "Times of Day printout:" and the printer's own switch.
    void printTimesOfDayLine();
    // The label, then what is printed on the next line: atStopText, or
    // "every event".
    void printIntermediateLine(const QString& label, bool atStop, const QString& atStopText);
    void printLinesBlockLine(bool isBreakLineAfterEvent);
    // The time of day and the date of an automatic start.
    void printAutostartTime(const boost::optional<qint64>& startTime);
    // A board line's page's answer to a question about itself.
    static QVariant boardAnswer(BoardOutput& board, uint address, uint code);
    void printShowJumpingTables(const ShowJumpingConfiguration& configuration, bool points);
    // The times of a phase and its penalty rule beyond the maximum time.
    void printShowJumpingPhase(qint64 startTime, qint64 maxTime, qint64 timeLimit, double coeffMaxTime,
                               qint64 secondsForPoint, const ShowJumpingConfiguration& configuration, bool points);
    void printConfigurationPrecision(const RunningRace& race);
    void printProgramSections(const RunningRace& race);
    void printHardwareConfiguration(const RunningRace& race);
    void printLinesConfiguration(const RunningRace& race);
};

} // namespace Kx::Qiv3::UI
