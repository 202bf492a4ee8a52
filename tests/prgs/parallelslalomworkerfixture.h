/*
 * The fixture runs a parallel slalom program on a race file and turns what its worker does into
 * plain lists a test can compare. SetUp swaps in recording hooks and scripted operator boxes on
 * top of the base fixture; a test then opens the program, gives it a worker, stores starts and
 * stops, and compares the recorded texts, timer stops and board commands with what it expects.
 * Screen signals go into a string list as they are emitted, while the hook calls go through a
 * mutex into lists that are emptied when read. The program has to be opened before a worker can be
 * given to it.
 */
#pragma once

// A parallel slalom race on a real race file with its worker: the
// scheduler's registrations, the software timers, the keypads and the boxes
// in the test's hands, and what the worker shows on the screen and asks of
// the boards recorded in order.
#include "simplestopwatchfixture.h"
#include "testsupport.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "devices/sema.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/duallane/tracktexts.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/parallelslalom/prgparallelslalom.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

class ParallelSlalomWorkerTest : public SimpleStopwatchTest
{
protected:
    using Worker = UI::ParallelSlalomThread;
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    // Times are counted in ticks of 1/50000 s, so Base, 36000 s, is 1,800,000,000 ticks and the
    // helpers below take their seconds as offsets from it.
    static constexpr qint64 Second = 50000;
    static constexpr qint64 Base = 36000 * Second;
    static constexpr int Red = int(EventFlags::QPISTA_R);
    static constexpr int Blue = int(EventFlags::QPISTA_B);

    void SetUp() override
    {
        SimpleStopwatchTest::SetUp();
        // The current hooks are copied and only two of them replaced, so whatever the base SetUp
        // installed stays in force. That is why the base has to run first.
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->stopSoftwareTimer = [this](int index) { note(m_timers, index); };
        workers->enableRunningTime = [this](int mode) { note(m_runningTimes, mode); };
        UI::setProgramWorkerHooks(workers);
        UI::EventsListModelEx::setOperatorBoxes(&s_boxes);
        // The answer and the asked titles are static and outlive a test object, so they are reset
        // here or one test would see the questions of the one before.
        s_answer = Qiv3Enum::QKEY_ESCAPE;
        s_asked.clear();
    }

    void TearDown() override
    {
        // The boxes are unhooked before the base takes the race down, the reverse of the order in
        // SetUp.
        UI::EventsListModelEx::setOperatorBoxes(nullptr);
        SimpleStopwatchTest::TearDown();
    }

    UI::PrgParallelSlalom& openSlalom(bool isNew = true, const QString& code = QStringLiteral("PS_AS"))
    {
        // The cast yields null when the code opens another kind of program. The helper returns a
        // reference, so it throws then instead of handing back something unusable.
        auto* program = qobject_cast<UI::PrgParallelSlalom*>(openProgram(code, isNew, code));
        if (!program)
            throw std::runtime_error("no parallel slalom program");
        return *program;
    }

    // The program with a worker on the test's thread, whose screen texts
    // are recorded.
    Worker& giveWorker(UI::PrgParallelSlalom& program)
    {
        // The program takes ownership of the worker, so the reference returned here lasts only as
        // long as the program keeps it. Recording starts after construction; signals emitted by
        // the constructor are not in the list.
        program.setParallelSlalomThread(std::make_unique<Worker>(&program));
        Worker& worker = *program.parallelSlalomThread();
        recordTexts(worker);
        return worker;
    }

    void recordTexts(Worker& worker)
    {
        // Builds one recorder per signal: bibNumber1Changed with "12" adds "bib1(12)". Only the
        // pointer to the name is captured, so the names must be string literals. The connections
        // have no context object, so Qt runs them on the emitting thread, and the list has no
        // lock: the signals must come from the test's thread.
        const auto text = [this](const char* name) {
            return [this, name](const QString& value) { shown << QStringLiteral("%1(%2)").arg(name, value); };
        };
        QObject::connect(&worker, &Worker::bibNumber1Changed, text("bib1"));
        QObject::connect(&worker, &Worker::bibNumber2Changed, text("bib2"));
        QObject::connect(&worker, &Worker::run1Changed, text("run1"));
        QObject::connect(&worker, &Worker::run2Changed, text("run2"));
        QObject::connect(&worker, &Worker::time1Changed, text("time1"));
        QObject::connect(&worker, &Worker::time2Changed, text("time2"));
        QObject::connect(&worker, &Worker::gap1Changed, text("gap1"));
        QObject::connect(&worker, &Worker::gap2Changed, text("gap2"));
        QObject::connect(&worker, &Worker::runChanged, [this](const QString& run, const QString& phase) {
            shown << QStringLiteral("run(%1|%2)").arg(run, phase);
        });
        QObject::connect(&worker, &Worker::status1Changed,
                         [this](PSEnum::Status status) { shown << QStringLiteral("status1(%1)").arg(status); });
        QObject::connect(&worker, &Worker::status2Changed,
                         [this](PSEnum::Status status) { shown << QStringLiteral("status2(%1)").arg(status); });
        QObject::connect(&worker, &Worker::statusChanged,
                         [this](PSEnum::Status status) { shown << QStringLiteral("status(%1)").arg(status); });
        QObject::connect(&worker, &Worker::setFocusOnRun, [this] { shown << QStringLiteral("focusRun"); });
        QObject::connect(&worker, &Worker::setFocusOnBibNumber1, [this] { shown << QStringLiteral("focusBib1"); });
    }

