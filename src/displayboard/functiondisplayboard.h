#pragma once

#include "core/qiv3enum.h"
#include "core/sjenum.h"
#include "displayboard/boardpagestate.h"
#include "events/cyclicscheduler.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/linerefresher.h"
#include "events/displayboardcommand.h"
#include "events/raceproperty.h"
#include "core/entities/entityptr.h"
#include "events/result.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class QRect;

namespace Kx::Qiv3::UI {

class AthletesListModelEx;
class DisplayboardsListModelEx;
class EventsListModelEx;
class GroupsListModelEx;
class NextTosListModelEx;
class PointsListModelEx;
class RankingsListModelEx;
class SerialOutput;

// A page: what one board line shows of a command, or its answer to a query
// about itself. The line is the board line it serves (0 to 15).
using DisplayFunction = std::function<QVariant(DisplayboardCommand, uint)>;
// Pages by page id, or by the board line they serve.
using DisplayFunctionMap = QMap<uint, DisplayFunction>;

// The layer of the displayboard chain that runs the display functions of the
// boards: the table of every page by its id, the pages active on the board
// lines, and the writers the pages share.
class FunctionDisplayboard : public DeviceDisplayboard
{
    Q_OBJECT
    // The boards' settings that the pages read; kept with the race.
    KX_RACE_PROPERTY(bool, isNationVisible, setIsNationVisible, false, nationVisibleChanged)
    KX_RACE_PROPERTY(bool, isShowLapRank, setIsShowLapRank, false, showLapRankChanged)
    // The ranking positions the boards roll through; 0: all.
    KX_RACE_PROPERTY(uint, maxScrollIndex, setMaxScrollIndex, 0, maxScrollChanged)
    // The time format of running times (QFMT_RUNNING or QFMT_CRONO_RIGHT_OVERWRITE).
    KX_RACE_PROPERTY(uint, visualizationMode, setVisualizationMode, Qiv3Enum::QFMT_RUNNING, visualizationModeChanged)
    KX_RACE_PROPERTY(bool, isRankingTimeInGap, setIsRankingTimeInGap, false, isRankingTimeInGapChanged)
    KX_RACE_PROPERTY(bool, isRunningTimeWithDecimal, setIsRunningTimeWithDecimal, false,
                     isRunningTimeWithDecimalChanged)
    // A setting only: the server listens where the program's settings say.
    KX_RACE_PROPERTY(int, netPort, setNetPort, 21967, netPortChanged)
    KX_RACE_PROPERTY(bool, isShowUnicodeText, setIsShowUnicodeText, false, isShowUnicodeTextChanged)
    KX_RACE_PROPERTY(bool, isShowUnicodeTextAccent, setIsShowUnicodeTextAccent, false,
                     isShowUnicodeTextAccentChanged)
    KX_RACE_PROPERTY(bool, isUnicodeTextDefaultDisplayboardFont, setIsUnicodeTextDefaultDisplayboardFont, false,
                     isUnicodeTextDefaultDisplayboardFontChanged)

public:
    // Page ids run from 0 to this count less one.
    static constexpr uint PageCount = 327;

    explicit FunctionDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);

    // The race's program type and time precision, as a race without a
    // program reads them when there is no race.
    int raceProgramType() const;
    uint raceTimePrecision() const;
    // Whether two tracks run against each other (dual timer, parallel
    // slalom).
    bool isDualLaneRace() const;
    // The letter of the track's colour in the race's program; a blank
    // without a program.
    char trackColorLetter(uint track) const;

    // The preview of a time field: "12:34:56.7890" ("1234567890" without
    // the point) less one character per precision step, cut from the left
    // or padded with blanks to the length (0 keeps it as it is).
    static QString sampleText(uint length, uint precision, bool withoutPoint);

    // Blanks the left 9, 18 or 36 characters of the line's text board.
    void clearShortLine(uint line);
    void clearLongLine(uint line);
    void clearFullLine(uint line);

    // --- The athlete time line (athletetime.cpp) ---

    // The time a page shows of the command's athlete, by program, code and
    // display mode. With an address it is written into the text field at
    // position (address * 256 + position) unless computeOnly; without one
    // it goes to the serial lines as a record. Every output may be null.
    void showAthleteTime(const DisplayboardCommand& command, boost::optional<qint64>* time, uint computeOnly,
                         const boost::optional<uint>& address, uint position, boost::optional<uint> format,
                         Result* result, qint64* penalty, uint* precision, qint64* extraTime);
    // The time of the running-time command's athlete.
    void getCurrentAthleteTime(DisplayboardCommand command, const boost::optional<uint>& address,
                               boost::optional<qint64>* time, qint64* penalty, uint* penaltyPrecision,
                               double* points);
    // The track (QPISTA_R or QPISTA_B) a dual-lane athlete is shown under; 0
    // without a dual-lane program.
    uint getDisplayTrack(const boost::optional<uint>& status1, const boost::optional<uint>& status2) const;

