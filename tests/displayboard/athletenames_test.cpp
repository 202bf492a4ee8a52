// The athlete operations of the boards on races held in a real race file:
// the rank position (or lap) a page shows and the ranking rows it reads,
// by program and by what the real-time ranking ranks; the name fields as a
// board reads them off the socket, drawn once until their row is redrawn;
// the fitting of names; the swimming lanes and the heat winner.
#include "../race/racefilefixture.h"
#include "boardclient.h"
#include "testsupport.h"

#include "biz/rankingsbiz.h"
#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <string>
#include <vector>

namespace athletenames_test {

using namespace Kx::Qiv3;
using RankingPtr = UI::FunctionDisplayboard::RankingPtr;
using Rankings = UI::RankingsListModelEx;
using RaceFileTest = Test::RaceFileTest;
using Test::BoardClient;
using Test::pumpUntil;
using Test::splitFrames;
constexpr int WaitMs = Test::WaitMs;

constexpr uint Stop = Qiv3Enum::QSTOP;
constexpr uint AboveLaps = Qiv3Enum::QMAX_LAP_NUMBER + 1;
// The bib of a row the call must leave alone or empty.
constexpr qlonglong StaleBib = 999;
constexpr qlonglong Empty = 0;

// A row of the real-time ranking, in the order the model shows them.
struct ShownRow
{
    qlonglong bib;
    uint channel;
    qint64 group;
    int rank;
};

// Every case ranks these: a lap ranking on channel 3 around the finish
// ranking, groups 1 and 2 mixed.
const std::vector<ShownRow> ShownRows{
    {31, 3, 2, 1}, {11, Stop, 2, 1}, {12, Stop, 1, 2}, {13, Stop, 2, 3}, {32, 3, 1, 2},
};

// The ranking filter and race settings of a case.
struct Ranking
{
    bool computed = true;
    uint run = 1;
    uint channel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    bool groupDisplay = false;
    int maxLogicalChannel = 0;
};

// Which outputs a call passes: row1, row2, row3.
struct Outputs
{
    bool row1 = true;
    bool row2 = true;
    bool row3 = true;
};

struct RankCase
{
    const char* name;
    const char* configuration;
    Ranking ranking;
    // The call.
    uint bib;
    uint channel;
    uint run;
    boost::optional<uint> group;
    boost::optional<uint> position;
    Outputs outputs;
    // The answer and the bibs of the outputs afterwards (Empty: reset,
    // StaleBib: left as it was).
    uint result;
    boost::optional<bool> lapFlag;
    qlonglong row1;
    qlonglong row2;
    qlonglong row3;
    qlonglong buffer = StaleBib;
};

RankingPtr shownRow(const QVariant& set, qlonglong bib, uint channel, const boost::optional<qint64>& group, int rank)
{
    auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    row->setidRankingSet(set);
    row->setBibNumber(bib);
    row->setRun(1);
    row->setLogicalChannel(channel);
    row->setRankingGroup(group);
    row->setProperty("Rank", rank);
    return row;
}

qlonglong bibOf(const RankingPtr& row)
{
    return row ? row->BibNumber() : Empty;
}

// A race of a configuration in the race file, with its real-time ranking
// and a board that reaches the race's models.
class AthleteBoardTest : public RaceFileTest
{
protected:
    void TearDown() override
    {
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
        RaceFileTest::TearDown();
    }

    void openFixture(const char* configuration)
    {
        board.reset();
        if (race)
            close(race);
        stored = storeRace(QString::fromLatin1(configuration));
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        race->setRealTimeRankingModel(std::make_unique<Rankings>(race.data(), race->idRace(), true, true));
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        emit race->modelsReset();
    }

