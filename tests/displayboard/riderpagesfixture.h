#pragma once

// What the tests of the show-jumping, name and athlete-detail pages share: a
// race of a real race file with its board read by a client on 127.0.0.1,
// riders and horses stored as athletes, the frames a case expects built
// from the frame rules (texts and rectangles) or written by the board's own
// field writers, and a table of cases run one race each.
#include "testsupport.h"
#include "panneropagesfixture.h"

#include "biz/rankingsbiz.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "racedata/athleteslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {
namespace riderpages {

using namespace panneropages;
// Declared here, so that another file's T of the same test program does not
// make it ambiguous when the files are compiled together.
using panneropages::T;

constexpr uint Cen = Qiv3Enum::TIME_PRECISION_CEN;
constexpr int Y = int(Line) * 24;
constexpr uint Pelora = 1;
constexpr uint Seconds = Qiv3Enum::TIME_PRECISION_SEC;

// Rider 4 rode 55 s with 4 s of penalty; rider 5 was eliminated (his start
// carries the elimination bit); 6 is on course; 12 has not started.
constexpr qint64 Ride4 = 55 * TicksPerSecond;
constexpr qint64 Penalty4 = 4 * TicksPerSecond;
// Riding beyond the time limit costs rider 5 the program's penalty for it.
constexpr qint64 Penalty5 = 20 * TicksPerSecond;
inline const std::vector<FixtureEvent> Riders{
    {4, 1, Qiv3Enum::QSTART, T - 200 * TicksPerSecond, 0, boost::none, 4.0},
    {4, 1, Qiv3Enum::QSTOP, T - 145 * TicksPerSecond},
    {5, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::BEYOND_TIME_LIMIT_FLAG},
    {5, 1, Qiv3Enum::QSTOP, T - 20 * TicksPerSecond},
    {6, 1, Qiv3Enum::QSTART, T - 10 * TicksPerSecond},
};

// Finishes of run 1 in order: 1 (50 s), 2 (60 s), then an annulled stop of
// 6, a disqualified stop of 7 and a not-arrived stop of 8, then 3 (55 s);
// 9 is on course.
constexpr qint64 Net1 = 50 * TicksPerSecond;
constexpr qint64 Net2 = 60 * TicksPerSecond;
constexpr qint64 Net3 = 55 * TicksPerSecond;
inline const std::vector<FixtureEvent> Arrivals{
    {1, 1, Qiv3Enum::QSTART, T - 300 * TicksPerSecond},
    {1, 1, Qiv3Enum::QSTOP, T - 250 * TicksPerSecond},
    {2, 1, Qiv3Enum::QSTART, T - 290 * TicksPerSecond},
    {2, 1, Qiv3Enum::QSTOP, T - 230 * TicksPerSecond},
    {6, 1, Qiv3Enum::QSTART, T - 285 * TicksPerSecond},
    {6, 1, Qiv3Enum::QSTOP, T - 228 * TicksPerSecond, EventFlags::ANN_FLAG},
    {7, 1, Qiv3Enum::QSTART, T - 280 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 226 * TicksPerSecond, EventFlags::SQ_FLAG},
    {8, 1, Qiv3Enum::QSTART, T - 279 * TicksPerSecond},
    {8, 1, Qiv3Enum::QSTOP, T - 225 * TicksPerSecond, EventFlags::NA_FLAG},
    {3, 1, Qiv3Enum::QSTART, T - 270 * TicksPerSecond},
    {3, 1, Qiv3Enum::QSTOP, T - 215 * TicksPerSecond},
    {9, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
};

inline QByteArray text(uint type, int x, int y, uint operation, uint font, const QByteArray& latin1)
{
    if (UI::BoardGeometry::isPixelBoard(int(type)))
        UI::BoardGeometry::gridToPixel(x, y);
    QByteArray frame = UI::BoardFrames::drawText(x, y, operation, font, QString::fromLatin1(latin1), false);
    UI::BoardFrames::closeFrame(frame);
    return frame;
}

inline QByteArray blank(uint type, int x, int y, int width, int height, uint operation)
{
    if (UI::BoardGeometry::isPixelBoard(int(type)))
        UI::BoardGeometry::gridRectangleToPixel(x, y, width, height);
    QByteArray frame = UI::BoardFrames::clearRectangle(x, y, width, height, operation);
    UI::BoardFrames::closeFrame(frame);
    return frame;
}

// The answer to the programs query: the program types, each as an int.
inline QVariant programList(std::initializer_list<int> types)
{
    QVariantList list;
    for (const int type : types)
        list.append(type);
    return list;
}

class RiderPagesTest;
using Expectation = std::function<QByteArray(RiderPagesTest&)>;
using RaceSetUp = std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)>;

struct PageCase
{
    const char* name;
    uint page;
    const char* configuration;
    const std::vector<FixtureEvent>& events;
    CommandEdit command;
    Expectation frames;
    QVector<int> resets = {};
    int holdReleases = 0;
    boost::optional<int> armedChannel = boost::none;
    RaceSetUp setUp = {};
};

class RiderPagesTest : public ArmedPanneroPagesTest
{
public:
    // A graphic time field as the board's writer draws it.
    QByteArray field(uint type, int x, int y, uint operation, uint precision, uint font, int width, qint64 ticks,
                     char sign = '\0')
    {
        board->writeField(type, x, y, operation, precision, font, width, ticks, sign, boost::none);
        return framesUpToMark();
    }