    // A show-jumping rider's result as the boards show it: the time, the
    // penalty in ticks with its precision, the time the earlier runs carry,
    // and the penalties the serial record sends.
    struct AthleteResult
    {
        boost::optional<qint64> time;
        qint64 penalty = 0;
        uint penaltyPrecision = 0;
        qint64 extraTime = 0;
        double penaltyValue = 0.0;
        double runPenalty = 0.0;
        double timePenalty = 0.0;
    };
    // The rider's result for the command code into record and outputs;
    // addMode is how the run adds the earlier runs, phase the worker's state
    // (SJEnum::Status). Answers the stop the result was made from (null:
    // none).
    Entities::EntityPtr<Entities::Event> getAthleteResult(uint code, const boost::optional<uint>& bibNumber, uint run,
                                                          uint logicalChannel,
                                                          const Entities::EntityPtr<Entities::Event>& event,
                                                          Result* record, AthleteResult& outputs,
                                                          SJEnum::WhenAddTime addMode, uint phase);

private:
    // The time of the command's athlete into found and result; false when
    // the command names no athlete to show.
    bool computeAthleteTime(const DisplayboardCommand& command, const boost::optional<uint>& address,
                            Result& result, AthleteResult& found);
    void writeAthleteTimeField(const DisplayboardCommand& command, int textPosition, const AthleteResult& found,
                               uint format, bool precisionAsked);
    // The athlete-time record of the serial lines, with the gap records of
    // the dual-lane races.
    void sendAthleteTimeRecord(const DisplayboardCommand& command, const Result& result, const AthleteResult& found);

public:
    // --- end of the athlete time line ---

    // Forgets the refreshers of the refresh channel and stops its cyclic
    // event. The requests are kept too, oldest first. The caller must not
    // hold the board mutex: the stop waits for a pass that may be waiting
    // for it.
    void resetBoard(int channel) override;
    QVector<int> boardResets() const;

    // The page table: every page by its id. Built once with the object and
    // never changed after, so it is read without a lock.
    const DisplayFunctionMap& bdispFunctions() const { return m_bdispFunctions; }

    // A page of another board shown on the pixel boards: the page draws on
    // board type 13 (Zintel) or 15 (Quarn LED) and is that page in every
    // other answer.
    QVariant servePageAsZintel(DisplayboardCommand command, uint line, const DisplayFunction& page);
    QVariant servePageAsQuarnLed(DisplayboardCommand command, uint line, const DisplayFunction& page);

    // --- Time fields (timefields.cpp) ---
    // A time becomes the text of a board field here: text boards take a text
    // position (address * 256 + column), graphic boards a position on the
    // layout grid or in pixels (_Px). A field length is given in characters
    // * 256; the running forms show fewer decimals. A race of the PC-online
    // program always shows whole seconds.

    // '+' for a positive value, '-' for a negative one, no character for 0.
    static char signChar(qint64 value);

    // The time line of a page: what writeTimeField draws in a line's
    // nine-character time field.
    struct TimeLine
    {
        uint row = 0;
        uint boardType = 0;
        // 1: the narrow field of the graphic boards, 2: the wide one.
        uint fontKind = 1;
        qint64 ticks = 0;
        uint precision = 0;
        // The time carries its sign ('+' or '-') in front.
        bool sign = false;
        bool running = false;
    };

    // A time on a text board: the formatter's text from its start, with up
    // to nine blanks after it, centred in its own width when asked.
    void tab_time(int position, uint timeFormat, uint trailingBlanks, const boost::optional<qint64>& ticks,
                  char* updateCheck, char prefix, const boost::optional<bool>& onlySeconds, bool centre);
    void writeTextField(int position, const boost::optional<qint64>& ticks, const boost::optional<uint>& length,
                        uint precision, char prefix, const boost::optional<bool>& onlySeconds,
                        const boost::optional<uint>& mode = boost::none, bool centre = false);
    void writeTextRunningField(int position, const boost::optional<qint64>& ticks,
                               const boost::optional<uint>& length, uint precision, char prefix,
                               const boost::optional<bool>& onlySeconds);
    void writeField(uint boardType, int x, int y, uint operation, uint precision, uint font, int width,
                    const boost::optional<qint64>& ticks, char sign, const boost::optional<bool>& onlySeconds);
    void writeFieldPx(uint boardType, int x, int y, uint operation, uint precision, uint font, int width,
                      const boost::optional<qint64>& ticks, char sign, const boost::optional<bool>& onlySeconds);
    void writeRunningField(uint boardType, int x, int y, uint operation, uint precision, uint font, int width,
                           const boost::optional<qint64>& ticks, char sign,
                           const boost::optional<bool>& onlySeconds);
    void writeRunningFieldPx(uint boardType, int x, int y, uint operation, uint precision, uint font, int width,
                             const boost::optional<qint64>& ticks, char sign,
                             const boost::optional<bool>& onlySeconds);
    void writeTimeField(const TimeLine& line);
    // The number-and-time line of the Quarn boards (types 10 and 15) at a
    // board address; a marker character (0: none) marks the time.
    void formatLedTime(uint boardType, uint address, const boost::optional<qint64>& ticks, uint number,
                       uint precision, bool onlySeconds, bool cutAfterPoint, char marker);

protected:
    // Lets board set 0 take its next command now instead of holding a field
    // left blank for the rest of its hold. Nothing holds at this layer.
    virtual void endChannelHold() {}

