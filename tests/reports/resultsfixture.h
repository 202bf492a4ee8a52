#pragma once

// A race with results for the results report and the results workbook: its
// athletes, its events (starts, laps and finishes) and the models the
// reports read, and the application's part (wait overlay, boxes, the
// remembered report type) answered by the test.
#include "../events/timesfixture.h"
#include "../racedata/groupsfixture.h"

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
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name) VALUES (?, ?, ?, ?, ?)"),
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
            add(p.bib, StopChannel, p.finish ? boost::optional<qint64>(start + p.finish * Second) : boost::none, finish);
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
};

} // namespace Kx::Qiv3::Test
