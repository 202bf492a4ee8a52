/*
 * Answers commands for the pages that show two or three ranking rows or a start list, and writes
 * the rank-and-number field. A page method switches on the command code: queries return a text or
 * a list, while render codes draw line by line without publishing and then publish once. The two
 * rank pages settle their first position and texts, and leave the other codes to serveRankPage,
 * which works from a RankPageShape. Layout checks add to width figures that are shared under
 * m_boardMutex.
 */
#include "displayboard/functiondisplayboard.h"

#include "core/entities/displayboard.h"
#include "core/raceparameters.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/pages/pageprotocol.h"
#include "race/runningrace.h"
#include "racedata/startinglistslistmodelex.h"

#include <QMutexLocker>

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

using Command = DisplayboardCommand;

// The graphic operation that draws without publishing the picture.
constexpr uint FamilyDrawOperation = 0x80;
constexpr int FamilyRowHeight = BoardGeometry::GridRowHeight;
constexpr int FamilyModuleWidth = BoardGeometry::GridModuleWidth;
constexpr uint FamilySampleLength = 9;

constexpr int StartListLineHeight = 8;
constexpr uint StartListFont = 1;
constexpr uint StartListNameKind = 8;
constexpr int StartListBibRole = 258;
constexpr uint StartListMaxBib = 999;
constexpr uint StartListLines = 3;

// The rank-and-number field: the largest rank shown with letters and
// without, and the largest bib in the lettered and the plain number.
constexpr uint LetteredMaxRank = 98;
constexpr uint PlainMaxRank = 998;
constexpr uint LetteredMaxBib = 999;
constexpr uint PlainMaxBib = 9999;

// The four codes lead to the same full redraw of a page. A code that is no query, no clear code
// and not one of these gets an empty QVariant.
bool isFamilyRenderCode(uint code)
{
    return code == Command::SHOW_ATHLETE || code == Command::SHOW_TIME || code == Command::REFRESH_RANKING ||
           code == Command::START_RUNNING_TIME;
}

bool isFamilyClearCode(uint code)
{
    return code == Command::CLEAR || code == Command::CLEAR_DUAL_LANES;
}

QString familyModulesText(uint modules)
{
    return QString::number(modules);
}

// A translated format filled printf-style.
QString familyFilled(const QString& format, uint first, uint second)
{
    // The format is known only at run time, so the compiler cannot check it. A translation has to
    // keep the same conversions in the same order as the source text, or the arguments are
    // misread.
    return QString::asprintf(format.toUtf8().constData(), first, second);
}

QString familyFilled(const QString& format, uint first, uint second, uint third)
{
    return QString::asprintf(format.toUtf8().constData(), first, second, third);
}

QString familySample(const QString& format, const QString& sample)
{
    // asprintf takes %s as UTF-8, hence the conversion of the sample. The temporary byte arrays
    // live until the end of the full expression, so the pointers stay valid during the call.
    return QString::asprintf(format.toUtf8().constData(), sample.toUtf8().constData());
}

QString familySample(const QString& format, uint position, const QString& sample)
{
    return QString::asprintf(format.toUtf8().constData(), position, sample.toUtf8().constData());
}

// What the names and samples of a rank page depend on.
struct RankPageTexts
{
    // With the athletes' names: two modules or more.
    bool named;
    bool swimming;
    QString sample;
};

// Reads the race program and the time precision from the board on each call, so names and samples
// follow a changed setting at once.
RankPageTexts rankPageTexts(const FunctionDisplayboard& board, uint modules)
{
    return {modules >= 2, board.raceProgramType() == RaceParameters::SwimmingProgram,
            FunctionDisplayboard::sampleText(FamilySampleLength, board.raceTimePrecision(), false)};
}

} // namespace

quint32 FunctionDisplayboard::lineWidthTotal() const
{
    QMutexLocker lock(&m_boardMutex);
    return m_lineWidthTotal;
}

quint32 FunctionDisplayboard::widestLine() const
{
    QMutexLocker lock(&m_boardMutex);
    return m_widestLine;
}

// Adds to the total but keeps only the maximum of the widest line, both under one lock. Calls with
// (84, 154) and (154, 154) on zeroed figures leave a total of 238 and a widest line of 154.
// Repeating a layout check therefore counts the page again.
void FunctionDisplayboard::addLineWidth(quint32 width, quint32 widest)
{
    QMutexLocker lock(&m_boardMutex);
    m_lineWidthTotal += width;
    m_widestLine = std::max(m_widestLine, widest);
}