    // The precision a field shows a time of the race at.
    uint fieldPrecision(uint precision) const;
    // The letter that marks a penalty shown in a time field.
    static char penaltyPrefix();

private:
    bool isOnlySecondsField(const boost::optional<bool>& onlySeconds) const;
    // 1 when running times show no decimal, 0 when they keep one.
    uint runningNoDecimal() const;
    void writeBlankTextField(int position);
    // The precision a graphic field shows, with x moved for whole seconds
    // in font 2; none after nine blanks for a precision it cannot show.
    boost::optional<uint> graphicFieldPrecision(uint boardType, int& x, int y, uint operation, uint font,
                                                uint precision, const boost::optional<bool>& onlySeconds);
    QByteArray ledTimeText(const boost::optional<qint64>& ticks, uint precision, bool onlySeconds,
                           bool cutAfterPoint, char marker) const;
    // --- end of the time fields ---

public:
    // --- Outside-vendor lines (vendorlines.cpp) ---
    // Other makers' boards each take their own line format; these build the
    // lines and send them by the route the board expects. A letter is the
    // board line letter, 1 for 'A' (0: none).

    // The board line blanked, or every line without a letter (24 bytes).
    void algeClearLine(uint letter);
    // The Speed Track record blanked and sent once (43 bytes).
    void algeClearSpeedLine();
    // The rank line of a lane, or of the whole board without one.
    void algeClearRankLine(const boost::optional<uint>& lane);
    // The 12-character time of the ALGE lines into buffer (13 characters at
    // least); a running time shows at most count leading characters
    // blanked.
    void algeTimeText(char* buffer, char format, qint64 ticks, uint count = 7) const;
    // Number (1 to 999) and rank (below 100) with the time.
    static constexpr uint AlgeNoRank = 100;
    void algeTimeLine(uint letter, uint number, qint64 ticks, uint rank, char format, uint count = 7);
    void algeShortTimeLine(uint letterIndex, qint64 ticks);
    // The lane's time on the rank line: lane 0 shows no lane.
    void algeRankTimeLine(uint letterIndex, uint lane, qint64 ticks);
    void algePointsLine(uint number, qint64 ticks, double points, char format);
    // The time with the penalty seconds and hundredths of secondTicks.
    void algePenaltyLine(uint number, qint64 ticks, qint64 secondTicks, char format, uint rank, int programType);

    // One track of the Speed Track line. A track whose bib is not given
    // keeps what it shows; a given bib that holds no value blanks the bib
    // fields; every other field keeps its text when not given.
    struct SpeedTrack
    {
        bool running = false;
        boost::optional<boost::optional<uint>> bib;
        boost::optional<uint> code;
        boost::optional<qint64> time;
        boost::optional<qint64> secondTime;
        boost::optional<qint64> thirdTime;
        boost::optional<uint> number;
    };
    // The code that blanks the second bib field.
    static constexpr uint SpeedNoCode = 0xFFFD;
    void algeSpeedLine(const SpeedTrack& track1, const SpeedTrack& track2);

    // One line (0 to 9) of the swimming boards: its first character, then
    // the rest in a field of 11 characters.
    void osm6Line(uint lineIndex, const QByteArray& text);
    // The lane's number on its line, or a blank line past the race's lanes.
    void osm6LaneLine(uint laneIndex);

    // An athlete's result on the swimming boards' lines, by program: in
    // the dual-lane programs on the line of the athlete's track, elsewhere
    // the number and rank, the time and the name, as the mode asks.
    struct Osm6Athlete
    {
        uint nameKind = 0;
        uint bibNumber = 0;
        uint run = 0;
        uint rank = 0;
        qint64 ticks = 0;
        uint mode = 0;
        boost::optional<qint64> penalty;
        boost::optional<uint> group;
        bool noRank = false;
    };
    void osm6AthleteLines(const Osm6Athlete& athlete);

