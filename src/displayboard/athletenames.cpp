#include "displayboard/functiondisplayboard.h"

#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/showjumpingruns.h"
#include "displayboard/boardgeometry.h"
#include "events/eventslistmodelex.h"
#include "events/laneheats.h"
#include "events/showjumpingrounds.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

using RankRow = FunctionDisplayboard::RankingPtr;

// Show-jumping runs above this are the barrage runs of the run this much
// below.
// The table type under which the ranking is not shown.

bool isRankLapChannel(uint logicalChannel)
{
    return logicalChannel >= 1 && logicalChannel <= Qiv3Enum::QMAX_LAP_NUMBER;
}

void emptyRankRows(RankRow* row1, RankRow* row2, RankRow* row3)
{
    for (RankRow* row : {row1, row2, row3}) {
        if (row)
            row->reset();
    }
}

// The simple stopwatch shows the lap counted or the finishing position it
// was given; it keeps no ranking of its own on the boards.
uint stopwatchRankPosition(uint logicalChannel, const boost::optional<uint>& position,
                           boost::optional<bool>* lapFlag)
{
    if (logicalChannel == Qiv3Enum::QSTOP) {
        if (lapFlag)
            *lapFlag = false;
        return position.value_or(1);
    }
    if (isRankLapChannel(logicalChannel)) {
        if (lapFlag)
            *lapFlag = true;
        return logicalChannel;
    }
    return 0;
}

// The display mode of a single-start race shows groups.
bool isSingleStartGroupMode(const RunningRace* race)
{
    const TimingProgram* program = programOfRace(race);
    return program && program->showsGroups();
}

bool isBarrageTwin(uint rankRun, uint run)
{
    return ShowJumpingRuns::isPhase2(run) ? ShowJumpingRuns::phase2Run(rankRun) == run
                                          : rankRun == ShowJumpingRuns::phase2Run(run);
}

bool isShowJumpingTableWithoutRanking(const RunningRace* race)
{
    const ShowJumpingRounds* rounds = showJumpingRoundsOf(race);
    // No table of today's show jumping has this type; the check stays for a
    // table that would.
    return rounds && rounds->getTableType(race->currentRun()) == ShowJumpingRounds::TableTypeHidden;
}

// Whether the ranking model ranks what the board asks for: computed, with
// rows, of the run (or its barrage twin) and of the channel.
// The shown rows follow the ranking's set a moment later: a finish just
// ranked is looked up in the set, even before the first row is shown.
bool rankingMatches(RankingsListModelEx* rankings, const RunningRace* race, uint logicalChannel, uint run)
{
    if (!rankings || !rankings->rankingComputed())
        return false;
    const bool showJumping = race && race->isShowJumping();
    if (showJumping && isShowJumpingTableWithoutRanking(race))
        return false;
    const uint rankRun = rankings->rankRun();
    if (rankRun != 0 && rankRun != run && !(showJumping && isBarrageTwin(rankRun, run)))
        return false;
    const uint rankChannel = rankings->rankLogicalChannel();
    return rankChannel == Qiv3Enum::QNO_LOGICAL_CHANNEL || rankChannel == logicalChannel
           || isSingleStartGroupMode(race);
}

bool isRankRowOfGroup(const RankRow& row, const boost::optional<uint>& group)
{
    return !group || row->RankingGroup() == boost::optional<qint64>(qint64(*group));
}

// The first ranking row of the group; in a single or group start showing
// groups only the rows of the furthest channel count. Null when none.
RankRow firstRankRow(RankingsListModelEx& rankings, const RunningRace* race, const boost::optional<uint>& group,
                     RankRow& rowBuffer)
{
    const int type = race ? race->programType() : RaceParameters::NoProgramType;
    const bool furthestChannelOnly =
        (type == RaceParameters::SingleStartProgram || type == RaceParameters::GroupStartProgram)
        && isSingleStartGroupMode(race);
    const qlonglong furthestChannel = rankings.maxLogicalChannel();
    for (int index = 0; rankings.getRankData(index, rowBuffer); ++index) {
        if (!rowBuffer)
            continue;
        if (furthestChannelOnly && rowBuffer->LogicalChannel() != furthestChannel)
            continue;
        if (isRankRowOfGroup(rowBuffer, group))
            return rowBuffer;
    }
    return {};
}

} // namespace