    void rank(const Ranking& ranking, const std::vector<ShownRow>& rows)
    {
        Rankings& model = *race->realTimeRankingModel();
        model.setRankRun(ranking.run);
        model.setRankLogicalChannel(ranking.channel);
        model.setMaxLogicalChannel(ranking.maxLogicalChannel);
        race->setDisplayMode(ranking.groupDisplay ? Qiv3Enum::SHOW_GROUP : Qiv3Enum::SHOW_MANCHE);
        Entities::EntityList<Entities::Ranking> list;
        for (const ShownRow& shown : rows)
            list.append(shownRow(race->idRace(), shown.bib, shown.channel, shown.group, shown.rank));
        model.updateList(list);
        model.setRankingUpdated(ranking.computed);
    }

    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<UI::RunningRace> race;
    std::unique_ptr<UI::RunningDisplayboard> board;
};

using RankPositionTest = AthleteBoardTest;

TEST_F(RankPositionTest, AnswersByProgramAndRankingConditions)
{
    Ranking notComputed;
    notComputed.computed = false;
    Ranking otherRun;
    otherRun.run = 2;
    Ranking anyRun;
    anyRun.run = 0;
    Ranking lapChannel;
    lapChannel.channel = 3;
    Ranking lapChannelGroupDisplay = lapChannel;
    lapChannelGroupDisplay.groupDisplay = true;
    Ranking furthestFinish;
    furthestFinish.groupDisplay = true;
    furthestFinish.maxLogicalChannel = int(Stop);
    Ranking furthestLap;
    furthestLap.groupDisplay = true;
    furthestLap.maxLogicalChannel = 3;
    Ranking otherRunAndLap = lapChannel;
    otherRunAndLap.run = 2;
    Outputs onlyRow2{false, true, false};
    Outputs noRow3{true, true, false};

    const std::vector<RankCase> cases{
        // The simple stopwatch answers from the channel and the position.
        {"stopwatch finish with position", "SS_BA", {}, 12, Stop, 1, {}, 4u, {}, 4, false, Empty, Empty, Empty},
        {"stopwatch finish without position", "SS_BA", {}, 12, Stop, 1, {}, {}, {}, 1, false, Empty, Empty, Empty},
        {"stopwatch lap 3", "SS_BA", {}, 12, 3, 1, {}, 4u, {}, 3, true, Empty, Empty, Empty},
        {"stopwatch channel 0", "SS_BA", {}, 12, 0, 1, {}, 4u, {}, 0, {}, Empty, Empty, Empty},
        {"stopwatch above the laps", "SS_BA", {}, 12, AboveLaps, 1, {}, 4u, {}, 0, {}, Empty, Empty, Empty},
        // Single start: the ranking's own row, first, previous and next.
        {"single start finish ranked", "SI_AS", {}, 12, Stop, 1, {}, {}, {}, 2, false, 11, 11, 13, 12},
        {"single start lap ranked", "SI_AS", {}, 32, 3, 1, {}, {}, {}, 2, false, 31, 31, Empty, 32},
        {"single start finish not computed", "SI_AS", notComputed, 12, Stop, 1, {}, {}, {}, 0, {}, Empty, Empty,
         Empty},
        {"single start lap not computed", "SI_AS", notComputed, 32, 3, 1, {}, {}, {}, 3, true, Empty, Empty, Empty},
        {"single start ranking of another run", "SI_AS", otherRun, 12, Stop, 1, {}, {}, {}, 0, {}, Empty, Empty,
         Empty},
        {"single start ranking of every run", "SI_AS", anyRun, 12, Stop, 1, {}, {}, {}, 2, false, 11, 11, 13, 12},
        {"single start ranking of another channel", "SI_AS", lapChannel, 12, Stop, 1, {}, {}, {}, 0, {}, Empty,
         Empty, Empty},
        {"single start ranking of the lap asked", "SI_AS", lapChannel, 32, 3, 1, {}, {}, {}, 2, false, 31, 31, Empty,
         32},
        {"single start showing groups ranks any channel", "SI_AS", lapChannelGroupDisplay, 12, Stop, 1, {}, {}, {},
         2, false, 11, 11, 13, 12},
        // Show jumping: a barrage run is ranked with its first run.
        {"show jumping barrage of the ranked run", "SJ_SJ", {}, 12, Stop, 100, {}, {}, {}, 2, false, 11, 11, 13, 12},
        {"show jumping barrage of another run", "SJ_SJ", otherRun, 12, Stop, 100, {}, {}, {}, 0, {}, Empty,
         Empty, Empty},
        // Swimming always asks the ranking.
        {"swimming ranks another run and channel", "SW_MA", otherRunAndLap, 12, Stop, 1, {}, {}, {}, 2, false, 11, 11,
         13, 12},
        // A channel that is no passage looks up the first row.
        {"row lookup", "SI_AS", {}, 0, 0, 1, {}, {}, {}, 0, {}, 31, Empty, 31},
        {"row lookup above the laps", "SI_AS", {}, 0, AboveLaps, 1, {}, {}, {}, 0, {}, 31, Empty, 31},
        {"row lookup of a group", "SI_AS", {}, 0, 0, 1, 1u, {}, {}, 0, {}, 12, Empty, 12},
        {"row lookup without row 3", "SI_AS", {}, 0, 0, 1, 1u, {}, noRow3, 0, {}, 12, Empty, StaleBib},
        {"row lookup with groups on the furthest channel", "SI_AS", furthestFinish, 0, 0, 1, {}, {}, {}, 0, {}, 11,
         Empty, 11},
        {"row lookup of a group on the furthest channel", "GS_MA", furthestLap, 0, 0, 1, 1u, {}, {}, 0, {}, 32,
         Empty, 32},
        {"row lookup with groups outside single start", "SJ_SJ", furthestFinish, 0, 0, 1, {}, {}, {}, 0, {}, 31,
         Empty, 31},
        {"row lookup of a ranking not computed", "SI_AS", notComputed, 0, 0, 1, {}, {}, {}, 0, {}, StaleBib, Empty,
         StaleBib},
        {"row lookup of a group that has no row", "SI_AS", {}, 0, 0, 1, 7u, {}, {}, 0, {}, StaleBib, Empty,
         StaleBib},
        {"row lookup without rows 1 and 3", "SI_AS", {}, 0, 0, 1, {}, {}, onlyRow2, 0, {}, StaleBib, Empty,
         StaleBib},
        {"stopwatch row lookup", "SS_BA", {}, 0, 0, 1, {}, {}, {}, 0, {}, Empty, Empty, Empty},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration);
        rank(c.ranking, ShownRows);
        const RankingPtr stale = shownRow(race->idRace(), StaleBib, Stop, boost::none, 9);
        RankingPtr buffer = stale;
        RankingPtr row1 = stale;
        RankingPtr row2 = stale;
        RankingPtr row3 = stale;
        boost::optional<bool> lapFlag = true;
        const uint result =
            board->getRankPosition(c.bib, c.channel, c.run, c.group, c.position, &lapFlag, buffer,
                                   c.outputs.row1 ? &row1 : nullptr, c.outputs.row2 ? &row2 : nullptr,
                                   c.outputs.row3 ? &row3 : nullptr);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(lapFlag, c.lapFlag);
        EXPECT_EQ(bibOf(row1), c.row1);
        EXPECT_EQ(bibOf(row2), c.row2);
        EXPECT_EQ(bibOf(row3), c.row3);
        if (c.buffer != StaleBib) {
            EXPECT_EQ(bibOf(buffer), c.buffer);
        }
    }
}

