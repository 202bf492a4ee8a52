#include "../events/timesfixture.h"

#include "core/corecontext.h"
#include "ranking/resultslistmodel.h"
#include "ranking/resultslistsproxymodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kx::Qiv3::Test {
namespace {

using UI::Result;
using UI::ResultsListModel;
using Proxy = UI::ResultsListsProxyModel;

// One result row as the proxy reads it.
struct RowValues
{
    quint32 bib;
    quint32 run;
    quint32 channel;
    quint32 physicalChannel;
    quint32 lane;
    qint64 flag;
    // The flag of the row's event; none: the row has no event.
    boost::optional<qint64> eventFlag;
};

// The results of a race file's race, shown through a proxy.
class ResultsProxyTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        TimesRaceTest::SetUp();
        results = std::make_unique<ResultsListModel>(race.data());
    }

    void TearDown() override
    {
        UI::CoreContext::setOpenRace(nullptr);
        results.reset();
        TimesRaceTest::TearDown();
    }

    Result row(const RowValues& values)
    {
        Result result;
        result.bibNumber = values.bib;
        result.run = values.run;
        result.logicalChannel = values.channel;
        result.physicalChannel = values.physicalChannel;
        result.lane = values.lane;
        result.rankFlags = values.flag;
        if (values.eventFlag) {
            result.event = EventPtr::create(newEventKey());
            result.event->setFlag(*values.eventFlag);
            result.idEvent = result.event->idEvent();
        }
        return result;
    }

    std::unique_ptr<Proxy> completeProxy()
    {
        auto proxy = std::make_unique<Proxy>();
        proxy->setSource(results.get());
        proxy->componentComplete();
        return proxy;
    }

    // The bibs of the proxy's rows, in its order, blank between them.
    static std::string shown(const Proxy& proxy)
    {
        QStringList bibs;
        for (int index = 0; index < proxy.rowCount(); ++index)
            bibs << proxy.index(index, 0).data(ResultsListModel::BibNumberRole).toString();
        return bibs.join(QLatin1Char(' ')).toStdString();
    }

    std::unique_ptr<ResultsListModel> results;
};

// --- Filter ---

constexpr qint64 Start = Flags::START_BIT_FLAG;
constexpr qint64 Lap = Flags::LAP_BIT_FLAG;
constexpr qint64 Stop = Flags::STOP_BIT_FLAG;
constexpr qint64 High = qint64(1) << 33;

class ResultsProxyFilterTest : public ResultsProxyTest
{
protected:
    void SetUp() override
    {
        ResultsProxyTest::SetUp();
        const RowValues rows[] = {
            {1, 1, Qiv3Enum::QSTOP, 2, 1, Stop, Stop | Flags::SWIMMING_AUTO_FLAG},
            {2, 1, 1, 3, 2, Lap, Lap | Flags::SWIMMING_MANUAL_FLAG},
            {3, 2, Qiv3Enum::QSTOP, 2, 3, Stop | 32, Stop | Flags::ANN_FLAG},
            {4, 0, Qiv3Enum::QSTART, 1, 4, Start, boost::none},
            {5, 2, Qiv3Enum::QSTOP, 2, 1, 32, Stop},
            {6, 1, 2, 3, 5, Lap | 16 | High, Lap | High},
        };
        for (const RowValues& values : rows)
            results->add(row(values));
    }
};

