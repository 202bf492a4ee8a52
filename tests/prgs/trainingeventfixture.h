#pragma once

// A training light or vintage cars training race on a real race file with
// its worker's turns in the test's hands: impulses put into the raw-event
// buffers as the event handler puts them, the clock standing at each
// impulse, and what the race file, the rows, the boards, the serial lines
// and the paper got read back.
#include "stopwatchworkerfixture.h"

#include "core/clock.h"
#include "prgs/training/prgtraining.h"
#include "prgs/training/trainingworker.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/traininglight/traininglightthread.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

#include <QSignalSpy>

#include <memory>
#include <stdexcept>

namespace Kx::Qiv3::Test {

// The loop's turn, one command (or none) at a time.
template <typename Worker>
class DrivenTraining : public Worker
{
public:
    using Worker::Worker;
    void begin() { this->startProcessing(); }
    void turn(int code)
    {
        this->handleCommand(UI::MailboxCommand{code, QVariant(), QVariant()});
        this->finishTurn();
    }
    // A turn that found no command.
    void idle() { this->finishTurn(); }
};

using DrivenLight = DrivenTraining<UI::TrainingLightThread>;
using DrivenVintage = DrivenTraining<UI::VintageCarsTrainingThread>;

class TrainingEventTest : public StopwatchWorkerTest
{
public:
    using W = UI::TrainingWorker;
    // What the case tables reach.
    using ProgramRaceTest::light;
    using ProgramRaceTest::race;
    using StopwatchWorkerTest::ticksAt;

protected:
    void TearDown() override
    {
        UI::Clock::reset();
        StopwatchWorkerTest::TearDown();
    }

    UI::PrgTraining& openTraining(const QString& code)
    {
        const QString standIn = code.startsWith(QLatin1String("VT")) ? QStringLiteral("VT_TR") : QStringLiteral("TL_TR");
        auto* opened = qobject_cast<UI::PrgTraining*>(openProgram(code, true, standIn));
        if (!opened)
            throw std::runtime_error("no training program");
        return *opened;
    }

    // The training light race and its worker, started; every event line on
    // the paper.
    DrivenLight& startLight()
    {
        auto* light = qobject_cast<UI::PrgTrainingLight*>(&openTraining(QStringLiteral("TL_TR")));
        training = light;
        auto made = std::make_unique<DrivenLight>(light, nullptr);
        DrivenLight* driven = made.get();
        light->setTrainingLightThread(std::move(made));
        afterStart(*driven);
        return *driven;
    }

    DrivenVintage& startVintage(const QVector<UI::PrgVintageCarsTraining::TubePair>& tubes)
    {
        auto* vintage = qobject_cast<UI::PrgVintageCarsTraining*>(&openTraining(QStringLiteral("VT_TR")));
        training = vintage;
        vintage->setTubesSequence(tubes);
        auto made = std::make_unique<DrivenVintage>(vintage, nullptr);
        DrivenVintage* driven = made.get();
        vintage->setVintageCarsTrainingThread(std::move(made));
        afterStart(*driven);
        return *driven;
    }

    template <typename Worker>
    void afterStart(Worker& driven)
    {
        trainingWorker = &driven;
        printer.setIsPrintCrono(true);
        driven.begin();
        texts = std::make_unique<QStringList>();
        const auto note = [this](const char* name) {
            return [this, name](int row, const QString& text) {
                *texts << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(row).arg(text);
            };
        };
        QObject::connect(&driven, &W::timeChanged, note("time"));
        QObject::connect(&driven, &W::lapDataChanged, note("lap"));
        QObject::connect(&driven, &W::speedDataChanged, note("speed"));
        QObject::connect(&driven, &W::stopRankChanged, note("rank"));
        boardMark = board().sentCommands().size();
        serialMark = serial.sentEvents().size();
        paper.clear();
    }

public:
    // The case tables call it through the fixture.
    using SimpleStopwatchTest::waitForRanking;

    // The clock stands at seconds after the base.
    void clockAt(double seconds) { UI::Clock::setFixedTicks(ticksAt(seconds)); }

