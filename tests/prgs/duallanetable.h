#pragma once

// The dual-lane operations the boards, the serial lines and the rankings ask
// of a dual-lane program, as one table for the base and both programs: each
// answer is read as a text, and a test names only the answers in which its
// program differs from a program that overrides nothing.
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "prgs/duallane/prgbasedual.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test::DualLaneTable {

using Program = UI::PrgBaseDual;
using Answers = std::map<std::string, std::string>;

inline std::string text(const boost::optional<uint>& value)
{
    return value ? std::to_string(*value) : std::string("-");
}

// An event by its row index; "-" for none.
inline std::string text(const Entities::EntityPtr<Entities::Event>& event)
{
    return event ? std::to_string(event->RowIndex()) : std::string("-");
}

inline std::string text(const Program::TrackResult& result)
{
    return (result.pendingGap ? std::to_string(*result.pendingGap) : std::string("-")) + "/" +
           std::to_string(result.lapChannel) + "/" + std::to_string(result.netTime);
}

inline std::string text(bool value)
{
    return value ? "1" : "0";
}

struct Operation
{
    const char* name;
    std::function<std::string(const Program&)> answer;
    // What a program that overrides nothing answers.
    const char* base;
};

// The runs asked of the run-dependent operations: 2, 11 and 42 for the
// gaps, 13 and 43 for the phase names; colours of tracks 0 to 2.
inline const std::vector<Operation>& operations()
{
    using P = const Program&;
    static const std::vector<Operation> table = {
        {"isShowGap", [](P p) { return text(p.isShowGap(2)) + text(p.isShowGap(11)) + text(p.isShowGap(42)); },
         "000"},
        {"getTrackColorString",
         [](P p) {
             return (p.getTrackColorString(0) + "|" + p.getTrackColorString(1) + "|" + p.getTrackColorString(2))
                 .toStdString();
         },
         "||"},
        {"getTrackColorChar",
         [](P p) {
             return std::to_string(int(p.getTrackColorChar(0))) + " " + std::to_string(int(p.getTrackColorChar(1))) +
                    " " + std::to_string(int(p.getTrackColorChar(2)));
         },
         "0 0 0"},
        {"getLeftTrackSide", [](P p) { return std::to_string(p.getLeftTrackSide()); }, "0"},
        {"getLeftTrackSideDisplayboard", [](P p) { return std::to_string(p.getLeftTrackSideDisplayboard()); }, "0"},
        {"getIsUsePhaseBracket", [](P p) { return text(p.getIsUsePhaseBracket()); }, "0"},
        {"getCurrentPhaseBracket", [](P p) { return std::to_string(p.getCurrentPhaseBracket()); }, "0"},
        {"getTrackBibNumber1", [](P p) { return text(p.getTrackBibNumber1()); }, "-"},
        {"getTrackBibNumber2", [](P p) { return text(p.getTrackBibNumber2()); }, "-"},
        {"getTrackBibNumber3", [](P p) { return text(p.getTrackBibNumber3()); }, "-"},
        {"getTrackBibNumber4", [](P p) { return text(p.getTrackBibNumber4()); }, "-"},
        {"getStartEvent1", [](P p) { return text(p.getStartEvent1()); }, "-"},
        {"getStartEvent2", [](P p) { return text(p.getStartEvent2()); }, "-"},
        {"getStartEvent3", [](P p) { return text(p.getStartEvent3()); }, "-"},
        {"getStartEvent4", [](P p) { return text(p.getStartEvent4()); }, "-"},
        {"getLastTrackEvent1", [](P p) { return text(p.getLastTrackEvent1()); }, "-"},
        {"getLastTrackEvent2", [](P p) { return text(p.getLastTrackEvent2()); }, "-"},
        {"getLastTrackEvent3", [](P p) { return text(p.getLastTrackEvent3()); }, "-"},
        {"getLastTrackEvent4", [](P p) { return text(p.getLastTrackEvent4()); }, "-"},
        {"getDisplayBaseTime1", [](P p) { return std::to_string(p.getDisplayBaseTime1()); }, "0"},
        {"getDisplayBaseTime2", [](P p) { return std::to_string(p.getDisplayBaseTime2()); }, "0"},
        {"getDisplayBaseTime3", [](P p) { return std::to_string(p.getDisplayBaseTime3()); }, "0"},
        {"getDisplayBaseTime4", [](P p) { return std::to_string(p.getDisplayBaseTime4()); }, "0"},
        {"getTrackRun1", [](P p) { return std::to_string(p.getTrackRun1()); }, "0"},
        {"getTrackRun2", [](P p) { return std::to_string(p.getTrackRun2()); }, "0"},
        {"getTrackResult1", [](P p) { return text(p.getTrackResult1()); }, "-/0/0"},
        {"getTrackResult2", [](P p) { return text(p.getTrackResult2()); }, "-/0/0"},
        {"getTrackResult3", [](P p) { return text(p.getTrackResult3()); }, "-/0/0"},
        {"getTrackResult4", [](P p) { return text(p.getTrackResult4()); }, "-/0/0"},
        {"getExcludedA", [](P p) { return std::to_string(p.getExcludedA()); }, "0"},
        {"getIsDeletedA", [](P p) { return std::to_string(p.getIsDeletedA()); }, "0"},
        {"isRunningTimeShown1", [](P p) { return text(p.isRunningTimeShown1()); }, "0"},
        {"isRunningTimeShown2", [](P p) { return text(p.isRunningTimeShown2()); }, "0"},
        {"isRunningTimeShown3", [](P p) { return text(p.isRunningTimeShown3()); }, "0"},
        {"isRunningTimeShown4", [](P p) { return text(p.isRunningTimeShown4()); }, "0"},
        {"getTrackStatus1", [](P p) { return std::to_string(p.getTrackStatus1()); }, "0"},
        {"getTrackStatus2", [](P p) { return std::to_string(p.getTrackStatus2()); }, "0"},
        {"getTrackStatus3", [](P p) { return std::to_string(p.getTrackStatus3()); }, "0"},
        {"getTrackStatus4", [](P p) { return std::to_string(p.getTrackStatus4()); }, "0"},
        {"getPreviousBaseRun", [](P p) { return std::to_string(p.getPreviousBaseRun()); }, "0"},
        {"getBaseRun", [](P p) { return std::to_string(p.getBaseRun()); }, "0"},
        {"getBasePhaseName", [](P p) { return p.getBasePhaseName().toStdString(); }, ""},
        {"getPhaseName", [](P p) { return (p.getPhaseName(13) + "|" + p.getPhaseName(43)).toStdString(); }, "|"},
        {"getIsRankingByChallenges", [](P p) { return text(p.getIsRankingByChallenges()); }, "0"},
    };
    return table;
}

