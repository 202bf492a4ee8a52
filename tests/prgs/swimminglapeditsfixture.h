#pragma once

// The operator's lap edits on fixture heats of a real race file: heat 1
// current and started at Base, its touches and manual times stored through
// the worker's own acceptance, the questions answered from the test's
// script, the keypad's time entries scripted, and what the edits store,
// send and print read back.
#include "swimmingloopfixture.h"
#include "workertestsupport.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "events/raweventslistmodel.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/swimming/swimminglaps.h"

#include <QMutexLocker>
#include <QUuid>

#include <deque>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace swimming_lapedits {

using namespace swimming_loop;

// The keypad's time entries answered from the test's script: each a time of
// day and the key that ends it (none left: Escape and the start value).
class TimeScriptKeypad : public ScriptedKeypad
{
public:
    qint64 getTime(QObject*, bool, bool, const boost::optional<qint64>& initial, quint64, bool, int* keyOut) override
    {
        QMutexLocker lock(&mutex);
        offeredTimes.push_back(initial);
        if (times.empty()) {
            if (keyOut)
                *keyOut = Qiv3Enum::QKEY_ESCAPE;
            return initial.value_or(0);
        }
        const auto answer = times.front();
        times.pop_front();
        if (keyOut)
            *keyOut = answer.second;
        return answer.first;
    }

    std::deque<std::pair<qint64, int>> times;
    std::vector<boost::optional<qint64>> offeredTimes;
};

class SwimmingLapEditsTest : public WithScriptedBoxes<SwimmingLoopTest>
{
protected:
    static constexpr qint64 Pad = UI::SwimmingThread::TouchPadKind;
    static constexpr uint Stop = Qiv3Enum::QSTOP;

    void SetUp() override
    {
        WithScriptedBoxes<SwimmingLoopTest>::SetUp();
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto pad = std::make_unique<TimeScriptKeypad>();
            keypad = pad.get();
            return pad;
        };
        UI::setProgramWorkerHooks(workers);
        UI::Clock::setFixedTicks(Base + 300 * Second);
    }

    // Heat 1 with two inhabited lanes (bibs 101, 102), the pool's ends and
    // lap count given, automatic touch pads; started at Base by a start
    // impulse through the loop when started.
    LoopWorker& fixtureHeat(uint sides, uint totalLaps, bool started = true, uint lanes = 2)
    {
        LoopWorker& worker = openHeat(std::vector<uint>(lanes, Inhabited));
        // The race file is the same one case after case: what a case reads
        // back are the rows it stored.
        m_rowFrom = sqlite3(path(), QStringLiteral("SELECT ifnull(max(rowid), 0) FROM Events"));
        m_program->setConfiguration(sides == 1 ? SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO
                                               : SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI);
        m_program->setTotalSides(sides);
        worker.editHeat(1, [totalLaps](LaneHeats::SwimmingHeat& heat) {
            heat.totalLaps = totalLaps;
            heat.rearmTime = 10;
        });
        if (started) {
            impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
            worker.turn();
            if (!(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED))
                throw std::runtime_error("the fixture heat did not start");
        }
        // A worker starts held until its page is shown: here it is let go
        // on, so that an edit left holding it shows.
        worker.resumeAfterEdit();
        return worker;
    }

    // A touch of the lane at seconds after the start, the side armed
    // first (side: the one expected when none).
    static void touch(LoopWorker& worker, uint lane, double seconds, boost::optional<int> side = boost::none)
    {
        const qint64 ticks = Base + qint64(seconds * Second);
        worker.rearmLane(1, lane, ticks);
        EventPtr event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(ticks);
        event->setPhysicalChannel(31);
        event->setLogicalChannel(1);
        worker.acceptTouch(1, event, lane, 1, Pad, side);
    }
    static void touches(LoopWorker& worker, uint lane, const std::vector<double>& seconds)
    {
        for (const double each : seconds)
            touch(worker, lane, each);
    }
    static void manual(LoopWorker& worker, uint lane, double seconds, boost::optional<int> side = boost::none)
    {
        EventPtr event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base + qint64(seconds * Second));
        event->setPhysicalChannel(13);
        event->setLogicalChannel(1);
        worker.storeManual(1, event, lane, side);
    }

    // The stored lane events of heat 1 as sqlite3 reads them, in the order
    // stored: "channel/lane/seconds" and the marks: s stop, l lap, k
    // keyboard, m manual, g made from the other time, i the inserted mark,
    // q disqualified, x annulled.
    std::string laneEvents(uint bibNumber) const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(LogicalChannel || '/' || ifnull(Aux, '-') || "
                                              "'/' || "
                                              "((Ticks - %1) / 50000) || ':' || "
                                              "(CASE WHEN Flag & 4 THEN 's' ELSE '' END) || (CASE WHEN Flag & 2 "
                                              "THEN 'l' ELSE '' "
                                              "END) || (CASE WHEN Flag & 64 THEN 'k' ELSE '' END) || (CASE WHEN "
                                              "Flag & 33554432 "
                                              "THEN 'm' ELSE '' END) || (CASE WHEN Flag & 67108864 THEN 'g' ELSE "
                                              "'' END) || (CASE "
                                              "WHEN (Flag >> 37) & 1 THEN 'i' ELSE '' END) || (CASE WHEN Flag & "
                                              "512 THEN 'q' ELSE "
                                              "'' END) || (CASE WHEN Flag & 32 THEN 'x' ELSE '' END), ' ') FROM "
                                              "(SELECT * FROM Events WHERE rowid > %3 AND Run = 1 AND BibNumber "
                                              "= %2 AND "
                                              "(LogicalChannel <> 0 AND LogicalChannel < 65517 OR LogicalChannel "
                                              "= 65535) "
                                              "ORDER BY RowIndex, rowid)")
                                   .arg(Base)
                                   .arg(bibNumber)
                                   .arg(QString::fromStdString(m_rowFrom)));
    }

    // The serial records sent since forgetSent: "bib/channel:kind".
    std::vector<std::string> sentLines() const
    {
        std::vector<std::string> lines;
        const auto sent = serial.sentEvents();
        for (int index = m_serialFrom; index < sent.size(); ++index)
            lines.push_back(std::to_string(sent[index].event->BibNumber()) + "/"
                            + std::to_string(sent[index].event->LogicalChannel()) + ":"
                            + std::string(1, sent[index].kind));
        return lines;
    }

    static std::string laps(const LaneHeats::Lane& lane)
    {
        return std::to_string(lane.laps[0]) + "/" + std::to_string(lane.laps[1]);
    }

    TimeScriptKeypad* keypad = nullptr;
    std::string m_rowFrom = "0";
};

} // namespace swimming_lapedits
} // namespace Kx::Qiv3::Test