// The first finish of a race is ranked in the set before the shown rows
// are reloaded: the boards show its rank at once.
TEST_F(RankPositionTest, RanksAFinishStoredBeforeTheRowsAreShown)
{
    openFixture("SI_AS");
    rank(Ranking(), {});
    Rankings& model = *race->realTimeRankingModel();
    Biz::RankingsBiz().add(shownRow(race->idRace(), 12, Stop, boost::none, 1));
    ASSERT_TRUE(model.isEmpty());
    RankingPtr buffer;
    boost::optional<bool> lapFlag;
    EXPECT_EQ(board->getRankPosition(12u, Stop, 1, boost::none, boost::none, &lapFlag, buffer, nullptr, nullptr,
                                     nullptr),
              1u);
    EXPECT_EQ(bibOf(buffer), 12);
}

// --- Name fields ---

using Frames = std::vector<std::string>;
constexpr int MarkPosition = 15 * 256;
constexpr uint AthleteKind = 1;
constexpr uint Bib = 7;
const QByteArray Mark("mark");

std::string described(const QByteArray& frame)
{
    return frame.toHex(' ').toStdString();
}

std::string textFrame(int position, const QByteArray& text)
{
    QByteArray frame = UI::BoardFrames::textHeader(position, UI::BoardFrames::TextKind) + text;
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

std::string drawFrame(int x, int y, uint operation, uint font, const QString& text)
{
    QByteArray frame = UI::BoardFrames::drawText(x, y, operation, font, text, false);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

std::string clearFrame(int x, int y, int width, int height, uint operation)
{
    QByteArray frame = UI::BoardFrames::clearRectangle(x, y, width, height, operation);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// Where a case draws its name field; the field of a text board takes 18
// columns (14 beside the nation), that of a graphic board 14 characters of
// font 1 (10 beside the nation) after x, cleared over 85 pixels.
struct Field
{
    uint boardType;
    int cacheKey;
    int x;
    int y;
    uint operation;
    uint font = 1;
    int secondX = 165;
};

const Field TextField{0, 6, 0, 0, 0};
const Field GraphicField{1, 3, 95, 8, 0x80};

// The race of AthleteBoardTest with athletes and a group, its board read by
// a client on the loopback.
class NameFieldTest : public AthleteBoardTest
{
protected:
    void openNames(const char* configuration = "SI_AS")
    {
        openFixture(configuration);
        storeAthlete(Bib, "Rossi", "mario", "ITA");
        storeAthlete(8, "Bianchi", "Anna", "SUI");
        const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
        exec(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex, GroupName) "
                            "VALUES (?, ?, 1, 0, 'Juniors')"),
             {group, race->idRace()});
        exec(QStringLiteral("INSERT INTO GroupBibs (idGroupBib, idGroup, BibFrom, BibTo) VALUES (?, ?, 1, 10)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), group});
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        race->setGroupsModel(std::make_unique<UI::GroupsListModelEx>(race.data()));
        race->groupsModel()->refresh();
        emit race->modelsReset();
        client = std::make_unique<BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    void storeAthlete(uint bib, const char* surname, const char* name, const char* nation)
    {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, surname, name, nation});
    }

    // The bytes the boards received from the call, up to a mark sent after
    // it.
    QByteArray streamOf(const std::function<void()>& call)
    {
        const int before = client->received().size();
        call();
        board->tab_printf(MarkPosition, "%s", Mark.constData());
        QByteArray mark = UI::BoardFrames::textHeader(MarkPosition, UI::BoardFrames::TextKind) + Mark;
        UI::BoardFrames::closeFrame(mark);
        pumpUntil([&] { return client->readAtLeast(0, 0).mid(before).endsWith(mark); }, WaitMs);
        QByteArray stream = client->received().mid(before);
        EXPECT_TRUE(stream.endsWith(mark));
        stream.chop(mark.size());
        return stream;
    }

    Frames framesOf(const std::function<void()>& call)
    {
        bool intact = false;
        Frames frames;
        for (const QByteArray& frame : splitFrames(streamOf(call), &intact))
            frames.push_back(described(frame));
        EXPECT_TRUE(intact);
        return frames;
    }

    std::function<void()> nameCall(const Field& field, uint kind, const boost::optional<uint>& bib,
                                   bool groupMode = false, QString* output = nullptr)
    {
        const bool text = field.boardType == 0;
        return [=] {
            board->getAthleteName(kind, bib, 1, field.cacheKey, field.font, field.boardType, field.x, field.y,
                                  field.secondX, text ? 18 : 14, text ? 14 : 10, true, text ? 18 : 85,
                                  field.operation, output, groupMode);
        };
    }

    Frames drawName(const Field& field, uint kind, const boost::optional<uint>& bib, bool groupMode = false,
                    QString* output = nullptr)
    {
        return framesOf(nameCall(field, kind, bib, groupMode, output));
    }

    // The field cleared: 18 blanks, or the rectangle of a font 1 line.
    static std::string cleared(const Field& field)
    {
        if (field.boardType == 0)
            return textFrame(field.cacheKey / 3 * 256 + field.x, QByteArray(18, ' '));
        return clearFrame(field.x, field.cacheKey / 3 * 24 + field.y, 85, 8, 0x80);
    }

    static std::string drawn(const Field& field, const QString& text, int x)
    {
        if (field.boardType == 0)
            return textFrame(field.cacheKey / 3 * 256 + field.x, text.toLatin1());
        return drawFrame(x, field.cacheKey / 3 * 24 + field.y, 0x80, field.font, text);
    }

    std::unique_ptr<BoardClient> client;
};

// The field of a graphic board whose operation publishes the picture.
const Field PublishingField{1, 3, 95, 8, 0};
const std::string Published = drawFrame(0, 0, 0, 1, QString());

struct CacheCase
{
    const char* name;
    Field field;
    Frames first;
    Frames again;
};

TEST_F(NameFieldTest, DrawsANameOnceUntilItsRowIsInvalidated)
{
    const std::vector<CacheCase> cases{
        {"text board", TextField,
         {cleared(TextField), drawn(TextField, QStringLiteral("ROSSI Mario       "), 0)},
         {}},
        {"graphic board", GraphicField,
         {cleared(GraphicField), drawn(GraphicField, QStringLiteral("ROSSI Mario"), 95)},
         {}},
        {"graphic board publishing its picture", PublishingField,
         {cleared(PublishingField), drawn(PublishingField, QStringLiteral("ROSSI Mario"), 95), Published},
         {Published}},
    };
    openNames();
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint row = uint(c.field.cacheKey / 3);
        board->invalidateLines(row, true, true, true);
        EXPECT_EQ(drawName(c.field, AthleteKind, Bib), c.first);
        EXPECT_EQ(drawName(c.field, AthleteKind, Bib), c.again);
        // Another slot of the row stays cached.
        board->invalidateLines(row, false, true, true);
        EXPECT_EQ(drawName(c.field, AthleteKind, Bib), c.again);
        board->invalidateLines(row, true, false, false);
        EXPECT_EQ(drawName(c.field, AthleteKind, Bib), c.first);
    }
}

TEST_F(NameFieldTest, ClearsTheFieldAndForgetsItWithoutAName)
{
    openNames();
    for (const Field& field : {TextField, GraphicField}) {
        SCOPED_TRACE(field.boardType);
        drawName(field, AthleteKind, Bib);
        // Bib 0 names nobody: the field is blanked and drawn anew after.
        EXPECT_EQ(drawName(field, AthleteKind, 0u), Frames{cleared(field)});
        EXPECT_EQ(board->lineCacheEntry(field.cacheKey), QString());
        EXPECT_EQ(drawName(field, AthleteKind, Bib).size(), 2u);
        EXPECT_EQ(drawName(field, AthleteKind, boost::none), Frames{cleared(field)});
        // A group given by its number is looked up but never drawn nor kept.
        EXPECT_EQ(drawName(field, UI::FunctionDisplayboard::GroupNameKind, 1u, true), Frames{cleared(field)});
        EXPECT_EQ(drawName(field, UI::FunctionDisplayboard::GroupNameKind, 1u, true), Frames{cleared(field)});
        EXPECT_EQ(board->lineCacheEntry(field.cacheKey), QString());
    }
}

TEST_F(NameFieldTest, NamesTheGroupTheForerunnerOrTheNation)
{
    openNames();
    // In group mode an athlete's field shows the group of the bib.
    EXPECT_EQ(drawName(TextField, AthleteKind, Bib, true),
              (Frames{cleared(TextField), drawn(TextField, QStringLiteral("Juniors           "), 0)}));
    EXPECT_EQ(drawName(GraphicField, UI::FunctionDisplayboard::ForerunnerNameKind, boost::none),
              (Frames{cleared(GraphicField), drawn(GraphicField, QStringLiteral("Forerunner"), 95)}));
    // Group mode has no forerunner.
    EXPECT_EQ(drawName(GraphicField, UI::FunctionDisplayboard::ForerunnerNameKind, Bib, true),
              Frames{cleared(GraphicField)});
    board->setIsNationVisible(true);
    board->invalidateLines(2, true, true, true);
    board->invalidateLines(1, true, true, true);
    EXPECT_EQ(drawName(TextField, AthleteKind, Bib),
              (Frames{cleared(TextField), drawn(TextField, QStringLiteral("ROSSI Mario    ITA"), 0)}));
    // The name is cut to ten characters of 6 pixels before the nation.
    EXPECT_EQ(drawName(GraphicField, AthleteKind, Bib),
              (Frames{cleared(GraphicField), drawn(GraphicField, QStringLiteral("ROSSI Mar."), 95),
                      drawn(GraphicField, QStringLiteral("ITA"), 165)}));
    // Where the nation takes the name's place only the nation is drawn.
    Field sharedPlace = GraphicField;
    sharedPlace.secondX = sharedPlace.x;
    board->invalidateLines(1, true, true, true);
    EXPECT_EQ(drawName(sharedPlace, AthleteKind, Bib),
              (Frames{cleared(sharedPlace), drawn(sharedPlace, QStringLiteral("ITA"), 95)}));
}

TEST_F(NameFieldTest, DrawsUnicodeNamesInTheBoardsOwnFont)
{
    openNames();
    board->setIsShowUnicodeText(true);
    board->setIsUnicodeTextDefaultDisplayboardFont(true);
    // Unicode lines hold bytes that read as frame ends: the stream is
    // compared whole.
    EXPECT_EQ(described(streamOf(nameCall(TextField, AthleteKind, Bib))),
              cleared(TextField) + ' '
                  + described(UI::BoardFrames::unicodeLine(512, QStringLiteral("ROSSI Mario       "))));
    QByteArray unicodeName = UI::BoardFrames::drawText(95, 32, 0x80, 1, QStringLiteral("ROSSI Mario"), true);
    UI::BoardFrames::closeFrame(unicodeName);
    EXPECT_EQ(drawName(GraphicField, AthleteKind, Bib), (Frames{cleared(GraphicField), described(unicodeName)}));
}

TEST_F(NameFieldTest, HandsOtherBoardsTheirText)
{
    openNames();
    const Field algeField{4, 0, 0, 0, 0};
    // The field takes 14 characters, 10 beside the nation; its blank 85.
    QString output;
    EXPECT_EQ(drawName(algeField, AthleteKind, 8u, false, &output), Frames{});
    EXPECT_EQ(output, QStringLiteral("BIANCHI Anna  "));
    board->setIsNationVisible(true);
    EXPECT_EQ(drawName(algeField, AthleteKind, 8u, false, &output), Frames{});
    EXPECT_EQ(output, QStringLiteral("BIANCHI A. SUI"));
    EXPECT_EQ(drawName(algeField, AthleteKind, 0u, false, &output), Frames{});
    EXPECT_EQ(output, QString(85, QLatin1Char(' ')));
}

TEST_F(NameFieldTest, ShowsNoSwimmerWhileTheMemoryIsInactive)
{
    openNames("SW_MA");
    EXPECT_EQ(drawName(TextField, AthleteKind, Bib), Frames{cleared(TextField)});
    auto* program = UI::programOf<UI::PrgSwimming>(race);
    ASSERT_NE(program, nullptr);
    program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
    EXPECT_EQ(drawName(TextField, AthleteKind, Bib), Frames{cleared(TextField)});
    program->swimmingThread()->setMemoryActive(true);
    EXPECT_EQ(drawName(TextField, AthleteKind, Bib),
              (Frames{cleared(TextField), drawn(TextField, QStringLiteral("ROSSI Mario       "), 0)}));
}

// --- Fitting ---

struct FitCase
{
    uint boardType;
    uint font;
    int width;
    const char* name;
    bool forerunner;
    const char* fitted;
    int kept;
    int widthAfter;
};

using FitNameTest = AthleteBoardTest;

TEST_F(FitNameTest, FitsNamesToTheirField)
{
    const std::vector<FitCase> cases{
        // Text boards count characters and pad to the width.
        {0, 0, 18, "ROSSI Mario", false, "ROSSI Mario       ", 11, 18},
        {0, 0, 11, "ROSSI Mario", false, "ROSSI Mario", 11, 11},
        {0, 0, 8, "ROSSI Mario", false, "ROSSI M.", 8, 8},
        // Cut right after a blank: a blank instead of '.'.
        {0, 0, 7, "ROSSI Mario", false, "ROSSI  ", 7, 7},
        // Cut at a blank: the word stays whole.
        {0, 0, 5, "ROSSI Mario", false, "ROSSI", 5, 5},
        {0, 0, 2, "ROSSI Mario", false, "R.", 2, 2},
        {0, 0, 1, "ROSSI Mario", false, "R", 1, 1},
        {0, 0, 0, "ROSSI Mario", false, "", 0, 0},
        {12, 0, 6, "Li Na", false, "Li Na ", 5, 6},
        // Graphic boards count pixels (font 1: 6 each on type 1, 7 on type
        // 13 after the width's conversion) and do not pad.
        {1, 1, 90, "ROSSI Mario", false, "ROSSI Mario", 11, 90},
        {1, 1, 48, "ROSSI Mario", false, "ROSSI M.", 8, 48},
        {1, 1, 42, "ROSSI Mario", false, "ROSSI  ", 7, 42},
        {13, 1, 45, "ROSSI Mario", false, "ROSSI Ma.", 9, 64},
        // The forerunner's name is the word itself.
        {1, 1, 30, "ROSSI Mario", true, "Fore.", 5, 30},
        {1, 1, 90, "", true, "Forerunner", 10, 90},
    };
    openFixture("SI_AS");
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boardType << " " << c.width << " " << c.name);
        QString fitted;
        int width = c.width;
        EXPECT_EQ(board->fitName(QString::fromLatin1(c.name), fitted, width, c.boardType, c.font, c.forerunner),
                  c.kept);
        EXPECT_EQ(fitted, QString::fromLatin1(c.fitted));
        EXPECT_EQ(width, c.widthAfter);
    }
}

