#pragma once

// A race of a race file attached to a printer whose paper the test reads,
// with its events, athletes and groups models, for the printouts of lists:
// events lists, race statistics and starting lists.
#include "../race/racefilefixture.h"
#include "../racedata/groupsfixture.h"
#include "paperrecorder.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "printer/printer.h"
#include "racedata/athleteslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listprintouts_fixture {

using namespace Kx::Qiv3;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using UI::Printer;
using UI::TestPaper::PaperRecorder;

constexpr qint64 TicksPerSecond = 50000;
// 10:00:00 and later times of day.
constexpr qint64 TenOClock = 10 * 3600 * TicksPerSecond;
constexpr uint Start = Qiv3Enum::QSTART;
constexpr uint Stop = Qiv3Enum::QSTOP;

// The paper's lines, as a test compares them.
using Lines = std::vector<std::string>;
inline Lines paperLines(const PaperRecorder& paper)
{
    Lines shown;
    for (const QString& line : paper.lines())
        shown.push_back(line.toStdString());
    return shown;
}

// A race's time precision and rounding, and the lines a printout shows of
// them.
struct PrecisionCase
{
    const char* name;
    uint precision;
    bool iaaf;
    qlonglong rounding;
    bool cronoCut;
    Lines expected;
};

class ListPrintoutsTest : public Kx::Qiv3::Test::RaceFileTest
{
protected:
    void TearDown() override
    {
        closeFixture();
        RaceFileTest::TearDown();
    }

    // A race of the configuration with empty events, athletes and groups
    // models, attached to the printer.
    void openFixture(const char* configuration)
    {
        closeFixture();
        stored = storeRace(QString::fromLatin1(configuration));
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        Kx::Qiv3::Test::groupsModelOf(*race);
        race->setRankingModel(std::make_unique<UI::RankingsListModelEx>(
            race.data(), QUuid::createUuid().toString(QUuid::WithoutBraces), false, true));
        printer.setRunningRace(race.data());
        printer.setIsPrintCrono(true);
    }

    // The race's running displayboard and its board list, as an opened race
    // has them.
    void giveBoards()
    {
        race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>(race.data()));
        race->setDisplayboardsModel(std::make_unique<UI::DisplayboardsListModelEx>(race.data(), race->displayboard()));
    }

    void closeFixture()
    {
        if (!race)
            return;
        printer.setRunningRace(nullptr);
        UI::CoreContext::setOpenRace(nullptr);
        close(race);
    }

    void storeAthlete(uint bib, const QString& surname, const QString& name = QString(),
                      const QString& nation = QString())
    {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, surname, name, nation});
        race->athletesModel()->refresh();
    }

    // An event stored through the race's events model; ticks are seconds
    // after ten o'clock unless absent.
    EventPtr addEvent(uint bib, uint run, uint channel, qint64 flags, const boost::optional<qint64>& seconds)
    {
        const boost::optional<qint64> ticks =
            seconds ? boost::optional<qint64>(TenOClock + *seconds * TicksPerSecond) : boost::none;
        const uint physical = channel == Start ? 1 : 2;
        EventPtr event = race->eventsModel()->store(boost::none, bib, run, channel, physical, ticks, flags);
        EXPECT_TRUE(event) << "event of " << bib;
        return event;
    }

    // The paper's lines up to the footer's date line (the last one), saved for a person to
    // look at; the footer must be there and whole. Blanks that pad a line
    // and the empty lines that lead to the footer are left out.
    QStringList bodyLines(const QString& name)
    {
        paper.save(name);
        QStringList lines = paper.lines();
        const int footer = lines.lastIndexOf(QRegExp(QStringLiteral("^Date: .*")));
        if (footer < 0) {
            ADD_FAILURE() << "no footer: " << joined(lines);
            return lines;
        }
        EXPECT_TRUE(footer + 1 < lines.size() && lines.at(footer + 1).startsWith(QStringLiteral("Hour: ")))
            << joined(lines);
        QStringList body = rightTrimmed(lines.mid(0, footer));
        while (!body.isEmpty() && body.last().isEmpty())
            body.removeLast();
        return body;
    }
    static QStringList rightTrimmed(const QStringList& lines)
    {
        QStringList trimmed;
        for (QString line : lines) {
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            trimmed.append(line);
        }
        return trimmed;
    }
    static std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('|')).toStdString(); }

    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<UI::RunningRace> race;
    Printer printer;
    PaperRecorder paper{printer};
};

} // namespace listprintouts_fixture