// Each filter property alone, by the name the pages write it under.
TEST_F(ResultsProxyFilterTest, EachPropertyFiltersByItsRole)
{
    struct Case
    {
        const char* property;
        QVariant value;
        std::string shown;
    };
    const Case cases[] = {
        {"run", QVariant(), "1 2 3 4 5 6"},
        {"run", QString(""), "1 2 3 4 5 6"},
        {"run", 0, "4"},
        {"run", 2, "3 5"},
        {"run", 2.0, "3 5"},
        {"logicalChannel", Qiv3Enum::QSTOP, "1 3 5"},
        {"physicalChannel", 3, "2 6"},
        {"bibNumber", 5, "5"},
        {"lane", 1, "1 5"},
        {"lane", QString(""), "1 2 3 4 5 6"},
        {"logicalType", Proxy::START_LOGICAL_TYPE, "4"},
        {"logicalType", Proxy::LAP_LOGICAL_TYPE, "2 6"},
        {"logicalType", Proxy::STOP_LOGICAL_TYPE, "1 3"},
        {"logicalType", Proxy::NOT_START_LOGICAL_TYPE, "1 2 3 6"},
        {"logicalType", 5, ""},
        {"andFlag", 0, "1 2 3 4 5 6"},
        {"andFlag", QString(""), "1 2 3 4 5 6"},
        {"andFlag", 48, ""},
        {"andFlag", 36, "3"},
        {"nandFlag", 32, "1 2 4 6"},
        {"norFlag", 32, "1 2 4 6"},
        {"orFlag", 16 | Start, "4 6"},
        {"orFlag2", 32, "3 5"},
        // The masks see the low 32 bits: a mask beyond them tests nothing.
        {"andFlag", High, "1 2 3 4 5 6"},
        {"andEventFlag", Stop | Flags::SWIMMING_AUTO_FLAG, "1"},
        {"nandEventFlag", Flags::ANN_FLAG, "1 2 4 5 6"},
        {"orEventFlag", Flags::SWIMMING_MANUAL_FLAG | Flags::ANN_FLAG, "2 3"},
        {"orEventFlag2", Lap, "2 6"},
        {"norEventFlag", Stop, "2 4 6"},
    };
    for (const Case& c : cases) {
        auto proxy = completeProxy();
        ASSERT_TRUE(proxy->setProperty(c.property, c.value)) << c.property;
        EXPECT_EQ(shown(*proxy), c.shown) << c.property << " = " << c.value.toString().toStdString();
    }
}

TEST_F(ResultsProxyFilterTest, FiltersCombine)
{
    auto proxy = completeProxy();
    proxy->setRun(1);
    proxy->setNandFlag(16);
    proxy->setLogicalType(Proxy::NOT_START_LOGICAL_TYPE);
    EXPECT_EQ(shown(*proxy), "1 2");
}

// A page sets its properties before the proxy is complete; a report
// completes the proxy itself. Only a complete proxy filters, and a write of
// the stored value announces nothing.
TEST_F(ResultsProxyFilterTest, FiltersOnceCompleteAndAnnouncesOnlyChanges)
{
    Proxy proxy;
    proxy.setSource(results.get());
    QSignalSpy runChanged(&proxy, &Proxy::runChanged);
    QSignalSpy typeChanged(&proxy, &Proxy::logicalTypeChanged);
    ASSERT_EQ(proxy.rowCount(), 6);
    proxy.setRun(2);
    EXPECT_EQ(proxy.rowCount(), 6);
    proxy.componentComplete();
    EXPECT_EQ(shown(proxy), "3 5");
    proxy.setRun(2);
    proxy.setLogicalType(Proxy::ALL_LOGICAL_TYPE);
    EXPECT_EQ(runChanged.count(), 1);
    EXPECT_EQ(typeChanged.count(), 0);
    proxy.setLogicalType(Proxy::STOP_LOGICAL_TYPE);
    EXPECT_EQ(typeChanged.count(), 1);
    EXPECT_EQ(shown(proxy), "3");
    proxy.setRun(QVariant());
    EXPECT_EQ(shown(proxy), "1 3");
}

// --- Order ---

struct TimedRow
{
    quint32 bib;
    boost::optional<quint32> group;
    boost::optional<qint64> runTime;
    boost::optional<double> penalty;
};

class ResultsProxyOrderTest : public ResultsProxyTest
{
protected:
    void SetUp() override
    {
        ResultsProxyTest::SetUp();
        // Within a group the higher penalty comes first in the source, so
        // that penalties compared as whole numbers would keep it first.
        const TimedRow rows[] = {
            {1, 1u, 30 * Second, 2.4},
            {6, 0u, 10 * Second, 2.4},
            {3, boost::none, 35 * Second, boost::none},
            {4, 0u, boost::none, 1.0},
            {2, 0u, 40 * Second, 2.3},
            {5, 1u, 20 * Second, 2.3},
        };
        for (const TimedRow& timed : rows) {
            Result result;
            result.bibNumber = timed.bib;
            result.group = timed.group;
            result.netTime = timed.runTime;
            result.penalty = timed.penalty;
            result.averagePenalty = timed.penalty;
            results->add(result);
        }
    }
};