// --- Events and swimming lanes ---

using AthleteEventTest = AthleteBoardTest;

TEST_F(AthleteEventTest, TakesTheEventOfTheFurthestChannel)
{
    openFixture("SI_AS");
    race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
    const struct
    {
        uint channel;
        qint64 flag;
    } passages[]{{Qiv3Enum::QSTART, EventFlags::START_BIT_FLAG},
                 {2, EventFlags::LAP_BIT_FLAG},
                 {Stop, EventFlags::STOP_BIT_FLAG},
                 {1, EventFlags::LAP_BIT_FLAG}};
    qint64 ticks = 36000LL * 50000;
    for (const auto& passage : passages) {
        auto event = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setBibNumber(Bib);
        event->setRun(1);
        event->setLogicalChannel(passage.channel);
        event->setPhysicalChannel(1);
        event->setTicks(ticks += 50000);
        event->setFlag(passage.flag);
        event->setidRace(stored);
        ASSERT_TRUE(race->eventsModel()->add(event));
    }
    emit race->modelsReset();
    UI::DisplayboardCommand command;
    command.run = 1;
    EXPECT_FALSE(board->getAthleteEventFlags(command));
    command.bibNumber = 0;
    EXPECT_FALSE(board->getAthleteEventFlags(command));
    command.bibNumber = 8;
    EXPECT_FALSE(board->getAthleteEventFlags(command));
    EXPECT_TRUE(command.event.isNull());
    command.bibNumber = Bib;
    ASSERT_TRUE(board->getAthleteEventFlags(command));
    ASSERT_FALSE(command.event.isNull());
    EXPECT_EQ(command.event->LogicalChannel(), qlonglong(Stop));
    EXPECT_EQ(command.event->Flag() & EventFlags::STOP_BIT_FLAG, EventFlags::STOP_BIT_FLAG);
}

