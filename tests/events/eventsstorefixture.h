#pragma once

#include "eventsfixture.h"
#include "paperreading.h"

#include "core/corecontext.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "events/eventslistmodelex.h"
#include "printer/printer.h"
#include "recordingserial.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <string>
#include <memory>

namespace Kx::Qiv3::Test {

using UI::EventsListModelEx;
using namespace EventFlags;

// The flags the stored rows of these tests carry most.
constexpr qint64 Start = START_BIT_FLAG;
constexpr qint64 Lap = LAP_BIT_FLAG;
constexpr qint64 Stop = STOP_BIT_FLAG;
constexpr qint64 Owner = OWNER_FLAG;

inline std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(", ")).toStdString();
}

// A race file with a few events of the fixture's race, the events model over
// it, and the real printer (its paper read by the test) and serial lines of
// the race. The operator's boxes answer as the test says (by default: no)
// and the information bar's messages are kept.
class EventsStoreTest : public EventsRaceTest
{
protected:
    void SetUp() override
    {
        EventsRaceTest::SetUp();
        race->setOutputs(&printer, &serial);
        printer.setRunningRace(race.data());
        s_current = this;
        EventsListModelEx::setOperatorBoxes(&s_boxes);
        UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int, const QString&) { infoMessages.append(text); });
        mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&mailboxes);
    }

    void TearDown() override
    {
        printer.setModels(nullptr, nullptr, nullptr, nullptr, nullptr);
        printer.setRunningRace(nullptr);
        model.reset();
        UI::CoreContext::setMailboxes(nullptr);
        mailboxes.deleteMailboxes();
        UI::CoreContext::setInfoMessageSink({});
        EventsListModelEx::setOperatorBoxes(nullptr);
        s_current = nullptr;
        EventsRaceTest::TearDown();
    }

    // An event of the race as an earlier session left it; the model opened
    // afterwards lists it.
    void insert(qlonglong bib, qlonglong run, qlonglong channel, qint64 flag, qint64 ticks = 0)
    {
        exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                            "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 0)"),
             {newEventKey(), raceEntity->Key(), m_nextRow++, bib, run, ticks ? ticks : 50000 * (m_nextRow + 1),
              channel, flag});
    }

    EventsListModelEx& openModel()
    {
        model = std::make_unique<EventsListModelEx>(race.data());
        printer.setModels(model.get(), nullptr, nullptr, nullptr, nullptr);
        return *model;
    }

    // The stored events of the race in row order, as "bib/run/channel/flag"
    // (flag in hexadecimal), separated by spaces.
    std::string stored() const { return storedRows().join(QLatin1Char(' ')).toStdString(); }
    static std::string rows(const QStringList& rows) { return rows.join(QLatin1Char(' ')).toStdString(); }
    QStringList storedRows() const
    {
        QSqlQuery query =
            exec(QStringLiteral("SELECT BibNumber, Run, LogicalChannel, Flag FROM Events WHERE idRace = ? "
                                "ORDER BY RowIndex"),
                 {raceEntity->Key()});
        QStringList rows;
        while (query.next()) {
            rows.append(row(query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong(),
                            query.value(3).toLongLong()));
        }
        return rows;
    }

public:
    static QString row(qlonglong bib, qlonglong run, qlonglong channel, qint64 flag)
    {
        return QStringLiteral("%1/%2/%3/0x%4").arg(bib).arg(run).arg(channel).arg(flag, 0, 16);
    }

protected:

    // From now on the race file refuses the statement: "INSERT" or "UPDATE"
    // of an event.
    static void refuseEventWrites(const char* statement)
    {
        exec(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE %1 ON Events BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QLatin1String(statement)));
    }

    // What the outputs were asked, as "kind bib" and "line bib".
    QStringList sentKinds() const
    {
        QStringList sent;
        for (const UI::TestSerial::RecordingSerial::EventOutput& output : serial.sentEvents())
            sent.append(QStringLiteral("%1 %2").arg(QLatin1Char(output.kind)).arg(output.event->BibNumber()));
        return sent;
    }
    // The event lines on the paper, as "kind bib" (paperreading.h).
    QStringList printedLines() const { return UI::TestPaper::eventLinesOn(printer, paper.lines()); }

    // The time lines of results on the paper, as "bib heading" for each
    // number line followed by time lines: STOP for a stop's, SPLT for a
    // split's (a lap's lines alone: LAP).
    std::string timeBlocks() const
    {
        QStringList blocks;
        const QStringList lines = paper.lines();
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QRegularExpressionMatch number = QRegularExpression(QStringLiteral("^[NF] (\\d+) ")).match(lines.at(i));
            if (!number.hasMatch())
                continue;
            QString heading;
            for (int j = i + 1; j < lines.size() && lines.at(j).startsWith(QStringLiteral("   ")); ++j) {
                const QString word = lines.at(j).mid(3, 4);
                if (word == QLatin1String("STOP") || word == QLatin1String("SPLT") || heading.isEmpty())
                    heading = word.trimmed();
            }
            if (!heading.isEmpty())
                blocks.append(number.captured(1) + QLatin1Char(' ') + heading);
        }
        return blocks.join(QStringLiteral(", ")).toStdString();
    }
    // The commands waiting in a mailbox, as "code a".
    QStringList takeMailbox(int index)
    {
        QStringList commands;
        while (const auto command = UI::Utils::getMailboxCommand(index, 0))
            commands.append(QStringLiteral("%1 %2").arg(command->id).arg(command->a.toString()));
        return commands;
    }

    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    UI::TestSerial::RecordingSerial serial;
    UI::WorkerMailboxes mailboxes;
    std::unique_ptr<EventsListModelEx> model;
    QStringList infoMessages;
    // The questions asked, in order, and how they are answered.
    QStringList asked;
    std::function<bool(const QString&)> answerSure = [](const QString&) { return false; };
    std::function<int(const QString&, const QStringList&)> answerQuestion = [](const QString&, const QStringList&) {
        return int(Qiv3Enum::QKEY_F5);
    };

private:
    static bool sure(const QString& title)
    {
        s_current->asked.append(title);
        return s_current->answerSure(title);
    }
    static int question(const QString& title, const QStringList& keys, int, int)
    {
        s_current->asked.append(title);
        return s_current->answerQuestion(title, keys);
    }

    static inline EventsStoreTest* s_current = nullptr;
    static inline const EventsListModelEx::OperatorBoxes s_boxes{&sure, &question};
    int m_nextRow = 0;
};

} // namespace Kx::Qiv3::Test
