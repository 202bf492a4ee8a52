#pragma once

// A race with results for the results report and the results workbook: its
// athletes, its events (starts, laps and finishes) and the models the
// reports read, and the application's part (wait overlay, boxes, the
// remembered report type) answered by the test.
#include "../events/timesfixture.h"
#include "../racedata/groupsfixture.h"

#include "events/weathersource.h"
#include "racedata/athleteslistmodelex.h"
#include "ranking/resultslistmodel.h"
#include "reports/reporthost.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kx::Qiv3::Test {

// One athlete's run: split seconds of the laps (0: lap not passed), the
// finish (0: none) and the rest of its finish event.
struct RunPassages
{
    qlonglong bib;
    qlonglong run;
    std::vector<int> laps;
    int finish;
    EventExtras finishExtras{};
    // Penalty points of every lap passage.
    double lapPenalty = 0;
};

// A finish event carrying flag (did not start, did not arrive ...).
inline EventExtras flagged(qint64 flag)
{
    EventExtras extras;
    extras.flag = flag;
    return extras;
}

class ResultsRaceTest : public TimesRaceTest
{
protected:
    static constexpr qint64 StartTicks = 1000000;

    void SetUp() override
    {
        TimesRaceTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        race->setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
        raceEntity->setRaceName(QStringLiteral("Valley Cup"));
        raceEntity->setRaceDate(QDateTime(QDate(2026, 2, 14), QTime(10, 0)));
        UI::ReportHost host;
        host.showWaitPlease = [this](bool showEsc, bool showGauge) {
            ++waitsShown;
            EXPECT_FALSE(showEsc);
            EXPECT_TRUE(showGauge);
        };
        host.hideWaitPlease = [this] { ++waitsHidden; };
        host.chooseItem = [this](int index, const QString& title, const QStringList& list, const QString&,
                                 const QString& cancel) -> boost::optional<int> {
            offered.append({index, title, list, cancel});
            return answer;
        };
        host.showMessage = [this](const QString& text, int timeoutMs) { messages.append({text, timeoutMs}); };
        host.pdfResultType = [this] { return storedType; };
        host.setPdfResultType = [this](int type) { storedType = type; };
        UI::ReportHost::install(host);
    }

    void TearDown() override
    {
        UI::ReportHost::install({});
        race->setResultsModel(nullptr);
        race->setAthletesModel(nullptr);
        TimesRaceTest::TearDown();
    }

    void storeAthlete(qlonglong bib, const QString& surname, const QString& name)
    {
        exec(QStringLiteral(
                 "INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name) VALUES (?, ?, ?, ?, ?)"),
             {newEventKey(), raceEntity->Key(), bib, surname, name});
    }

    // The athlete's start, laps and finish, each run starting later.
    void addPassages(const RunPassages& p)
    {
        const qint64 start = StartTicks + (p.run * 1000 + p.bib) * 10 * Second;
        EventExtras extras;
        extras.run = p.run;
        add(p.bib, StartChannel, start, extras);
        EventExtras lapExtras = extras;
        if (p.lapPenalty != 0)
            lapExtras.penalty = p.lapPenalty;
        for (size_t lap = 0; lap < p.laps.size(); ++lap) {
            if (p.laps[lap])
                add(p.bib, qlonglong(lap + 1), start + p.laps[lap] * Second, lapExtras);
        }
        EventExtras finish = p.finishExtras;
        finish.run = p.run;
        if (p.finish || finish.flag)
            addFinish(p.bib, p.finish ? boost::optional<qint64>(start + p.finish * Second) : boost::none, finish);
    }

    // Five athletes of run 1 with two laps: 4 fastest, then 1 and 2; 3 did
    // not arrive after lap 1, 5 did not start. With a second run, 1 and 4
    // ride again, 1 faster than in run 1.
    void storeRace(bool secondRun)
    {
        storeAthlete(1, QStringLiteral("Rossi"), QStringLiteral("Anna"));
        storeAthlete(2, QStringLiteral("Bianchi"), QStringLiteral("Carla"));
        storeAthlete(3, QStringLiteral("Verdi"), QStringLiteral("Dario"));
        storeAthlete(4, QStringLiteral("Neri"), QStringLiteral("Elena"));
        storeAthlete(5, QStringLiteral("Gallo"), QStringLiteral("Franco"));
        addPassages({1, 1, {60, 120}, 180});
        addPassages({2, 1, {60, 125}, 190});
        addPassages({3, 1, {62}, 0, flagged(Flags::NA_FLAG)});
        addPassages({4, 1, {55, 118}, 175});
        addPassages({5, 1, {}, 0, flagged(Flags::NP_FLAG)});
        if (secondRun) {
            addPassages({1, 2, {58, 119}, 178});
            addPassages({4, 2, {57, 121}, 185});
        }
    }

    // A finish, stamped with the weather station's averages when the test
    // has one, as the events store stamps them.
    EventPtr addFinish(qlonglong bib, const boost::optional<qint64>& ticks, const EventExtras& extras)
    {
        if (!weather)
            return add(bib, StopChannel, ticks, extras);
        auto event = EventPtr::create(newEventKey());
        event->setBibNumber(bib);
        event->setRun(extras.run);
        event->setLogicalChannel(StopChannel);
        event->setPhysicalChannel(2);
        event->setTicks(ticks);
        event->setFlag(extras.flag | Flags::STOP_BIT_FLAG);
        event->setPenalty(extras.penalty);
        event->setidRace(raceEntity);
        weather->setClimaData(event);
        return model().add(event);
    }

    // The models the reports read, as the open race has them.
    void openResults()
    {
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        race->athletesModel()->loadFromIdRace(raceEntity->Key());
        race->setResultsModel(std::make_unique<UI::ResultsListModel>(race.data()));
    }

    struct Offer
    {
        int index;
        QString title;
        QStringList list;
        QString cancel;
    };
    struct Message
    {
        QString text;
        int timeoutMs;
    };

    QTemporaryDir folder;
    int waitsShown = 0;
    int waitsHidden = 0;
    QList<Offer> offered;
    boost::optional<int> answer = 0;
    QList<Message> messages;
    int storedType = 0;
    const UI::WeatherSource* weather = nullptr;
};

} // namespace Kx::Qiv3::Test