    // The running-time displays: a clear line and a time line each. The
    // precision is the race's time precision code; running lines show fewer
    // decimals.
    void geminiClearLine();
    void geminiTimeLine(uint number, qint64 ticks, uint mode, char lineCharacter);
    void hl975ClearLine();
    void hl975TimeLine(qint64 ticks, uint precision, bool running, bool onlySeconds);
    void longinesClearLine();
    void longinesTimeLine(qint64 ticks, uint precision, bool running, bool onlySeconds);
    void omegaClearLine();
    void omegaTimeLine(qint64 ticks, uint precision, bool running, bool onlySeconds);
    void telecronClearLine();
    void telecronTimeLine(uint number, qint64 ticks, char character);
    void startClockClearLine();
    void startClockTimeLine(qint64 ticks, uint precision, bool running, bool onlySeconds);

    // Where the start clock's frames go (TAB, ESC, the text and 0x02): the
    // application installs the start clock's sender; without one the start
    // clock lines go nowhere.
    using StartClockSender = std::function<void(FunctionDisplayboard& board, const QByteArray& frame)>;
    static void setStartClockSender(std::shared_ptr<const StartClockSender> sender);

private:
    void sendStartClockText(const QByteArray& text);
    void osm6DualLine(const Osm6Athlete& athlete);
    QByteArray osm6TimeText(const Osm6Athlete& athlete, bool showJumping) const;
    QByteArray osm6Name(const Osm6Athlete& athlete, uint bibNumber, uint line);
    // The Speed Track record, kept between lines; under the board mutex.
    static constexpr int SpeedRecordSize = 43;
    std::array<char, SpeedRecordSize> m_speedRecord{};
    // --- end of the outside-vendor lines ---

public:
    // --- Dual-track result lines (duallines.cpp) ---
    // The two tracks of a dual-lane race compared on one line: status1 and
    // bibNumber1 are the red track's (track 1), status2 and bibNumber2 the
    // blue track's; a bib of NO_TRACK_ATHLETE is a track without an
    // athlete. Times missing on a track that is needed leave the line as
    // it is.

    // Result codes 128 and 131: the gap with the colour letter of the
    // slower track; 129 the earlier time, 130 the later one (track 1 on
    // equal times), with its track's letter. A run without a gap (run 0, or
    // the base run of a phase bracket) shows winner and loser instead.
    void showDualGapLine(DisplayboardCommand command, uint address);
    // The two times side by side in two nine-character fields, or the
    // winner's " Winner  " beside the other's gap, or the rally's
    // "SAMETIME".
    void showDualWinnerLine(DisplayboardCommand command, uint address, const boost::optional<qint64>& time1,
                            const boost::optional<qint64>& time2);
    // The winner line of the two tracks' own times; equal times show
    // "SAMETIME".
    void showTwoTrackResult(const DisplayboardCommand& command, uint address);
    // The two tracks on other makers' boards: the Speed Track line, and
    // the gap, winner or loser on the address's ALGE line.
    void sendDualVendorTimes(DisplayboardCommand command, uint address);
    void sendDualVendorWinner(DisplayboardCommand command, uint address);
    // One ranking row on a line of the swimming boards' console: with two
    // lines per position an odd position is the row's name line and an even
    // one its time line. False, with the line blanked, without a row.
    bool osm6RankLine(uint nameKind, uint position, uint line, const boost::optional<uint>& group,
                      uint linesPerPosition);

private:
    struct DualTimes
    {
        boost::optional<qint64> first;
        boost::optional<qint64> second;
    };
    DualTimes computeDualTimes(const DisplayboardCommand& command, uint address);
    // The text positions of track 1's and track 2's fields: track 1 on the
    // left when the boards show the red track there.
    std::pair<int, int> dualFieldPositions(const DisplayboardCommand& command, uint address) const;
    // Track 1's field at the text position first and track 2's at second:
    // the winner's " Winner  " and the other's gap; equal times show
    // "SAMETIME" when asked, else both times.
    void writeWinnerFields(uint address, int first, int second, const boost::optional<qint64>& time1,
                           const boost::optional<qint64>& time2, bool sameTimeShown);
    // A run of the dual-lane race whose boards show no gap.
    bool isDualRunWithoutGap() const;
    bool isSlalomRallyRace() const;
    // The track (0 or 1) stopped with a time beside a track without an
    // athlete.
    static boost::optional<uint> lonelyTrack(const DisplayboardCommand& command, const DualTimes& times);
    static bool areDualTimesCompared(const DisplayboardCommand& command, const DualTimes& times);
    static char dualVendorLetter(const DisplayboardCommand& command);
    // The characters of a time the console's line takes (6 of a width of
    // 7, 8 of a width of 5), fewer when the formatter gives fewer.
    QByteArray osm6Time(qint64 ticks, uint precision, bool onlySeconds, int width) const;
    // --- end of the dual-track result lines ---

signals:
    void nationVisibleChanged();
    void showLapRankChanged();
    void maxScrollChanged();
    void visualizationModeChanged();
    void isRankingTimeInGapChanged();
    void isRunningTimeWithDecimalChanged();
    void netPortChanged();
    void isShowUnicodeTextChanged();
    void isShowUnicodeTextAccentChanged();
    void isUnicodeTextDefaultDisplayboardFontChanged();

protected:
    DisplayFunctionMap m_bdispFunctions;

private:
    void clearLine(uint line, int width);
    QVariant asBoardTypePage(DisplayboardCommand& command, uint line, const DisplayFunction& page, uint boardType,
                             const char* typeName);