// A swimming race whose memory holds heat 1: bib 40 in lane 3, bib 41
// (arrival 2) in lane 5, bib 42 (arrival 11, its lap ending on side 1) in
// lane 6, bib 43 (arrival 1) in lane 8.
class SwimmingLaneTest : public AthleteBoardTest
{
protected:
    void SetUp() override
    {
        AthleteBoardTest::SetUp();
        openFixture("SW_MA");
        program = UI::programOf<UI::PrgSwimming>(race);
        ASSERT_NE(program, nullptr);
        program->setTotalSides(2);
        auto worker = std::make_unique<UI::SwimmingThread>();
        UI::LaneHeats::SwimmingHeat heat;
        heat.totalLaps = 2;
        const auto place = [&](uint lane, uint bib, uint arrival, uint laps) {
            UI::LaneHeats::Lane& entry = heat.lanes[lane - 1];
            entry.bibNumber = bib;
            entry.arrival = arrival;
            entry.laps = {laps, 0};
            for (int side = 0; side < 2; ++side) {
                entry.touchEvent[size_t(side)] =
                    Entities::EntityPtr<Entities::Event>::create(QStringLiteral("lane%1side%2").arg(lane).arg(side));
            }
        };
        place(3, 40, 0, 0);
        place(5, 41, 2, 2);
        place(6, 42, 11, 1);
        place(8, 43, 1, 2);
        worker->setSwimmingHeat(1, heat);
        program->setSwimmingThread(std::move(worker));
    }