uint FunctionDisplayboard::getRankPosition(const boost::optional<uint>& bibNumber, uint logicalChannel, uint run,
                                           const boost::optional<uint>& group,
                                           const boost::optional<uint>& position, boost::optional<bool>* lapFlag,
                                           RankingPtr& rowBuffer, RankingPtr* row1, RankingPtr* row2,
                                           RankingPtr* row3)
{
    if (lapFlag)
        *lapFlag = boost::none;
    const RunningRace* running = race();
    const int type = raceProgramType();
    if (type == RaceParameters::SimpleStopwatchProgram) {
        emptyRankRows(row1, row2, row3);
        return stopwatchRankPosition(logicalChannel, position, lapFlag);
    }
    RankingsListModelEx* rankings = rankingsModel();
    const bool swimming = type == RaceParameters::SwimmingProgram;
    const auto ranked = [&] {
        return rankings && (swimming || rankingMatches(rankings, running, logicalChannel, run));
    };
    if (isRankLapChannel(logicalChannel) || logicalChannel == Qiv3Enum::QSTOP) {
        if (ranked()) {
            if (lapFlag)
                *lapFlag = false;
            const int rank = rankings->rankingPosition(bibNumber.value_or(0), run, logicalChannel, group, &rowBuffer,
                                                       row1, row2, row3);
            return uint(std::max(rank, 0));
        }
        emptyRankRows(row1, row2, row3);
        if (logicalChannel == Qiv3Enum::QSTOP)
            return 0;
        if (lapFlag)
            *lapFlag = true;
        return logicalChannel;
    }
    // A channel that is no passage asks for the first row of the ranking.
    if (row1 || row3) {
        if (ranked()) {
            const RankingPtr found = firstRankRow(*rankings, running, group, rowBuffer);
            if (found && row1)
                *row1 = found;
        }
        if (row3)
            *row3 = row1 ? *row1 : RankingPtr();
    }
    if (row2)
        row2->reset();
    return 0;
}

namespace {

constexpr uint GraphicBoard = DisplayboardCommand::PELORA_BOARD;
constexpr uint PixelBoard = DisplayboardCommand::ZINTEL_BOARD;
constexpr uint TextBoard = DisplayboardCommand::PANNERO_TEXT_BOARD;
// Names are drawn over what the field showed.
constexpr uint NameOperation = 0x80;
// Without this bit in the operation the emulator picture is published after
// the field.
constexpr uint KeepPictureBit = 0x80;
constexpr int GraphicRowHeight = BoardGeometry::GridRowHeight;
// A text board's Unicode names are images of 10 pixels per column and 16
// per row.
constexpr int TextColumnPixels = 10;
constexpr int TextRowPixels = 16;
// Font 1 widths come in characters of 6 pixels.
constexpr uint SmallFont = 1;
constexpr int SmallFontPixels = 6;
constexpr int LaneDigitBase = 10;

bool isGraphicNameBoard(uint boardType)
{
    return boardType == GraphicBoard || boardType == PixelBoard;
}

// The field height of a name on the graphic boards.
int nameFieldHeight(uint font)
{
    if (font == SmallFont)
        return 8;
    if (font == 2 || font == 5)
        return 12;
    return 24;
}

// A name cut within a word ends in '.', one cut right after a blank in a
// blank.
void markCutName(QString& text, int kept)
{
    if (kept > 1 && text.at(kept - 1) != QLatin1Char(' '))
        text[kept - 1] = QLatin1Char('.');
    if (kept > 2 && text.at(kept - 2) == QLatin1Char(' '))
        text[kept - 1] = QLatin1Char(' ');
}

// The texts of a name field: the name and what goes beside it.
struct NameTexts
{
    QString name;
    QString second;
};

bool countsAsBib(const boost::optional<uint>& bibNumber)
{
    return bibNumber && *bibNumber != 0;
}

// Where and how a name is drawn: x and y within the display row.
struct NamePlace
{
    uint boardType;
    uint font;
    int x;
    int y;
    int row;