    mutable QMutex m_resetMutex;
    static constexpr int BoardResetsKept = 4096;
    QVector<int> m_boardResets;

    // ---- The state the dynamic pages and the name fields share ----
public:
    // The board channels, each with its own command queue and refreshers.
    static constexpr int ChannelCount = 2;
    // The entry of the scheduler's table that records channel 0's event;
    // channel 1's is the next.
    static constexpr int FirstChannelEvent = 3;

    // Blanks a field of a page: on the text board nine characters of the
    // row; on the graphic boards a 90 (kind 1) or 180 (kind 2) pixels wide
    // strip of the row.
    void clearField(uint row, uint boardType, uint fieldKind);

    // Guards the refreshers, the page states, the last commands and the line
    // cache. Recursive, as the pages call operations that take it again.
    QRecursiveMutex& boardMutex() const { return m_boardMutex; }

    // The refreshers of a channel, by board address; under the board mutex.
    QMap<uint, LineRefresher>& cyclicFunctions(int channel) { return m_cyclicFunctions.at(size_t(channel)); }
    // The page state of a board address, made with its defaults when
    // missing; under the board mutex.
    BoardPageState& boardPageState(uint address) { return m_boardPageStates[address]; }
    // Makes every rolling ranking draw its window again at the next scroll
    // step, as after the ranking starts over.
    void clearShownTopPositions();
    // The last command executed on a channel; under the board mutex.
    DisplayboardCommand& lastCommand(int channel) { return m_lastCommands.at(size_t(channel)); }

    // The text last drawn in a name field (key: row * 3 + sub-line), made
    // empty when missing; used under the board mutex.
    QString& lineCacheEntry(int key);
    int lineCacheRemove(int key);
    // Forgets the name fields of the row whose flag is set, so that they
    // are drawn again.
    void invalidateLines(uint row, bool first, bool second, bool third);

    // --- Athlete names and ranks (athletenames.cpp) ---

    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;
    // The name kinds of getAthleteName; any other kind names an athlete by
    // bib.
    static constexpr uint GroupNameKind = 4;
    static constexpr uint ForerunnerNameKind = 7;

    // Draws a name field: the athlete's name (with the second text beside
    // it when nations are shown), the group's name in group mode, or
    // "Forerunner"; nothing when the field (cacheKey: display row * 3 +
    // slot) already shows it. Text boards take x as a column, graphic boards
    // (1, 13) as a position of the row; font 1 widths are in characters.
    // Other boards get the text in output (may be null).
    void getAthleteName(uint nameKind, const boost::optional<uint>& bibNumber, uint run, int cacheKey, uint font,
                        uint boardType, int x, int y, int secondX, int nameWidth, int secondNameWidth, bool clear,
                        int clearWidth, uint operation, QString* output, bool groupMode);
    // The name fitted to the width (pixels on graphic boards, where a type
    // 13 width is converted in place; characters on the others, padded with
    // blanks): a cut word ends in '.', or in a blank after a blank. The
    // number of characters kept.
    int fitName(const QString& name, QString& output, int& width, uint boardType, uint font, bool forerunner);
    // The rank position to show of the athlete on a logical channel, or the
    // lap number (lapFlag then true). From the ranking, rowBuffer gets the
    // athlete's row, row1 the first row (of the group), row2 the row ranked
    // before and row3 the row ranked after. A logical channel of 0 or above
    // the laps looks up the first row into row1 and row3 instead and answers
    // 0. Every output may be null.
    uint getRankPosition(const boost::optional<uint>& bibNumber, uint logicalChannel, uint run,
                         const boost::optional<uint>& group, const boost::optional<uint>& position,
                         boost::optional<bool>* lapFlag, RankingPtr& rowBuffer, RankingPtr* row1, RankingPtr* row2,
                         RankingPtr* row3);
    // Puts the event of the command's athlete with the highest logical
    // channel into the command; false without an athlete or an event.
    bool getAthleteEventFlags(DisplayboardCommand& command);
    // The swimming lane (1 to 10) of the bib in the heat; none without the
    // swimming program's memory or a lane of the bib.
    boost::optional<uint> findSwimmingLane(const boost::optional<uint>& bibNumber, uint heat) const;
    boost::optional<uint> findCommandLane(const DisplayboardCommand& command) const;
    // Makes the command the heat's winner (the first lane whose arrival
    // ends in 1: its bib and event) and shows its time line at the address
    // (serial output without one; graphic boards only compute it).
    void showHeatWinner(DisplayboardCommand& command, const boost::optional<uint>& address = boost::none,
                        boost::optional<qint64>* time = nullptr);