// Every operation answers as the base does, but those named in differing.
inline void expectAnswers(const Program& program, const Answers& differing, const std::string& when)
{
    ASSERT_EQ(operations().size(), 44u);
    for (const auto& entry : differing) {
        bool known = false;
        for (const Operation& operation : operations())
            known = known || entry.first == operation.name;
        EXPECT_TRUE(known) << "no operation " << entry.first;
    }
    for (const Operation& operation : operations()) {
        const auto found = differing.find(operation.name);
        const std::string expected = found != differing.end() ? found->second : std::string(operation.base);
        EXPECT_EQ(operation.answer(program), expected) << operation.name << " " << when;
    }
}

// The answers both programs give alike from their settings: run 42 of a
// bracket race ranked by challenges, the red track on the left, the blue
// one on the left of the boards. The phase names are the program's own.
inline Answers bracketRaceAnswers()
{
    return {
        {"getLeftTrackSide", std::to_string(EventFlags::QPISTA_R)},
        {"getLeftTrackSideDisplayboard", std::to_string(EventFlags::QPISTA_B)},
        {"getIsUsePhaseBracket", "1"},
        {"getCurrentPhaseBracket", "40"},
        {"getPreviousBaseRun", "80"},
        {"getBaseRun", "40"},
        {"getIsRankingByChallenges", "1"},
    };
}

// A start on the track at that row of the events list.
inline Entities::EntityPtr<Entities::Event> startOnTrack(qlonglong rowIndex, qlonglong trackFlag)
{
    auto event = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setRowIndex(rowIndex);
    // The couple's mark and the start bit beside the track flag.
    event->setFlag(EventFlags::START_BIT_FLAG | 0x4000000 | trackFlag);
    event->setLogicalChannel(Qiv3Enum::QSTART);
    return event;
}

// The first start of a couple: the one earlier in the events list.
struct FirstStartCase
{
    const char* name;
    // The RowIndex of each track's start; 0: not started.
    qlonglong firstRow;
    qlonglong secondRow;
    // 1 or 2: the track whose start is the first; 0: none.
    int firstTrack;
    uint flag;
};

inline const std::vector<FirstStartCase>& firstStartCases()
{
    static const std::vector<FirstStartCase> cases = {
        {"only track 1", 7, 0, 1, uint(EventFlags::QPISTA_R)},
        {"only track 2", 0, 7, 2, uint(EventFlags::QPISTA_B)},
        {"both, track 1 first", 3, 8, 1, uint(EventFlags::QPISTA_R)},
        {"both, track 2 first", 8, 3, 2, uint(EventFlags::QPISTA_B)},
        {"both at the same row: track 1", 4, 4, 1, uint(EventFlags::QPISTA_R)},
        {"neither", 0, 0, 0, 0},
    };
    return cases;
}

// Runs the table: setStarts gives the program the two starts (null: none).
inline void expectFirstStarts(
    const Program& program,
    const std::function<void(const Entities::EntityPtr<Entities::Event>&, const Entities::EntityPtr<Entities::Event>&)>&
        setStarts)
{
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    for (const FirstStartCase& c : firstStartCases()) {
        const EventPtr first = c.firstRow != 0 ? startOnTrack(c.firstRow, EventFlags::QPISTA_R) : EventPtr();
        const EventPtr second = c.secondRow != 0 ? startOnTrack(c.secondRow, EventFlags::QPISTA_B) : EventPtr();
        setStarts(first, second);
        const EventPtr expected = c.firstTrack == 1 ? first : c.firstTrack == 2 ? second : EventPtr();
        EXPECT_EQ(program.getFirstStartEvent(), expected) << c.name;
        EXPECT_EQ(program.getFirstTrack(), c.flag) << c.name;
    }
}

} // namespace Kx::Qiv3::Test::DualLaneTable