// Without insert, n stands as given. With insert, the position chosen for the board at this
// address replaces n. If none is chosen, or auxFlag is set, the start stays generic: the texts
// then say n and n+1, while first still holds n for drawing.
FunctionDisplayboard::RankPageStart FunctionDisplayboard::rankPageStart(const DisplayboardCommand& command,
                                                                        uint address, uint n, bool insert) const
{
    RankPageStart start;
    start.first = n;
    if (!insert)
        return start;
    start.generic = true;
    // The list of available pages asks with the position fixed.
    if (command.auxFlag)
        return start;
    if (const boost::optional<qint64> chosen = chosenBoardPosition(address)) {
        start.first = uint(*chosen);
        start.generic = false;
    }
    return start;
}

// The address doubles as the row in the board model. The result is none when there is no model or
// no board in that row, and otherwise whatever the board's own data holds.
boost::optional<qint64> FunctionDisplayboard::chosenBoardPosition(uint address) const
{
    const DisplayboardsListModelEx* boards = displayboardsModel();
    const auto board = boards ? boards->getFromRowIndex(qint64(address)) : nullptr;
    return board ? board->Data() : boost::none;
}

// Prints an empty text with operation 0. Without the FamilyDrawOperation bit the call publishes
// what earlier calls have drawn, and the empty text adds nothing to it.
void FunctionDisplayboard::publishPage(uint boardType)
{
    tab_g_printf(int(boardType), 0, 0, 0, 0, "%s", "");
}

// Clears the grid row of the address across the given modules and drops the cached lines that
// belong to it. Each address owns three cache indexes, so address 2 has 6, 7 and 8. More than
// three lines would remove entries of the next address.
void FunctionDisplayboard::clearRankPage(uint boardType, uint address, uint modules, uint lines)
{
    tab_g_resetrect(int(boardType), 0, FamilyRowHeight * int(address), FamilyModuleWidth * int(modules),
                    FamilyRowHeight, 0);
    for (uint line = 0; line < lines; ++line)
        lineCacheRemove(3 * int(address) + int(line));
}

// The lines of a rank page (ranking rows, or the lanes of the heat in
// swimming) and the widths it reports: its own, the points column's
// addition, and the widest page at least, plain and with points.
struct FunctionDisplayboard::RankPageShape
{
    using RankLineDrawer = bool (FunctionDisplayboard::*)(uint, uint, uint, uint, const boost::optional<uint>&,
                                                          uint, uint, uint);
    using LaneLineDrawer = bool (FunctionDisplayboard::*)(DisplayboardCommand, uint, uint, uint, bool, uint, uint);
    uint lines;
    RankLineDrawer rankLine;
    LaneLineDrawer laneLine;
    quint32 narrowWidth;
    quint32 wideWidth;
    quint32 pointsWidth;
    quint32 widest;
    quint32 pointsWidest;
    // Whether a width of modules takes the wide width and option 4.
    bool (*isWide)(uint modules);
};

// Handles the codes that the rank pages share. Queries return from the switch before anything is
// drawn; clear and render codes are tested afterwards. The caller passes the first position
// already resolved, so a position chosen by the user needs no further handling here.
QVariant FunctionDisplayboard::serveRankPage(const DisplayboardCommand& command, uint address, uint first,
                                             uint modules, uint highest, bool insert, const RankPageShape& shape)
{
    const bool wide = shape.isWide(modules);
    switch (command.code) {
    case Command::GET_KIND:
        return PageProtocol::staticKind();
    case Command::GET_LINES:
        return familyModulesText(modules);
    case Command::GET_PROGRAMS:
        return wide ? PageProtocol::programTypes({0, 1, 3, 5, 6, 8, 4})
                    : PageProtocol::programTypes({0, 1, 3, 5, 6, 8});
    case Command::CHECK_LAYOUT: {
        // The points column adds its own width and also raises the reported maximum. For the
        // two-line page in its wide form, 54 + 154 gives 208, which equals its pointsWidest. In
        // the narrow form without points it adds 84 but still reports 154 as widest.
        const bool points = isPointsColumn(0);
        addLineWidth((points ? shape.pointsWidth : 0) + (wide ? shape.wideWidth : shape.narrowWidth),
                     points ? shape.pointsWidest : shape.widest);
        return {};
    }
    case Command::GET_DATA_PROMPT:
        return insert ? QVariant(tr("Insert the position")) : QVariant();
    default:
        break;
    }
    if (isFamilyClearCode(command.code)) {
        clearRankPage(command.boardType, address, modules, shape.lines);
        return {};
    }
    if (!isFamilyRenderCode(command.code))
        return {};
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    for (uint line = 0; line < shape.lines; ++line) {
        if (swimming)
            (this->*shape.laneLine)(command, first + line, address, line, modules == 2, FamilyDrawOperation, highest);
        else
            (this->*shape.rankLine)(command.boardType, first + line, address, modules, command.groupIndex, line,
                                    FamilyDrawOperation, highest);
    }
    // The lines were drawn with the operation that does not publish, so the new picture would not
    // appear without this call. Doing it after the loop shows the lines together.
    publishPage(command.boardType);
    return {};
}

