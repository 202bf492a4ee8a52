/*
 * Runs the sort and filter proxy over a small in-memory list of four people and compares the rows,
 * role numbers and signals it gives back. Each test starts from a fresh source, so rows edited in
 * one test don't reach the next. Most tests take a proxy that already has its source and is
 * complete, set its properties and read the result by role number. Those about completion and
 * about a late source make the proxy themselves, because there the order of the calls is what is
 * tested. The last test drives the same class from a QML document.
 */
#include "biz/sortfilterproxymodel.h"
#include "core/constants.h"
#include "proxysourcemodel.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using UI::SortFilterProxyModel;

namespace {

// Starting at Qt::UserRole keeps these numbers apart from Qt::DisplayRole, which the proxy reports
// while a role name is unresolved.
constexpr int NameRole = Qt::UserRole;
constexpr int CityRole = Qt::UserRole + 1;
constexpr int AgeRole = Qt::UserRole + 2;

class ProxyBaseTest : public ::testing::Test
{
protected:
    // The ages are in neither rising nor falling order, so a sort in either direction shows, and
    // two rows share Bern, so a filter can keep more than one. Tests also rely on positions: row 0
    // is Anna, row 3 is Dario.
    ProxyBaseTest()
        : source({{NameRole, "Name"}, {CityRole, "City"}, {AgeRole, "Age"}},
                 {row("Anna", "Bern", 31), row("Bruno", "Chur", 25), row("Carla", "Aarau", 40),
                  row("Dario", "Bern", 19)})
    {
    }

    static ProxySourceModel::Row row(const QString& name, const QString& city, int age)
    {
        return {{NameRole, name}, {CityRole, city}, {AgeRole, age}};
    }

    // A proxy as a document makes it: values first, then completion.
    std::unique_ptr<SortFilterProxyModel> completeProxy()
    {
        auto proxy = std::make_unique<SortFilterProxyModel>();
        proxy->setSource(&source);
        proxy->componentComplete();
        return proxy;
    }