    // A text-board time field as the board's writer draws it.
    QByteArray textField(uint column, const boost::optional<qint64>& ticks, uint length, uint precision,
                         char prefix = '\0')
    {
        board->writeTextField(int(Line * 256 + column), ticks, length, precision, prefix, boost::none);
        return framesUpToMark();
    }

    // A name field as the name renderer draws it, through a cache entry of
    // the line that no page uses (the third sub-line), dropped afterwards.
    QByteArray name(const boost::optional<uint>& bib, uint font, uint type, int x, int y, int secondX, int width,
                    int secondWidth, bool clear, int clearWidth, uint operation)
    {
        const int key = int(Line) * 3 + 2;
        board->getAthleteName(Qiv3Enum::SHOW_MANCHE, bib, 1, key, font, type, x, y, secondX, width, secondWidth, clear,
                              clearWidth, operation, nullptr, false);
        board->invalidateLines(Line, false, false, true);
        return framesUpToMark();
    }

    // The ranking line the rank pages draw on a sub-row, by the board's own
    // writer (its name field through the unused cache entry).
    QByteArray smallRankLine(uint bib, uint subRow, int rank, const boost::optional<qint64>& time)
    {
        board->drawRankLineSmall(Pelora, bib, 1, Line, 2, subRow, rank, time, 0, 0, 0, false, 0x80, '\0');
        board->invalidateLines(Line, true, true, true);
        return framesUpToMark();
    }

    void storeAthlete(uint bib, const char* surname, const char* firstName)
    {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                            "VALUES (?, ?, ?, ?, ?, 'ITA')"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, surname, firstName});
    }

    // A page's answer to a query; a query leaves nothing on the boards.
    QVariant answerOf(uint page, uint code, uint boardIndex = 0, uint boardType = DisplayboardCommand::BOARD_TYPE_NOT_SET)
    {
        DisplayboardCommand question;
        question.code = code;
        question.boardIndex = boardIndex;
        question.boardType = boardType;
        const QVariant answer = board->bdispFunctions().value(page)(question, Line);
        EXPECT_EQ(readable(framesUpToMark()), "");
        return answer;
    }

    QByteArray run(uint page, const CommandEdit& edit)
    {
        DisplayboardCommand command;
        edit(command);
        EXPECT_FALSE(board->bdispFunctions().value(page)(command, Line).isValid());
        return framesUpToMark();
    }

    void expectPageCase(const PageCase& c)
    {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration, Cen, c.events, c.setUp);
        const QByteArray expected = c.frames ? c.frames(*this) : QByteArray();
        const int resetsBefore = board->boardResets().size();
        const int releasesBefore = holdReleases();
        const QByteArray frames = run(c.page, c.command);
        EXPECT_EQ(readable(frames), readable(expected));
        EXPECT_EQ(board->boardResets().mid(resetsBefore), c.resets);
        EXPECT_EQ(holdReleases() - releasesBefore, c.holdReleases);
        EXPECT_EQ(channelHoldingLine(), c.armedChannel);
    }
};

// The riders of Riders and their horses (bib + 1000), named in the race.
inline void ridersAndHorses(UI::RunningRace& race, UI::RunningDisplayboard&, RiderPagesTest& test)
{
    test.storeAthlete(4, "Rossi", "Anna");
    test.storeAthlete(1004, "Quidam", "");
    test.storeAthlete(5, "Bianchi", "Luca");
    test.storeAthlete(1005, "Baloubet", "");
    test.storeAthlete(17, "Verdi", "Marco");
    test.storeAthlete(1017, "Ratina", "");
    race.setAthletesModel(std::make_unique<UI::AthletesListModelEx>(&race));
}

} // namespace riderpages
} // namespace Kx::Qiv3::Test