// Shows positions p and p + 1. Only the board type, name and samples are answered here; the first
// sample stands for p and the second for p + 1. For p = 3 with two modules outside swimming, the
// untranslated name is "3&4 Num Time Name".
QVariant FunctionDisplayboard::pageTwoRankLines(const DisplayboardCommand& command, uint address, uint n,
                                                uint modules, uint highest, bool insert)
{
    const RankPageStart start = rankPageStart(command, address, n, insert);
    const uint p = start.first;
    const RankPageTexts texts = rankPageTexts(*this, modules);
    switch (command.code) {
    case Command::GET_BOARD_TYPE:
        return command.boardType == Command::ZINTEL_BOARD || command.boardType == Command::QUARN_LED_BOARD
                   ? QStringLiteral("Zintel")
                   : QStringLiteral("Pelora");
    case Command::GET_NAME:
        if (start.generic) {
            if (texts.swimming)
                return texts.named ? tr("n/n+1 Rank Lane Time Name") : tr("n/n+1 Rank Lane Time");
            return texts.named ? tr("n/n+1 Rank Num Time Name") : tr("n/n+1 Rank Num Time");
        }
        if (texts.swimming)
            return familyFilled(texts.named ? tr("%u&%u Lane Time Name") : tr("%u&%u Lane Time"), p, p + 1);
        return familyFilled(texts.named ? tr("%u&%u Num Time Name") : tr("%u&%u Num Time"), p, p + 1);
    case Command::GET_SAMPLE:
        if (start.generic)
            return familySample(texts.named ? tr("nRank 123 %s Name") : tr("nRank 123 %s"), texts.sample);
        return familySample(texts.named ? tr("%u 123 %s Name") : tr("%u 123 %s"), p, texts.sample);
    case Command::GET_SAMPLE_2:
        if (start.generic)
            return familySample(texts.named ? tr("n+1Rank 123 %s Name") : tr("n+1Rank 123 %s"), texts.sample);
        return familySample(texts.named ? tr("%u 123 %s Name") : tr("%u 123 %s"), p + 1, texts.sample);
    default: {
        // The values follow the member order of RankPageShape: narrow 84, wide 154, points 54,
        // widest 154, widest with points 208. Reordering the members would silently change their
        // meaning. The lambda has to stay without captures to convert to the plain function
        // pointer.
        static const RankPageShape shape{2,   &FunctionDisplayboard::showRankPositionMedium,
                                         &FunctionDisplayboard::showSwimmingLaneLinesLarge,
                                         84,  154,
                                         54,  154,
                                         208, [](uint width) { return width > 1; }};
        return serveRankPage(command, address, p, modules, highest, insert, shape);
    }
    }
}