    // --- end of athlete names and ranks ---

    // --- Ranking lines (rankinglines.cpp) ---
    // One row of the live ranking on one board line: rank, bib, time (or
    // gap, or laps behind), the show-jumping points and the name. Graphic
    // boards take a row of 24 pixels split in sub-lines by the font (1: 8
    // pixels, 2: 12, 4: 24) and are modules of 90 pixels wide; text boards
    // take an address whose line is four 9-character fields. A line that is
    // not drawn is cleared and its name cache forgotten.

    // Whether the ranking has a row to show at the position (from 1).
    bool isRankShown(uint position, const boost::optional<uint>& group);
    // The position-th row of the ranking, with its gap to the first row
    // when the boards show gaps; false when the line was cleared instead.
    bool showRankPosition(uint boardType, uint position, uint row, uint modules, const boost::optional<uint>& group,
                          uint subLine, uint operation, uint highest);
    bool showRankPositionMedium(uint boardType, uint position, uint row, uint modules,
                                const boost::optional<uint>& group, uint subLine, uint operation, uint highest);
    bool showRankOrClear(uint position, uint address, uint modules, const boost::optional<uint>& group);
    // One arrival as a ranking line of a text board.
    struct EventRankLine
    {
        boost::optional<uint> bibNumber;
        uint run = 0;
        // 0: the rank is looked up.
        uint rank = 0;
        boost::optional<qint64> time;
        // The time after the leader's; none without a leader.
        boost::optional<qint64> gap;
        qint64 lapsBehind = 0;
        qint64 penalty = 0;
        int penaltyPrecision = 0;
        // With a marker the gap takes the time's place behind it.
        char marker = 0;
    };
    // Kind 2: rank, bib and time in 18 characters; 4: with the name, 36.
    void showEventRankLine(const EventRankLine& arrival, uint address, uint kind);
    // A ranking row with its own time and its laps behind the reference.
    void showRankingLine(uint line, uint subLine, const RankingPtr& row, uint boardType, uint font,
                         const RankingPtr& reference, uint operation);
    void showRankingLineNoLarge(uint line, uint subLine, const RankingPtr& row, uint boardType, uint font,
                                const RankingPtr& reference, uint operation);
    // The row's time as the best time, ranked first.
    void showBestTimeLine(uint line, uint subLine, const RankingPtr& row, uint boardType, uint font, uint operation);
    void drawRankLineSmall(uint boardType, const boost::optional<uint>& bibNumber, uint run, uint row, uint modules,
                           uint subLine, int rank, const boost::optional<qint64>& time, qint64 lapsBehind,
                           qint64 penalty, int penaltyPrecision, bool timeOnly, uint operation, char sign);
    void drawRankLineMedium(uint boardType, const boost::optional<uint>& bibNumber, uint run, uint row, uint modules,
                            uint subLine, int rank, const boost::optional<qint64>& time, qint64 lapsBehind,
                            qint64 penalty, int penaltyPrecision, bool timeOnly, uint operation, char sign);
    void drawRankLineLarge(uint boardType, const boost::optional<uint>& bibNumber, uint run, uint row, int rank,
                           const boost::optional<qint64>& time, qint64 lapsBehind, bool timeOnly, uint operation);
    void drawRankLineText(const boost::optional<uint>& bibNumber, uint run, uint address, uint modules, uint subLine,
                          int rank, const boost::optional<qint64>& time, qint64 lapsBehind, qint64 penalty,
                          int penaltyPrecision, bool timeOnly, char sign, bool lettered);
    // The rank (mode 0) or lap (mode 1) and the gap of the reference row
    // to the line's row, or its lane or bib.
    void drawRankGapLine(uint boardType, uint bibNumber, uint run, uint displayRow, const boost::optional<uint>& mode,
                         uint position, const RankingPtr& reference, const RankingPtr& lineRow,
                         const RankingPtr& firstRow, uint operation);
    // As drawRankGapLine, with a gap column that narrows its precision as
    // the gap grows.
    void drawRollingGapLine(uint boardType, uint bibNumber, uint run, uint displayRow,
                            const boost::optional<uint>& mode, uint position, const RankingPtr& reference,
                            const RankingPtr& lineRow, const RankingPtr& firstRow, uint operation);
    // The upper row of an athlete's band: the rank (or lap) label and, for
    // an athlete behind the leading row, his gap to it in the number's
    // place (from his own ranking row, else from his time); the leader, a
    // lap count or an athlete without a time shows his lane (swimming) or
    // bib there.
    void showRankGapRow(uint boardType, uint bibNumber, uint run, uint line, const boost::optional<bool>& lapFlag,
                        const boost::optional<qint64>& time, uint rank, const RankingPtr& athleteRow,
                        const RankingPtr& leadingRow, uint operation);