    int graphicY() const { return y + GraphicRowHeight * row; }
};

bool isSwimmingMemoryInactive(const RunningRace* race)
{
    if (!race || !race->isSwimming())
        return false;
    const LaneHeats* memory = laneHeatsOf(race);
    return !memory || !memory->isMemoryActive();
}

void clearNameField(FunctionDisplayboard& board, const NamePlace& place, int width, int height, QString* output)
{
    if (isGraphicNameBoard(place.boardType)) {
        board.tab_g_resetrect(int(place.boardType), place.x, place.graphicY(), width, height, NameOperation);
    } else if (place.boardType == TextBoard) {
        const QByteArray blanks(std::max(width, 0), ' ');
        board.tab_printf(place.row * 256 + place.x, "%s", blanks.constData());
    } else if (output) {
        *output = QString(std::max(width, 0), QLatin1Char(' '));
    }
}

// A text of a graphic board, in the board's Unicode font, as an image of
// any script, or in a board font.
void drawGraphicName(FunctionDisplayboard& board, const NamePlace& place, const QString& text, int width)
{
    const int type = int(place.boardType);
    const int x = place.x;
    if (!board.isShowUnicodeText())
        board.tab_g_printf(type, x, place.graphicY(), NameOperation, place.font, "%s", text.toUtf8().constData());
    else if (board.isUnicodeTextDefaultDisplayboardFont())
        board.tab_g_utext(type, x, place.graphicY(), NameOperation, place.font, text);
    else
        board.tab_g_unicode(type, x, place.graphicY(), NameOperation, place.font, text,
                            board.isShowUnicodeTextAccent(), width);
}

// The name, and the second text beside it when there is one, of a text
// board: as Unicode text in the board's own font, as an image of any
// script, or as board text.
void drawTextBoardName(FunctionDisplayboard& board, const NamePlace& place, const QString& name,
                       const boost::optional<QString>& second, int width)
{
    const int position = place.row * 256 + place.x;
    const QByteArray nameText = name.toUtf8();
    const QByteArray secondText = second ? second->toUtf8() : QByteArray();
    if (!board.isShowUnicodeText()) {
        if (second)
            board.tab_printf(position, "%s %s", nameText.constData(), secondText.constData());
        else
            board.tab_printf(position, "%s", nameText.constData());
    } else if (board.isUnicodeTextDefaultDisplayboardFont()) {
        if (second)
            board.tab_printf_unicode(position, "%s %s", nameText.constData(), secondText.constData());
        else
            board.tab_printf_unicode(position, "%s", nameText.constData());
    } else {
        const int x = place.x * TextColumnPixels;
        const int y = TextRowPixels * place.row + place.y;
        board.tab_g_unicode(int(TextBoard), x, y, NameOperation, place.font, name, board.isShowUnicodeTextAccent(),
                            width * TextColumnPixels);
        if (second)
            board.tab_g_utext(int(TextBoard), x + width * TextColumnPixels, y, NameOperation, place.font, *second);
    }
}

// Whether the field already shows the name.
bool isNameCached(FunctionDisplayboard& board, int cacheKey, const QString& name)
{
    QMutexLocker lock(&board.boardMutex());
    return board.lineCacheEntry(cacheKey) == name;
}

void cacheName(FunctionDisplayboard& board, int cacheKey, const QString& name)
{
    QMutexLocker lock(&board.boardMutex());
    board.lineCacheEntry(cacheKey) = name;
}

// The texts of a name field: in group mode the group's name, else the
// forerunner's or the athlete's name with its second text.
NameTexts nameTextsOf(AthletesListModelEx* athletes, GroupsListModelEx* groups, uint nameKind,
                      const boost::optional<uint>& bibNumber, uint run, bool groupMode)
{
    NameTexts texts;
    if (groupMode) {
        if (nameKind != FunctionDisplayboard::ForerunnerNameKind && countsAsBib(bibNumber) && groups)
            texts.name = nameKind == FunctionDisplayboard::GroupNameKind
                             ? groups->getGroupName(run, *bibNumber - 1)
                             : groups->getGroupNameByBibNumber(*bibNumber, run);
    } else if (nameKind == FunctionDisplayboard::ForerunnerNameKind) {
        texts.name = FunctionDisplayboard::tr("Forerunner");
    } else if (nameKind != FunctionDisplayboard::GroupNameKind && countsAsBib(bibNumber) && athletes) {
        athletes->getNameByBibNumber(bibNumber, run, texts.name, texts.second);
    }
    return texts;
}

// The fitted name with its second text, if any, drawn by board kind; other
// boards get the text.
void drawNameField(FunctionDisplayboard& board, const NamePlace& place, int secondX, const QString& fitted,
                   const boost::optional<QString>& second, int width, QString* output)
{
    if (isGraphicNameBoard(place.boardType)) {
        // Beside its second text the name has no place of its own when both
        // start at the same x.
        if (!second || place.x != secondX)
            drawGraphicName(board, place, fitted, width);
        if (second)
            board.tab_g_printf(int(place.boardType), secondX, place.graphicY(), NameOperation, place.font, "%s",
                               second->toUtf8().constData());
    } else if (place.boardType == TextBoard) {
        drawTextBoardName(board, place, fitted, second, width);
    } else if (output) {
        *output = second ? QStringLiteral("%1 %2").arg(fitted, *second) : fitted;
    }
}

} // namespace