TEST_F(ResultsProxyOrderTest, GroupOrdersAndOtherRoles)
{
    struct Case
    {
        const char* sortRole;
        Qt::SortOrder order;
        std::string shown;
    };
    const Case cases[] = {
        // A row without a group is in group 0; one without a time after the
        // timed rows of its group.
        {"RunTimeByGroup", Qt::AscendingOrder, "6 3 2 4 5 1"},
        {"RunTimeByGroup", Qt::DescendingOrder, "1 5 2 3 6 4"},
        // Penalties are decimals: 2.3 before 2.4.
        {"TotalPenaltyByGroup", Qt::AscendingOrder, "4 2 6 3 5 1"},
        {"TotalPenaltyByGroup", Qt::DescendingOrder, "1 5 6 2 4 3"},
        {"AvgPenaltyByGroup", Qt::AscendingOrder, "4 2 6 3 5 1"},
        {"BibNumber", Qt::AscendingOrder, "1 2 3 4 5 6"},
        {"BibNumber", Qt::DescendingOrder, "6 5 4 3 2 1"},
    };
    for (const Case& c : cases) {
        auto proxy = completeProxy();
        proxy->setSortRoleName(c.sortRole);
        proxy->setSortOrder(c.order);
        EXPECT_EQ(shown(*proxy), c.shown) << c.sortRole << " " << c.order;
    }
}

// The order holds while the results change under a filtered, sorted proxy,
// and the proxy stays a sound item model throughout.
TEST_F(ResultsProxyOrderTest, StaysSoundWhileTheResultsChange)
{
    auto proxy = completeProxy();
    QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    proxy->setSortRoleName(Proxy::RunTimeByGroup);
    proxy->setSortOrder(Qt::AscendingOrder);
    proxy->setNandFlag(32);

    Result late;
    late.bibNumber = 7;
    late.group = 0u;
    late.netTime = 5 * Second;
    results->add(late);
    EXPECT_EQ(shown(*proxy), "7 6 3 2 4 5 1");

    late.rankFlags = 32;
    results->update(late);
    EXPECT_EQ(shown(*proxy), "6 3 2 4 5 1");

    QVector<Result> two(2);
    two[0].bibNumber = 9;
    two[0].netTime = 9 * Second;
    two[1].bibNumber = 8;
    two[1].netTime = 8 * Second;
    results->updateList(two);
    EXPECT_EQ(shown(*proxy), "8 9");
    results->removeRows(0, 1);
    EXPECT_EQ(shown(*proxy), "8");
    results->clear();
    EXPECT_EQ(proxy->rowCount(), 0);
}

// --- Commands of the result lists ---

// They reach the events model of the open race with the event's index, and
// without a race they refuse.
TEST_F(ResultsProxyTest, ListCommandsGoToTheOpenRacesEvents)
{
    add(11, StartChannel, 100 * Second);
    const EventPtr stop = add(11, StopChannel, 130 * Second);
    const int stopIndex = int(stop->RowIndex());
    auto proxy = completeProxy();

    UI::CoreContext::setOpenRace(nullptr);
    EXPECT_FALSE(proxy->changeAux2FromListView(stopIndex, QStringLiteral("7")));
    EXPECT_FALSE(proxy->deleteFromListView(stopIndex, false));
    EXPECT_FALSE(stop->hasFlag(Flags::ANN_FLAG));

    UI::CoreContext::setOpenRace(race);
    EXPECT_TRUE(proxy->changeAux2FromListView(stopIndex, QStringLiteral("7")));
    EXPECT_EQ(model().get(stopIndex)->Aux2(), boost::optional<qint64>(7));
    EXPECT_TRUE(proxy->deleteFromListView(stopIndex, false));
    EXPECT_TRUE(model().get(stopIndex)->hasFlag(Flags::ANN_FLAG));
}

} // namespace
} // namespace Kx::Qiv3::Test