    // Proxies hold a pointer to this member; those made in a test body are gone before the fixture
    // is destroyed.
    ProxySourceModel source;
};

TEST_F(ProxyBaseTest, RoleNamesResolveOnlyOnceTheProxyIsComplete)
{
    SortFilterProxyModel proxy;
    QSignalSpy sortRoleChanged(&proxy, &SortFilterProxyModel::sortRoleOChanged);
    proxy.setSource(&source);
    proxy.setSortRoleName("Age");
    proxy.setFilterRoleName("City");
    // Giving the name already set must stay silent: the spy counts one change for the two calls
    // with "Age".
    proxy.setSortRoleName("Age");
    EXPECT_EQ(sortRoleChanged.count(), 1);
    // Source and names are both known by now, yet the numbers stay at Qt::DisplayRole until
    // componentComplete() resolves them.
    EXPECT_EQ(proxy.sortRole(), Qt::DisplayRole);
    EXPECT_EQ(proxy.filterRole(), Qt::DisplayRole);

    proxy.componentComplete();
    EXPECT_EQ(proxy.sortRole(), AgeRole);
    EXPECT_EQ(proxy.filterRole(), CityRole);

    proxy.setSortRoleName("Name");
    EXPECT_EQ(proxy.sortRole(), NameRole);
    // After completion a new name resolves at once, and a name the source lacks gives -1 instead
    // of keeping the number of "Name".
    proxy.setSortRoleName("Nothing");
    EXPECT_EQ(proxy.sortRole(), -1);
}

TEST_F(ProxyBaseTest, ANewSourceResolvesTheRoleNamesAgainstItsOwnNumbers)
{
    auto proxy = completeProxy();
    proxy->setSortRoleName("Age");
    // "Age" has the number Qt::UserRole + 7 here and Qt::UserRole + 2 in the fixture, so a number
    // kept from the former source would show.
    ProxySourceModel other({{Qt::UserRole + 7, "Age"}}, {{{Qt::UserRole + 7, 3}}});
    proxy->setSource(&other);
    EXPECT_EQ(proxy->sortRole(), Qt::UserRole + 7);
    proxy->setSource(&source);
    EXPECT_EQ(proxy->sortRole(), AgeRole);
}

TEST_F(ProxyBaseTest, AnObjectThatIsNoModelLeavesTheProxyWithoutSource)
{
    auto proxy = completeProxy();
    QObject notAModel;
    // The proxy already has a good source, so the checks show that a wrong object displaces it and
    // isn't merely ignored.
    proxy->setSource(&notAModel);
    EXPECT_EQ(proxy->source(), nullptr);
    EXPECT_EQ(proxy->count(), 0);
    EXPECT_TRUE(proxy->roleNames().isEmpty());
}

TEST_F(ProxyBaseTest, TheFilterTextMatchesTheFilterRoleOrElseAnyRole)
{
    struct Case
    {
        const char* filterRole;
        QString text;
        SortFilterProxyModel::FilterSyntax syntax;
        QStringList names;
    };
    // Names are listed in source order, as no sort role is set. "^[AC]" finds Chur and Aarau,
    // hence Bruno and Carla. "r.o" tells the syntaxes apart: as an expression it matches "rio" in
    // Dario, as fixed text it needs a dot that no name has.
    const Case cases[] = {
        {"", QString(), SortFilterProxyModel::RegExp, {"Anna", "Bruno", "Carla", "Dario"}},
        {"City", "Bern", SortFilterProxyModel::RegExp, {"Anna", "Dario"}},
        {"City", "^[AC]", SortFilterProxyModel::RegExp, {"Bruno", "Carla"}},
        {"City", "B*n", SortFilterProxyModel::Wildcard, {"Anna", "Dario"}},
        {"Name", "r.o", SortFilterProxyModel::FixedString, {}},
        {"Name", "r.o", SortFilterProxyModel::RegExp, {"Dario"}},
        // Without a filter role a match in any role keeps the row.
        {"", "a", SortFilterProxyModel::RegExp, {"Anna", "Carla", "Dario"}},
        {"", "40", SortFilterProxyModel::FixedString, {"Carla"}},
        // A filter role that names no role reads an empty text.
        {"Nothing", "B", SortFilterProxyModel::RegExp, {}},
        {"Nothing", "^$", SortFilterProxyModel::RegExp, {"Anna", "Bruno", "Carla", "Dario"}},
    };
    for (const Case& c : cases) {
        // A new proxy for each case keeps the filter of one from affecting the next.
        auto proxy = completeProxy();
        // Made before the filter is set, so the row changes it causes are checked too, and
        // destroyed before the proxy it watches.
        ModelRulesCheck rules(proxy.get());
        proxy->setFilterRoleName(c.filterRole);
        proxy->setFilterSyntax(c.syntax);
        proxy->setFilterString(c.text);
        EXPECT_EQ(proxy->filterString(), c.text);
        EXPECT_EQ(proxy->filterSyntax(), c.syntax);
        QStringList names;
        for (const QVariant& name : columnOf(*proxy, NameRole))
            names.append(name.toString());
        EXPECT_EQ(names, c.names) << c.filterRole << " " << c.text.toStdString();
    }
}

TEST_F(ProxyBaseTest, SortingStartsWithTheSortOrderAndFollowsTheSource)
{
    auto proxy = completeProxy();
    ModelRulesCheck rules(proxy.get());
    QSignalSpy orderChanged(proxy.get(), &SortFilterProxyModel::sortOrderChanged);
    // A sort role alone leaves the source order; the rows move only once setSortOrder() is called.
    proxy->setSortRoleName("Age");
    EXPECT_EQ(integersOf(*proxy, AgeRole), (QList<qlonglong>{31, 25, 40, 19}));

    proxy->setSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(orderChanged.count(), 1);
    EXPECT_EQ(proxy->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(integersOf(*proxy, AgeRole), (QList<qlonglong>{40, 31, 25, 19}));

    // Neither edit is followed by a call on the proxy. Dario's 19 becomes 50 and moves from last
    // to first, and Elia's 33 lands between 40 and 31.
    source.setValue(3, AgeRole, 50);
    source.append(row("Elia", "Sion", 33));
    EXPECT_EQ(integersOf(*proxy, AgeRole), (QList<qlonglong>{50, 40, 33, 31, 25}));
}

TEST_F(ProxyBaseTest, CountFollowsInsertionsRemovalsAndResets)
{
    auto proxy = completeProxy();
    QSignalSpy countChanged(proxy.get(), &SortFilterProxyModel::countChanged);
    proxy->setFilterRoleName("City");
    EXPECT_EQ(proxy->count(), 4);

    proxy->setFilterString("Bern");
    EXPECT_EQ(proxy->count(), 2);
    // The number of signals a filter change sends is left open, so later checks count from this
    // value.
    const int afterFilter = countChanged.count();
    EXPECT_GT(afterFilter, 0);

    source.append(row("Elia", "Bern", 33));
    EXPECT_EQ(countChanged.count(), afterFilter + 1);
    // Anna is in Bern, so the shown rows go from 3 back to 2 with a single signal.
    source.removeAt(0);
    EXPECT_EQ(countChanged.count(), afterFilter + 2);
    EXPECT_EQ(proxy->count(), 2);

    source.reset({row("Fabio", "Bern", 20)});
    EXPECT_EQ(countChanged.count(), afterFilter + 3);
    EXPECT_EQ(proxy->count(), 1);
    // Announces the count although the source hasn't changed since the reset.
    proxy->resetCount();
    EXPECT_EQ(countChanged.count(), afterFilter + 4);
}

// A view binds the count as the page is made, before the source arrives.
TEST_F(ProxyBaseTest, ASourceSetAfterTheCountWasReadTellsTheNewCount)
{
    SortFilterProxyModel proxy;
    proxy.componentComplete();
    QSignalSpy countChanged(&proxy, &SortFilterProxyModel::countChanged);
    EXPECT_EQ(proxy.count(), 0);

    // Completion came first here, the reverse of completeProxy(), so setSource() itself has to
    // announce the count, or a binding that read 0 would keep it.
    proxy.setSource(&source);
    EXPECT_GT(countChanged.count(), 0);
    EXPECT_EQ(proxy.count(), 4);
}

TEST_F(ProxyBaseTest, RowsAreReadByProxyRowAndRoleName)
{
    auto proxy = completeProxy();
    proxy->setSortRoleName("Age");
    proxy->setSortOrder(Qt::AscendingOrder);

    // Ascending ages are 19, 25, 31, 40, so proxy row 0 is source row 3, Dario. Numbers come back
    // as text.
    EXPECT_EQ(proxy->getData(0, "Name"), QStringLiteral("Dario"));
    EXPECT_EQ(proxy->getData(3, "Age"), QStringLiteral("40"));
    EXPECT_EQ(proxy->getData(-1, "Name"), QString());
    EXPECT_EQ(proxy->getData(4, "Name"), QString());
    EXPECT_EQ(proxy->getData(0, "Nothing"), QString());
    EXPECT_EQ(proxy->roleKey("City"), CityRole);
    EXPECT_EQ(proxy->roleKey("city"), -1);
    // Without an engine there is no script object to give.
    EXPECT_TRUE(proxy->get(0).isUndefined());
}

TEST_F(ProxyBaseTest, ADocumentGetsEachRowAsAnObjectOfTexts)
{
    // The program registers its types at start; this layer's tests register
    // only the one the document uses.
    qmlRegisterType<UI::SortFilterProxyModel>(kQmlModuleUri, 1, 0, "SortFilterProxyModel");
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("people"), &source);
    QQmlComponent component(&engine);
    // The import has to match the module and version registered above. The filter keeps Anna (31)
    // and Dario (19), and the descending order puts Anna first; get(proxy.count) is get(2), one
    // past the last row.
    component.setData("import QtQml 2.15\nimport corvantis.Qiv3 1.0\n"
                      "QtObject {\n"
                      "  property var proxy: SortFilterProxyModel {\n"
                      "    source: people; sortRole: \"Age\"; sortOrder: Qt.DescendingOrder\n"
                      "    filterRole: \"City\"; filterString: \"Bern\" }\n"
                      "  property var first: proxy.get(0)\n"
                      "  property var outside: proxy.get(proxy.count)\n"
                      "  property int count: proxy.count\n"
                      "}",
                      QUrl());
    // Declared after the engine, so the object is destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("count").toInt(), 2);
    const QVariantMap first = object->property("first").toMap();
    EXPECT_EQ(first.value(QStringLiteral("Name")), QVariant(QStringLiteral("Anna")));
    EXPECT_EQ(first.value(QStringLiteral("Age")), QVariant(QStringLiteral("31")));
    EXPECT_TRUE(object->property("outside").toMap().isEmpty());
}

} // namespace