int FunctionDisplayboard::fitName(const QString& name, QString& output, int& width, uint boardType, uint font,
                                  bool forerunner)
{
    if (isGraphicNameBoard(boardType)) {
        output = forerunner ? tr("Forerunner") : name;
        const int whole = output.size();
        const int kept = fitTextToWidth(int(boardType), output, width, font, false);
        if (kept < whole)
            markCutName(output, kept);
        return kept;
    }
    const int columns = std::max(width, 0);
    output = name;
    int kept = output.size();
    if (output.size() > columns) {
        output.truncate(columns + 1);
        if (output.at(columns) != QLatin1Char(' '))
            markCutName(output, columns);
        output.truncate(columns);
        kept = columns;
    }
    output = output.leftJustified(columns, QLatin1Char(' '));
    return kept;
}

void FunctionDisplayboard::getAthleteName(uint nameKind, const boost::optional<uint>& bibNumber, uint run,
                                          int cacheKey, uint font, uint boardType, int x, int y, int secondX,
                                          int nameWidth, int secondNameWidth, bool clear, int clearWidth,
                                          uint operation, QString* output, bool groupMode)
{
    const NameTexts texts = nameTextsOf(athletesModel(), groupsModel(), nameKind, bibNumber, run, groupMode);
    const bool graphic = isGraphicNameBoard(boardType);
    const auto publishPicture = [&] {
        // The emulator shows the graphic board's picture once a field is
        // drawn without the bit.
        if (graphic && (operation & KeepPictureBit) == 0)
            tab_g_printf_px(int(boardType), 0, 0, 0, font, "%s", "");
    };
    if (!texts.name.isEmpty() && (graphic || boardType == TextBoard) && isNameCached(*this, cacheKey, texts.name)) {
        publishPicture();
        return;
    }
    if (graphic && font == SmallFont) {
        nameWidth *= SmallFontPixels;
        secondNameWidth *= SmallFontPixels;
    }
    const NamePlace place{boardType, font, x, y, cacheKey / 3};
    if (clear)
        clearNameField(*this, place, clearWidth, nameFieldHeight(font), output);
    const bool noName = texts.name.isEmpty() || nameKind == GroupNameKind || isSwimmingMemoryInactive(race());
    cacheName(*this, cacheKey, noName ? QString() : texts.name);
    if (!noName) {
        const bool withSecond = isNationVisible() && secondNameWidth != 0;
        int width = withSecond ? secondNameWidth : nameWidth;
        QString fitted;
        fitName(texts.name, fitted, width, boardType, font, false);
        drawNameField(*this, place, secondX, fitted, withSecond ? boost::optional<QString>(texts.second) : boost::none,
                      width, output);
    }
    publishPicture();
}

bool FunctionDisplayboard::getAthleteEventFlags(DisplayboardCommand& command)
{
    EventsListModelEx* events = eventsModel();
    if (!countsAsBib(command.bibNumber) || !events)
        return false;
    command.event = events->searchMaxLogicCh(*command.bibNumber, command.run, 0, 0);
    return !command.event.isNull();
}

boost::optional<uint> FunctionDisplayboard::findSwimmingLane(const boost::optional<uint>& bibNumber,
                                                             uint heat) const
{
    const LaneHeats* memory = laneHeatsOf(race());
    if (!memory || !countsAsBib(bibNumber))
        return boost::none;
    const LaneHeats::Heat lanes = memory->heat(heat);
    for (uint lane = 1; lane <= uint(LaneHeats::LaneCount); ++lane) {
        if (lanes[lane - 1].bibNumber == *bibNumber)
            return lane;
    }
    return boost::none;
}

boost::optional<uint> FunctionDisplayboard::findCommandLane(const DisplayboardCommand& command) const
{
    return findSwimmingLane(command.bibNumber, command.run);
}

void FunctionDisplayboard::showHeatWinner(DisplayboardCommand& command, const boost::optional<uint>& address,
                                          boost::optional<qint64>* time)
{
    const SwimmingRules* swimming = swimmingRulesOf(race());
    const LaneHeats* memory = swimming ? swimming->laneHeats() : nullptr;
    if (!memory)
        return;
    const LaneHeats::Heat lanes = memory->heat(command.run);
    for (uint lane = 1; lane <= uint(LaneHeats::LaneCount); ++lane) {
        const LaneHeats::Lane& entry = lanes[lane - 1];
        if (entry.arrival == 0 || entry.arrival % LaneDigitBase != 1)
            continue;
        const int side = swimming->getLaneSide(command.run, lane);
        command.bibNumber = entry.bibNumber;
        command.event = entry.touchEvent[size_t(side)];
        // Graphic boards take the time alone: their time fields are drawn
        // by the caller.
        showAthleteTime(command, time, command.boardType, address, 0, boost::none, nullptr, nullptr, nullptr,
                        nullptr);
        return;
    }
}

} // namespace Kx::Qiv3::UI