// The three-line counterpart of pageTwoRankLines. Name and first sample share one text, which
// lists the three positions, so p = 3 gives "3&4&5" at its start.
QVariant FunctionDisplayboard::pageThreeRankLines(const DisplayboardCommand& command, uint address, uint n,
                                                  uint modules, uint highest, bool insert)
{
    const RankPageStart start = rankPageStart(command, address, n, insert);
    const uint p = start.first;
    const RankPageTexts texts = rankPageTexts(*this, modules);
    switch (command.code) {
    case Command::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case Command::GET_NAME:
    case Command::GET_SAMPLE:
        if (start.generic) {
            if (texts.swimming)
                return texts.named ? tr("n/n+1/n+2 Rank Lane Time Name") : tr("n/n+1/n+2 Rank Lane Time");
            return texts.named ? tr("n/n+1/n+2 Rank Num Time Name") : tr("n/n+1/n+2 Rank Num Time");
        }
        if (texts.swimming)
            return familyFilled(texts.named ? tr("%u&%u&%u Lane Time Name") : tr("%u&%u&%u Lane Time"), p, p + 1,
                                p + 2);
        return familyFilled(texts.named ? tr("%u&%u&%u Num Time Name") : tr("%u&%u&%u Num Time"), p, p + 1,
                            p + 2);
    case Command::GET_SAMPLE_2:
        // The second sample shows the first line's layout, untranslated
        // without names.
        if (start.generic)
            return familySample(texts.named ? tr("n 123 %s Name") : QStringLiteral("n 123 %s"), texts.sample);
        return familySample(texts.named ? tr("%u 123 %s Name") : QStringLiteral("%u 123 %s"), 1, texts.sample);
    default: {
        // At most three lines fit the three cache indexes that clearRankPage counts for an
        // address. Wide means exactly two modules here, whereas the two-line page takes two or
        // more.
        static const RankPageShape shape{3,   &FunctionDisplayboard::showRankPosition,
                                         &FunctionDisplayboard::showSwimmingLaneLines,
                                         126, 231,
                                         81,  231,
                                         312, [](uint width) { return width == 2; }};
        return serveRankPage(command, address, p, modules, highest, insert, shape);
    }
    }
}

// Here n is a row of the start list counted from zero, while the texts count from one: n = 3 gives
// "4&5&6 Start list" and draws rows 3, 4 and 5. The page is one module wide and reports the same
// width with or without a points column.
QVariant FunctionDisplayboard::pagePeloraStartList(const DisplayboardCommand& command, uint address, uint n)
{
    switch (command.code) {
    case Command::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case Command::GET_LINES:
        return familyModulesText(1);
    case Command::GET_NAME:
        return familyFilled(tr("%u&%u&%u Start list"), n + 1, n + 2, n + 3);
    case Command::GET_SAMPLE:
        return tr("Start list");
    case Command::GET_KIND:
        return PageProtocol::staticKind();
    case Command::GET_SAMPLE_2:
        return familyFilled(tr("%u&%u&%u Num Name"), n + 1, n + 2, n + 3);
    case Command::GET_PROGRAMS:
        return PageProtocol::programTypes({0, 1, 3, 5, 6, 4, 8});
    case Command::CHECK_LAYOUT:
        addLineWidth(153, 153);
        return {};
    default:
        break;
    }
    const int type = int(command.boardType);
    if (isFamilyClearCode(command.code)) {
        clearRankPage(command.boardType, address, 1, StartListLines);
        return {};
    }
    if (!isFamilyRenderCode(command.code))
        return {};
    const RunningRace* running = race();
    // With no race or no next start list, rows stays 0. Each line is then blanked and the page
    // still published, so an old list does not remain on the board.
    StartingListsListModelEx* list = running ? running->nextStartingListModel() : nullptr;
    const int rows = list ? list->rowCount() : 0;
    for (uint line = 0; line < StartListLines; ++line) {
        const int y = FamilyRowHeight * int(address) + StartListLineHeight * int(line);
        const int row = int(n + line);
        // A row past the end of the list is blanked. The loop goes on instead of stopping, because
        // the lines below may also hold names from an earlier list.
        if (row >= rows) {
            tab_g_resetrect(type, 0, y, FamilyModuleWidth, StartListLineHeight, 0);
            continue;
        }
        const uint bib = list->data(list->index(row, 0), StartListBibRole).toUInt();
        // The field holds three characters, so a bib above 999 is overwritten with blanks. The
        // name below is still requested with the full number.
        if (bib <= StartListMaxBib)
            tab_g_printf(type, 0, y, FamilyDrawOperation, StartListFont, "%3u", bib);
        else
            tab_g_printf(type, 0, y, FamilyDrawOperation, StartListFont, "%s", "   ");
        // The index 3 * address + line is the one that clearRankPage removes from the line cache,
        // so both formulas have to change together.
        getAthleteName(StartListNameKind, bib, command.run, 3 * int(address) + int(line), StartListFont,
                       command.boardType, 22, StartListLineHeight * int(line), 0, 13, 0, true, 68,
                       FamilyDrawOperation, nullptr, false);
    }
    publishPage(command.boardType);
    return {};
}