    // A single-start race that shows laps behind.
    bool isLastLapsRace() const;

private:
    struct RankGap
    {
        qint64 time = 0;
        qint64 penalty = 0;
        int penaltyPrecision = 0;
        qint64 lapsBehind = 0;
    };
    RankGap rankGap(const RankingPtr& row, const RankingPtr& reference, bool relative);
    // The row at the position with its gap to the first row and the gap's
    // sign; false when the line is to be cleared.
    bool findRankPosition(uint position, const boost::optional<uint>& group, uint highest, RankingPtr& found,
                          RankGap& gap, char& sign);
    // Laps behind are shown instead of a time.
    bool isLapMode(qint64 lapsBehind) const;
    // The show-jumping run is scored by points: the penalty takes the time
    // column.
    bool isPointsColumn(uint run) const;
    QByteArray lapText(qint64 lapsBehind, bool textBoard) const;
    void clearRankLine(uint boardType, uint row, uint subLine, int width, uint font, uint operation);
    bool showRankPositionInFont(uint font, uint boardType, uint position, uint row, uint modules,
                                const boost::optional<uint>& group, uint subLine, uint operation, uint highest);
    // The 8- and 12-pixel lines (font 1 or 2): one procedure laid out by the
    // geometry of the font.
    void drawRankLine(uint font, uint boardType, const boost::optional<uint>& bibNumber, uint run, uint row,
                      uint modules, uint subLine, int rank, const boost::optional<qint64>& time, qint64 lapsBehind,
                      qint64 penalty, int penaltyPrecision, bool timeOnly, uint operation, char sign);
    void drawRankAndBib(uint font, uint boardType, int y, int rank, const boost::optional<uint>& bibNumber);
    // The time (running or still) or, without a time, the cleared column
    // (layout-grid coordinates).
    void drawRankTime(uint boardType, uint font, const QRect& column, const boost::optional<qint64>& time,
                      bool running, uint operation, char sign);
    void drawRankTimeOrLaps(uint boardType, uint font, const QRect& column, const boost::optional<qint64>& time,
                            qint64 lapsBehind, char sign);
    void drawRankGapField(uint boardType, uint displayRow, const boost::optional<uint>& mode, uint position,
                          uint operation);
    void drawLaneOrNumber(uint boardType, uint bibNumber, uint run, uint displayRow, uint operation);

public:
    // --- end of the ranking lines ---

    // --- Swimming lane lines (swimminglanelines.cpp) ---
    // The lanes of the command's heat by finishing place, as the ranking
    // lines list rows: place, lane, time (or gap to the heat's winner) and,
    // wide, the name; 8-pixel lines (three a row) and 12-pixel lines (two a
    // row). False when the line was cleared above the highest place shown.
    bool showSwimmingLaneLines(DisplayboardCommand command, uint place, uint row, uint subLine, bool wide,
                               uint operation, uint highest);
    bool showSwimmingLaneLinesLarge(DisplayboardCommand command, uint place, uint row, uint subLine, bool wide,
                                    uint operation, uint highest);

private:
    // The font, heights and name widths of one size of lane line.
    struct LaneLineSize;
    bool showSwimmingLaneLine(const LaneLineSize& size, DisplayboardCommand& command, uint place, uint row,
                              uint subLine, bool wide, uint operation, uint highest);

public:
    // --- end of the swimming lane lines ---

    // --- Page families (pagefamilies.cpp) ---
    // Pages that differ only in their first ranking position (n), their
    // width in 90-pixel modules (2: with names), the highest position shown
    // (0: all) and whether the user enters the first position for the board
    // (insert). Each answers the page protocol's queries and draws its rows
    // in the 24-pixel row of the board address.