    UI::PrgSwimming* program = nullptr;
};

TEST_F(SwimmingLaneTest, FindsTheLaneOfABib)
{
    const struct
    {
        boost::optional<uint> bib;
        uint heat;
        boost::optional<uint> lane;
    } cases[]{{40u, 1, 3u}, {42u, 1, 6u}, {43u, 1, 8u}, {44u, 1, boost::none}, {40u, 2, boost::none},
              {boost::none, 1, boost::none}, {0u, 1, boost::none}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bib << " in heat " << c.heat);
        EXPECT_EQ(board->findSwimmingLane(c.bib, c.heat), c.lane);
        UI::DisplayboardCommand command;
        command.bibNumber = c.bib;
        command.run = c.heat;
        EXPECT_EQ(board->findCommandLane(command), c.lane);
    }
    program->setSwimmingThread(nullptr);
    EXPECT_EQ(board->findSwimmingLane(40u, 1), boost::none);
}

TEST_F(SwimmingLaneTest, MakesTheCommandTheHeatWinner)
{
    UI::DisplayboardCommand command;
    command.run = 1;
    command.bibNumber = 40;
    board->showHeatWinner(command);
    // Lane 6 comes first of the lanes whose arrival ends in 1.
    EXPECT_EQ(command.bibNumber, boost::optional<uint>(42));
    ASSERT_FALSE(command.event.isNull());
    EXPECT_EQ(command.event->Key(), QStringLiteral("lane6side1"));
    // A heat without a winner leaves the command as it was.
    UI::DisplayboardCommand other;
    other.run = 2;
    other.bibNumber = 40;
    board->showHeatWinner(other);
    EXPECT_EQ(other.bibNumber, boost::optional<uint>(40));
    EXPECT_TRUE(other.event.isNull());
}

} // namespace athletenames_test
