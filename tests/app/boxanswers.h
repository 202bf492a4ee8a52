#pragma once

// A correction as an operator runs it against the application: the open
// race on a real race file, the main window's box queue with the real box
// documents answering every box the program asks through the application's
// hooks, and the correction running on a worker thread of its own while
// the test answers the boxes on the user-interface thread.
#include "applicationfixture.h"
#include "paperrecorder.h"
#include "testracefile.h"
#include "testsupport.h"

#include "app/application.h"
#include "app/boxqueue.h"
#include "app/boxresponder.h"
#include "app/contextobjects.h"
#include "app/infobarmessage.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "printer/printer.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "recordingserial.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <QThread>

#include <boost/optional.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Kx::Qiv3::Test::BoxAnswers {

constexpr int AnswerWaitMs = 10000;
constexpr qint64 Hour = 3600 * qint64(UI::DateTime::QSEC1);
constexpr qint64 Minute = 60 * qint64(UI::DateTime::QSEC1);
constexpr qint64 Second = UI::DateTime::QSEC1;
constexpr uint Stop = Qiv3Enum::QSTOP;
constexpr uint Start = Qiv3Enum::QSTART;

// The race's day, and the time of day the corrected events were taken.
inline const qint64 RaceDay = UI::DateTime::dateToTicks(15, 3, 2026);
inline const qint64 NineOClock = RaceDay + 9 * Hour;

// One thing the operator does, in order.
struct Act
{
    enum Kind {
        Type,      // digits typed into the time field (emptied first)
        TypeOn,    // digits typed on where the cursor stands
        Backspace, // the character before the cursor erased
        Key,       // a key pressed on the time field
        Input,     // the input box titled text answered with key, typed text answer
        Sure,      // the question titled text answered yes (true) or no
        Question,  // the question titled text answered with key
        Quit       // the worker ends the entry, as its quit handler does
    };
    Kind kind;
    QString text;
    int key = 0;
    QString answer;
    bool yes = false;
};

inline Act input(const QString& title, const char* typed, int key = Qt::Key_F4)
{
    return {Act::Input, title, key, QString::fromLatin1(typed), false};
}
inline Act sure(const QString& title, bool yes)
{
    return {Act::Sure, title, 0, {}, yes};
}
inline Act question(const QString& title, int key)
{
    return {Act::Question, title, key, {}, false};
}

// An event stored before the correction.
struct Stored
{
    uint bib;
    uint run;
    uint channel;
    qint64 ticks;
};