    // Two ranking rows in the 12-pixel font (lanes in swimming).
    QVariant pageTwoRankLines(const DisplayboardCommand& command, uint address, uint n, uint modules, uint highest,
                              bool insert);
    // Three ranking rows in the 8-pixel font (lanes in swimming).
    QVariant pageThreeRankLines(const DisplayboardCommand& command, uint address, uint n, uint modules, uint highest,
                                bool insert);
    // Three rows of the next-starting list from the n-th (from 0): bib and
    // name.
    QVariant pagePeloraStartList(const DisplayboardCommand& command, uint address, uint n);
    // The nine-character rank-and-number field of a text board at text
    // position address * 256 + position: the rank (or lap) and the bib (the
    // lane in swimming), with their letters when lettered. A rank of 0 is
    // looked up in the ranking when lookUp is set.
    void pageRankAndNumber(const boost::optional<uint>& bibNumber, uint logicalChannel, uint run,
                           const boost::optional<uint>& group, uint address, uint position, uint rank, bool lettered,
                           bool lookUp);
    // The position the user entered for the board at the address: the Data
    // of its row in the race's board list; none without such a row or a
    // position.
    boost::optional<qint64> chosenBoardPosition(uint address) const;

    // The line widths the pages of the boards report (command 46): their
    // sum and the widest.
    quint32 lineWidthTotal() const;
    quint32 widestLine() const;

private:
    // The first position of a rank page: the board's stored position on an
    // insert page, else n; generic when an insert page has none.
    struct RankPageStart
    {
        uint first = 0;
        bool generic = false;
    };
    RankPageStart rankPageStart(const DisplayboardCommand& command, uint address, uint n, bool insert) const;
    // The lines, widths and options that tell the rank families apart.
    struct RankPageShape;
    // What the rank families answer and draw alike: widths, prompt, clear
    // and the rows from first.
    QVariant serveRankPage(const DisplayboardCommand& command, uint address, uint first, uint modules, uint highest,
                           bool insert, const RankPageShape& shape);
    void addLineWidth(quint32 width, quint32 widest);
    // The page drawn so far goes to the emulator.
    void publishPage(uint boardType);
    void clearRankPage(uint boardType, uint address, uint modules, uint lines);

    quint32 m_lineWidthTotal = 0;
    quint32 m_widestLine = 0;

public:
    // --- end of the page families ---

    // The open race's models as the last rebuild left them; null before it
    // and once a model is gone.
    AthletesListModelEx* athletesModel() const;
    EventsListModelEx* eventsModel() const;
    GroupsListModelEx* groupsModel() const;
    RankingsListModelEx* rankingsModel() const;
    PointsListModelEx* pointsModel() const;
    DisplayboardsListModelEx* displayboardsModel() const;
    NextTosListModelEx* nextToModel() const;

    // The race's serial lines, as they were when the board was made.
    SerialOutput* serialLines() const;
    // The scheduler installed when the board was made; null without one.
    const CyclicScheduler* scheduler() const { return m_scheduler.get(); }

    Q_INVOKABLE void refreshEthernetConnections() {}

    // --- Gap field and the serial tick (gapfield.cpp) ---
    // The signed gap in the gap field of a page line: nine characters of a
    // text line, the narrow (variant 1) or the whole (variant 2) band of a
    // graphic board, or the ALGE line of that letter. Blanked alike.
    void showGap(uint line, uint boardType, uint variant, qint64 gap, uint precision, uint rank);
    void clearGap(uint line, uint boardType, uint variant);
    // Ends the running-time record of the serial lines: their state back
    // to 0 and the serial cyclic event stopped.
    void endRunningTimeTick();
    // Lets the board set take its next command now instead of holding a
    // field left blank; only board set 0 holds at this layer.
    virtual void endBoardSetHold(uint boardSet);
    // --- end of the gap field and the serial tick ---

private:
    struct RaceModels
    {
        QPointer<AthletesListModelEx> athletes;
        QPointer<EventsListModelEx> events;
        QPointer<GroupsListModelEx> groups;
        QPointer<RankingsListModelEx> rankings;
        QPointer<PointsListModelEx> points;
        QPointer<DisplayboardsListModelEx> displayboards;
        QPointer<NextTosListModelEx> nextTo;
    };
    void takeRaceModels();
    RaceModels raceModels() const;

    mutable QRecursiveMutex m_boardMutex;
    std::array<QMap<uint, LineRefresher>, ChannelCount> m_cyclicFunctions;
    std::array<DisplayboardCommand, ChannelCount> m_lastCommands;
    QMap<uint, BoardPageState> m_boardPageStates;
    QMap<int, QString> m_lineCache;
    // Written on the thread that rebuilds the models, read by the pages on
    // the command and scheduler threads.
    mutable QMutex m_modelsMutex;
    RaceModels m_models;
    QPointer<SerialOutput> m_serialLines;
    std::shared_ptr<const CyclicScheduler> m_scheduler;
};

} // namespace Kx::Qiv3::UI