// Settles the number to show and the rank, then picks one text by their ranges. A rank other than
// 0 is used as given; with rank 0 it is looked up only if lookUp is set and there is a bib. Values
// that are absent or too large for their field become dashes or blanks.
void FunctionDisplayboard::pageRankAndNumber(const boost::optional<uint>& bibNumber, uint logicalChannel, uint run,
                                             const boost::optional<uint>& group, uint address, uint position,
                                             uint rank, bool lettered, bool lookUp)
{
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    const QString number = swimming ? tr("L", "Lane") : tr("N", "Number");
    // In swimming the lane takes the place of the bib, and the range tests below apply to it. The
    // ranking lookup still uses the bib.
    const boost::optional<uint> shown = swimming ? findSwimmingLane(bibNumber, run) : bibNumber;

    uint r = rank;
    bool isRank = rank != 0;
    bool isLap = false;
    if (rank == 0 && lookUp && bibNumber) {
        boost::optional<bool> lapFlag;
        RankingPtr found;
        r = getRankPosition(bibNumber, logicalChannel, run, group, boost::none, &lapFlag, found, nullptr, nullptr,
                            nullptr);
        // An unset flag counts as a rank, not a lap. If the lookup then returns 0, the range tests
        // below leave the rank out.
        isLap = lapFlag && *lapFlag;
        isRank = !isLap;
    }

    // The address goes above the low byte and the position into it: address 2 and position 5 give
    // 517. A position of 256 or more would run into the next address.
    const int textPosition = int(address) * 256 + int(position);
    // The finished text is passed as an argument to "%s", so a percent sign in it is not taken for
    // a conversion.
    const auto write = [&](const QString& text) { tab_printf(textPosition, "%s", text.toUtf8().constData()); };
    const auto print = [&](const QString& format, auto... arguments) {
        write(QString::asprintf(format.toUtf8().constData(), arguments...));
    };
    const QString rankLetter = tr("R", "Rank");
    const bool shortBib = shown && *shown <= LetteredMaxBib;
    if (lettered) {
        // Rank 7 and bib 42 give "R 7 N 42" with the untranslated letters. The letters become part
        // of the format string, so a translation of them must not contain a percent sign.
        if (isRank && r >= 1 && r <= LetteredMaxRank) {
            if (shortBib)
                print(rankLetter + QLatin1String("%2.1u ") + number + QLatin1String("%3.1u"), r, *shown);
            else
                print(rankLetter + QLatin1String("%2.1u ") + number + QLatin1String("--- "), r);
        } else if (isLap && r >= 1 && r <= LetteredMaxRank) {
            // For a lap, r only decides whether this branch is taken; the figure printed is
            // logicalChannel. Channel 2 and bib 42 give "L 2 N 42".
            const QString lapLetter = tr("L", "Lap");
            if (shortBib)
                print(lapLetter + QLatin1String("%2.1u ") + number + QLatin1String("%3.1u"), logicalChannel, *shown);
            else
                print(lapLetter + QLatin1String("%2.1u ") + number + QLatin1String("--- "), logicalChannel);
        } else if (shortBib) {
            print(rankLetter + QLatin1String("   ") + number + QLatin1String("%3.1u"), *shown);
        } else {
            write(swimming ? tr("R-- L--- ", "Rank & Lane") : tr("R-- N--- ", "Rank & Number"));
        }
        return;
    }
    const bool plainBib = shown && *shown <= PlainMaxBib;
    // The plain texts are nine characters long in each case, so a new one fully covers the one
    // before. Rank 7 and bib 42 give "7     42 ", with the rank aligned left and the bib right. A
    // lap has no form of its own here and leaves the rank blank.
    if (isRank && r >= 1 && r <= PlainMaxRank) {
        if (plainBib)
            print(QStringLiteral("%-3.1u %4.1u "), r, *shown);
        else
            print(QStringLiteral("%-3.1u ---- "), r);
    } else if (plainBib) {
        print(QStringLiteral("    %4.1u "), *shown);
    } else {
        write(QStringLiteral("    ---- "));
    }
}

} // namespace Kx::Qiv3::UI