class RaceWithBoxesTest : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        UI::Clock::setFixedTicks(RaceDay + 12 * Hour);
        create();
        UI::registerShellTypes();
        raceFile = std::make_unique<TestRaceFile>();
        race = raceFile->openRace();
        race->setProgramType(UI::RunningRace::SingleStartProgram);
        race->setGroupsModel(std::make_unique<UI::GroupsListModelEx>(race.data()));
        race->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
        race->setProgram(std::make_unique<UI::PrgSingleStart>());
        application().setRunningRace(race);
        race->setOutputs(&printer, &serial);
        printer.setRunningRace(race.data());
        QObject::connect(application().infoBarMessage(), &UI::InfoBarMessage::showInfoMessage, &receiver,
                         [this](const QString& text) { infoMessages.append(text); });
        loadPage();
    }

    void TearDown() override
    {
        UI::BoxResponder::uninstall(queue);
        page.reset();
        application().setRunningRace({});
        printer.setRunningRace(nullptr);
        race.reset();
        raceFile.reset();
        ApplicationFixture::TearDown();
        UI::Clock::reset();
    }

    // A time field and the main window's box queue with the real box
    // documents, the queue answering every box of the program.
    void loadPage()
    {
        QQmlComponent component(&engine());
        component.setData(R"(
            import QtQuick 2.15
            import corvantis.Qiv3 1.0
            import "qrc:/customcontrols"
            import "qrc:/forms"
            Item {
                width: 800
                height: 455
                property alias field: field
                property alias queue: queue
                LineInput { id: field; width: 200; height: 30 }
                Item { id: container; anchors.fill: parent }
                // The boxes a correction asks.
                BoxQueue {
                    id: queue
                    container: container
                    messageBoxComponent: Component { MessageBox {} }
                    inputBoxComponent: Component { InputBox {} }
                }
            })",
                          QUrl(QStringLiteral("qrc:/boxanswerstest.qml")));
        page.reset(component.create());
        ASSERT_TRUE(page) << component.errorString().toStdString();
        field = page->property("field").value<QQuickItem*>();
        queue = page->property("queue").value<UI::BoxQueue*>();
        ASSERT_TRUE(field && queue);
        UI::BoxResponder::install(queue);
    }

    UI::EventsListModelEx& model() { return *race->eventsModel(); }

    Entities::EntityPtr<Entities::Event> store(const Stored& stored, qint64 moreFlags = 0)
    {
        using namespace EventFlags;
        const qint64 kind = stored.channel == Start  ? START_BIT_FLAG
                            : stored.channel == Stop ? STOP_BIT_FLAG
                                                     : LAP_BIT_FLAG;
        auto event =
            model().store(boost::none, stored.bib, stored.run, stored.channel, 1, stored.ticks, kind | moreFlags);
        EXPECT_TRUE(event);
        return event;
    }

    // The rows of the race file in row order as
    // "bib/run/channel/flag hex/time of day", and the changes the triggers
    // logged since the mark as "row.column", an inserted row as "row+".
    std::string storedRows() const
    {
        return sqlite3(raceFileName(), QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || "
                                                      "LogicalChannel || '/' || "
                                                      "printf('%x', Flag) || '/' || time((Ticks / 50000) % 86400, "
                                                      "'unixepoch') || "
                                                      "CASE WHEN Ticks / 4320000000 = %1 THEN '' ELSE '+1d' END, ' ') "
                                                      "FROM (SELECT * FROM Events ORDER BY RowIndex)")
                                           .arg(RaceDay / UI::DateTime::QH24));
    }
    void markChangeLog()
    {
        m_changeLogMark = sqlite3(raceFileName(), QStringLiteral("SELECT ifnull(max(id), 0) FROM ChangeLogs"));
    }
    std::string changeLogSinceMark() const
    {
        return sqlite3(raceFileName(),
                       QStringLiteral("SELECT group_concat(entry, ' ') FROM (SELECT CASE WHEN c.OldValue "
                                      "IS NULL "
                                      "THEN e.RowIndex || '+' ELSE e.RowIndex || '.' || c.ColumnName END "
                                      "AS entry "
                                      "FROM ChangeLogs c JOIN Events e ON e.idEvent = c.idEntity WHERE "
                                      "c.id > %1 "
                                      "AND (c.OldValue IS NOT c.NewValue) AND (c.OldValue IS NOT NULL OR "
                                      "c.ColumnName = 'BibNumber') ORDER BY c.id)")
                           .arg(QString::fromStdString(m_changeLogMark)));
    }
    static QString raceFileName() { return qApp->property("DATABASE_NAME").toString(); }

    // Runs the correction on a worker thread of its own, as the program's
    // workers and the list's model thread do, while the operator acts. The
    // result, or nothing when the correction did not end after the acts (it
    // is then ended).
    boost::optional<bool> runWhileActing(const std::function<bool()>& correction, const std::vector<Act>& acts)
    {
        QMutex mutex;
        boost::optional<bool> result;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            const bool corrected = correction();
            QMutexLocker lock(&mutex);
            result = corrected;
        }));
        worker->start();
        for (const Act& act : acts)
            perform(act);
        const bool ended = QTest::qWaitFor([&] { return worker->isFinished(); }, AnswerWaitMs);
        EXPECT_TRUE(ended) << "the correction still waits after the operator's acts";
        while (!worker->wait(100)) {
            if (QObject* shown = queue->shownBox())
                QMetaObject::invokeMethod(shown, "setClose");
            unblock();
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QMutexLocker lock(&mutex);
        return result;
    }

    // The acts on boxes; a fixture with more acts handles the others.
    virtual void perform(const Act& act)
    {
        ASSERT_TRUE(act.kind == Act::Input || act.kind == Act::Sure || act.kind == Act::Question)
            << "an act without a box";
        answerBox(act);
    }
    // Whatever else the correction may wait for, ended.
    virtual void unblock() {}

    void answerBox(const Act& act)
    {
        QObject* box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                box = queue->shownBox();
                return box && box->property("visible").toBool();
            },
            AnswerWaitMs))
            << "no box for \"" << act.text.toStdString() << "\"";
        // A question's header is the question and "Are you sure?".
        const QStringList header = box->property("headerText").toString().split(QLatin1Char('\n'));
        asked.append(header.first());
        EXPECT_EQ(header.first().toStdString(), act.text.toStdString());
        if (act.kind == Act::Sure) {
            EXPECT_EQ(header.value(1).toStdString(), "Are you sure?");
            QMetaObject::invokeMethod(box, "answer", Q_ARG(QVariant, act.yes ? int(Qt::Key_F4) : int(Qt::Key_F5)));
        } else if (act.kind == Act::Question) {
            EXPECT_EQ(header.size(), 1) << "a question of its own, not a sure";
            QStringList keys;
            for (const char* softKey : {"textF1", "textF2", "textF3", "textF4", "textF5"})
                keys.append(box->property(softKey).toString());
            offered.append(keys.join(QLatin1Char(',')));
            QMetaObject::invokeMethod(box, "answer", Q_ARG(QVariant, act.key));
        } else {
            offered.append(box->property("text").toString());
            // The box answers with what its field holds, as its keys do.
            box->property("textField").value<QObject*>()->setProperty("text", act.answer);
            QMetaObject::invokeMethod(box, "answer", Q_ARG(QVariant, act.key), Q_ARG(QVariant, box->property("text")));
        }
        // The box has gone before the next act.
        ASSERT_TRUE(QTest::qWaitFor([&] { return queue->shownBox() != box; }, AnswerWaitMs));
    }

    std::unique_ptr<TestRaceFile> raceFile;
    QSharedPointer<UI::RunningRace> race;
    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    UI::TestSerial::RecordingSerial serial;
    std::unique_ptr<QObject> page;
    QQuickItem* field = nullptr;
    UI::BoxQueue* queue = nullptr;
    QObject receiver;
    QStringList infoMessages;
    // The titles of the boxes shown, and the texts the input boxes offered
    // (the soft keys of a question, separated by ",").
    QStringList asked;
    QStringList offered;

private:
    std::string m_changeLogMark;
};

} // namespace Kx::Qiv3::Test::BoxAnswers