    // A stored event of the bib in the run; aux: the challenge.
    EventPtr store(uint bib, uint run, uint channel, qint64 ticks, qint64 flags, qint64 aux = 1)
    {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = ticks;
        fields.aux = aux;
        // A refused store fails the test but does not stop it, so a caller that goes on to use the
        // event may get a null one.
        EventPtr event = race().eventsModel()->store(boost::none, bib, run, channel, 1, flags, fields);
        EXPECT_TRUE(event) << "event of " << bib;
        return event;
    }
    EventPtr storeStart(uint bib, uint run, int track, double seconds, qint64 aux = 1)
    {
        // Seconds may be fractional: 30.5 becomes 1,525,000 ticks after Base, with any remainder
        // below a tick cut off. Track 1 gives the red flag, every other number the blue one.
        return store(bib, run, Qiv3Enum::QSTART, Base + qint64(seconds * Second),
                     EventFlags::START_BIT_FLAG | (track == 1 ? Red : Blue), aux);
    }
    EventPtr storeStop(uint bib, uint run, int track, double seconds, qint64 extraFlags = 0)
    {
        return store(bib, run, Qiv3Enum::QSTOP, Base + qint64(seconds * Second),
                     EventFlags::STOP_BIT_FLAG | (track == 1 ? Red : Blue) | extraFlags);
    }

    // The screen text of a time or a gap, as the race formats it.
    std::string time(double seconds) const
    {
        // The race's own formatter produces the expected text, so the expectation follows the
        // settings in force when this is called, not those at the time of the event.
        return UI::TrackTexts::timeText(&race(), qint64(seconds * Second), boost::none).toStdString();
    }
    std::string gap(double seconds) const
    {
        return UI::TrackTexts::gapText(&race(), qint64(seconds * Second), boost::none).toStdString();
    }

    // The texts with "@time1=30" standing for the time text of 30 s and
    // "@gap2=5" for the gap text of 5 s.
    std::vector<std::string> expanded(const std::vector<std::string>& list) const
    {
        std::vector<std::string> out;
        for (const std::string& text : list) {
            if (text.rfind("@", 0) != 0) {
                out.push_back(text);
                continue;
            }
            // In "@gap2=5" the equals sign is at position 5, so the name is the four characters
            // "gap2" and the number is what follows. A name starting with "gap" uses the gap
            // format, any other the time format.
            const std::string name = text.substr(1, text.find('=') - 1);
            const double seconds = std::stod(text.substr(text.find('=') + 1));
            out.push_back(name + "(" + (name.rfind("gap", 0) == 0 ? gap(seconds) : time(seconds)) + ")");
        }
        return out;
    }

    // The dual-lane commands asked of the boards: "board:code bib/run dm
    // status1/status2".
    std::vector<std::string> boardCommands() const
    {
        std::vector<std::string> out;
        for (const auto& entry : board().dualLaneCommands()) {
            const auto& c = entry.command;
            // A missing bib is written as "-" and a missing status as 99, so both stay visible in
            // the comparison: bib 12 in run 2 without statuses ends in "12/2 dm0 99/99" for
            // display mode 0.
            out.push_back(std::to_string(c.board) + ":" + std::to_string(c.code) + " " +
                          (c.bibNumber ? std::to_string(*c.bibNumber) : std::string("-")) + "/" +
                          std::to_string(c.run) + " dm" + std::to_string(c.displayMode) + " " +
                          std::to_string(entry.status1.value_or(99)) + "/" + std::to_string(entry.status2.value_or(99)));
        }
        return out;
    }

    // The race's four per-track flags: running time and board of track 1,
    // then of track 2.
    std::string trackFlags() const
    {
        // The track is the outer loop, so "1001" means running time on for track 1 and board on
        // for track 2.
        std::string flags;
        for (const int track : {1, 2})
            for (const int flag : {1, 2})
                flags += race().displayFlag(track, flag) ? '1' : '0';
        return flags;
    }

    // Reading empties the list, so each call reports only what came since the previous one.
    std::vector<int> stoppedTimers() { return taken(m_timers); }
    std::vector<int> runningTimeModes() { return taken(m_runningTimes); }

    std::vector<std::string> shownTexts() const { return texts(shown); }

    QStringList shown;
    // Static because the boxes are plain function pointers, which cannot carry a reference to the
    // test object.
    static inline int s_answer = Qiv3Enum::QKEY_ESCAPE;
    static inline QStringList s_asked;

private:
    void note(std::vector<int>& list, int value)
    {
        QMutexLocker lock(&m_noteMutex);
        list.push_back(value);
    }
    std::vector<int> taken(std::vector<int>& list)
    {
        QMutexLocker lock(&m_noteMutex);
        // The list is read and emptied under one lock, so a value noted from another thread lands
        // either in this result or in the next and is not lost between.
        return std::exchange(list, {});
    }
    static bool askSure(const QString& title)
    {
        // Yes/no questions are answered with no; only the key returned by askQuestion can be set
        // by a test.
        s_asked << title;
        return false;
    }
    static int askQuestion(const QString& title, const QStringList&, int, int)
    {
        s_asked << title;
        return s_answer;
    }
    static inline const UI::EventsListModelEx::OperatorBoxes s_boxes{&askSure, &askQuestion};

    QMutex m_noteMutex;
    std::vector<int> m_timers;
    std::vector<int> m_runningTimes;
};

} // namespace Kx::Qiv3::Test