    // One impulse of the buffer's kind put where the event handler puts it
    // at seconds after the base, the clock at it, and its turn taken.
    template <typename Worker>
    void impulse(Worker& driven, int buffer, double seconds, qlonglong channel, uint bib = 0, qint64 extraFlags = 0,
                 const boost::optional<qint64>& radioSpeed = boost::none)
    {
        clockAt(seconds);
        EventPtr raw = rawEvent(0, channel, ticksAt(seconds));
        raw->setRadioSpeed(radioSpeed);
        raw->setBibNumber(bib);
        raw->setFlag(raw->Flag() | extraFlags);
        UI::RawEventsListModel::putEvent(buffer, raw);
        driven.turn(W::NewEventCommand);
        // The next turn confirms it.
        driven.idle();
    }
    // Row's start loses its time stamp (a start entered without a time).
    void untimeStart(UI::TrainingWorker& driven, int row)
    {
        UI::DisplayRow changed = driven.row(row);
        changed.startEvent = rawEvent(EventFlags::START_BIT_FLAG, Qiv3Enum::QSTART, boost::none);
        driven.setRow(row, changed);
    }
    void start(DrivenLight& driven, double seconds, uint bib = 0)
    {
        impulse(driven, W::StartBuffer, seconds, Qiv3Enum::QSTART, bib);
    }
    void lap(DrivenLight& driven, double seconds, qlonglong channel = 1, uint bib = 0)
    {
        impulse(driven, W::LapBuffer, seconds, channel, bib);
    }
    void stop(DrivenLight& driven, double seconds, uint bib = 0, qint64 extraFlags = 0)
    {
        impulse(driven, W::StopBuffer, seconds, Qiv3Enum::QSTOP, bib, extraFlags);
    }

    // A run of the bib timed before the case: started long ago and finished
    // in seconds.
    void storeFinishedRun(uint bib, uint run, double seconds)
    {
        UI::EventsListModelEx* model = race().eventsModel();
        ASSERT_TRUE(model->store(boost::none, bib, run, Qiv3Enum::QSTART, 1, ticksAt(-200), EventFlags::START_BIT_FLAG));
        ASSERT_TRUE(model->store(boost::none, bib, run, Qiv3Enum::QSTOP, 2, ticksAt(-200 + seconds),
                                 EventFlags::STOP_BIT_FLAG));
    }

    // The rows with an athlete or a status other than free, as
    // "row:bib/run/status".
    std::string rowsText() const
    {
        QStringList list;
        for (int index = 0; index < trainingWorker->rowCount(); ++index) {
            const UI::DisplayRow shown = trainingWorker->row(index);
            if (!shown.bibNumber && shown.status == UI::TrainingRowBits::Cleared)
                continue;
            list << QStringLiteral("%1:%2/%3/%4")
                        .arg(index)
                        .arg(shown.bibNumber ? QString::number(*shown.bibNumber) : QStringLiteral("-"))
                        .arg(shown.run ? QString::number(*shown.run) : QStringLiteral("-"))
                        .arg(shown.status);
        }
        return list.join(QLatin1Char(' ')).toStdString();
    }

    // The stored events as "channel/flag/bib/run" (the confirmed and owner
    // marks left out; the skip numbers as "k").
    std::string storedEvents()
    {
        return sqlite3(QStringLiteral(
            "SELECT group_concat(r, ' | ') FROM (SELECT LogicalChannel || '/' || (Flag & ~%1) || '/' || "
            "CASE WHEN Flag & %2 THEN 'k' ELSE BibNumber END || '/' || Run AS r "
            "FROM Events WHERE idRace = '%3' ORDER BY RowIndex)")
                           .arg(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG)
                           .arg(EventFlags::SKIPPED_FLAG)
                           .arg(m_entity->idRace().toString()));
    }

    // The last text of that kind ("time", "lap", "speed", "rank") shown on
    // the row; "?" when none was.
    std::string lastText(const char* kind, int row) const
    {
        const QString prefix = QStringLiteral("%1 %2 ").arg(QLatin1String(kind)).arg(row);
        for (int i = texts->size() - 1; i >= 0; --i) {
            if (texts->at(i).startsWith(prefix))
                return texts->at(i).mid(prefix.size()).toStdString();
        }
        return "?";
    }

    std::string textsOf(const char* prefix) const
    {
        QStringList list;
        for (const QString& text : *texts) {
            if (text.startsWith(QLatin1String(prefix)))
                list << text;
        }
        return list.join(QLatin1String(" | ")).toStdString();
    }

    UI::PrgTraining* training = nullptr;

protected:
    UI::TrainingWorker* trainingWorker = nullptr;
    std::unique_ptr<QStringList> texts;
};

} // namespace Kx::Qiv3::Test
