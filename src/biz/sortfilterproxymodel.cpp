/*
 * Filters and sorts a list model for a view, translating role names into the source's role
 * numbers. A name written before completion is only kept; componentComplete, setSource and each
 * change of source model resolve it through roleKey, which reads the source's roleNames. A row
 * passes filterAcceptsRow when the subclass's fixed filter and then the filter text both accept
 * it. Text, syntax and case sensitivity all live in the base class's one QRegExp, so changing one
 * rebuilds the expression from the others.
 */
#include "biz/sortfilterproxymodel.h"

#include <QQmlEngine>

#include <algorithm>

namespace Kx::Qiv3::UI {

SortFilterProxyModel::SortFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Also covers a setSourceModel called directly, which does not pass through setSource.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] { resolveRoleNames(true); });
    // These are the proxy's own rows, so a row that a filter change shows or hides also updates
    // the count.
    connect(this, &QAbstractItemModel::rowsInserted, this, &SortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SortFilterProxyModel::countChanged);
    // A new or reset source comes as a reset: a view bound to the count
    // before the rows came would otherwise keep the old one.
    connect(this, &QAbstractItemModel::modelReset, this, &SortFilterProxyModel::countChanged);
}

void SortFilterProxyModel::setSource(QObject* source)
{
    setSourceModel(qobject_cast<QAbstractItemModel*>(source));
    resolveRoleNames(false);
}

void SortFilterProxyModel::setSortRoleName(const QByteArray& name)
{
    if (name == m_sortRoleName)
        return;
    m_sortRoleName = name;
    if (m_complete)
        setSortRole(roleKey(name));
    emit sortRoleOChanged();
}

void SortFilterProxyModel::setSortOrder(Qt::SortOrder order)
{
    // Column 0 is the only one sorted, the same one that the filter and the row getters read.
    sort(0, order);
    emit sortOrderChanged();
}

void SortFilterProxyModel::setFilterRoleName(const QByteArray& name)
{
    if (name == m_filterRoleName)
        return;
    m_filterRoleName = name;
    if (m_complete)
        setFilterRole(roleKey(name));
    emit filterRoleOChanged();
}

void SortFilterProxyModel::setFilterString(const QString& text)
{
    // Case sensitivity and syntax are carried over from the current expression; a plain
    // QRegExp(text) would put both back to their defaults.
    setFilterRegExp(QRegExp(text, filterCaseSensitivity(), filterRegExp().patternSyntax()));
    emit filterStringChanged();
}

void SortFilterProxyModel::setFilterSyntax(FilterSyntax syntax)
{
    setFilterRegExp(QRegExp(filterRegExp().pattern(), filterCaseSensitivity(), QRegExp::PatternSyntax(syntax)));
    emit filterSyntaxChanged();
}

QJSValue SortFilterProxyModel::get(int index) const
{
    QQmlEngine* engine = qmlEngine(this);
    // Script objects can only be made by an engine; without one the result is an undefined value,
    // not an object.
    if (!engine)
        return QJSValue();
    QJSValue row = engine->newObject();
    if (index < 0 || index >= rowCount())
        return row;
    const QModelIndex proxyIndex = this->index(index, 0);
    const QHash<int, QByteArray> roles = roleNames();
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        row.setProperty(QString::fromUtf8(role.value()), data(proxyIndex, role.key()).toString());
    return row;
}

QString SortFilterProxyModel::getData(int idx, const QByteArray& roleName) const
{
    if (idx < 0 || idx >= rowCount())
        return QString();
    const int role = roleKey(roleName);
    // Stops an unknown name, -1, from reaching data() as a role number.
    if (role < 0)
        return QString();
    return data(index(idx, 0), role).toString();
}

int SortFilterProxyModel::roleKey(const QByteArray& role) const
{
    // The hash is searched by value. Should two roles share a name, which number is found depends
    // on the hash order.
    const QHash<int, QByteArray> roles = roleNames();
    for (auto entry = roles.cbegin(); entry != roles.cend(); ++entry) {
        if (entry.value() == role)
            return entry.key();
    }
    return -1;
}

void SortFilterProxyModel::refresh()
{
    invalidateFilter();
}

void SortFilterProxyModel::resetCount()
{
    emit countChanged();
}

QHash<int, QByteArray> SortFilterProxyModel::roleNames() const
{
    // Without a source there are no roles at all, so every name resolves to -1.
    return sourceModel() ? sourceModel()->roleNames() : QHash<int, QByteArray>();
}

// The filter values written before completion filter now.
void SortFilterProxyModel::componentComplete()
{
    // Must be set before resolveRoleNames, which returns at once while the proxy is incomplete.
    m_complete = true;
    resolveRoleNames(false);
    invalidateFilter();
}

bool SortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The text is not looked at for a row that the fixed filter rejects. Subclasses override
    // filterAcceptsRowCustom, which leaves the text filter in force.
    return filterAcceptsRowCustom(sourceRow, sourceParent) && filterAcceptsText(sourceRow, sourceParent);
}

bool SortFilterProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    Q_UNUSED(sourceRow);
    Q_UNUSED(sourceParent);
    return true;
}

bool SortFilterProxyModel::filterAcceptsText(int sourceRow, const QModelIndex& sourceParent) const
{
    const QRegExp expression = filterRegExp();
    if (expression.isEmpty() || !sourceModel())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!m_filterRoleName.isEmpty()) {
        if (!index.isValid())
            return true;
        // The name is looked up for each row instead of using filterRole(), so it takes effect
        // even before completion. The search finds a match anywhere: a fixed string "12" accepts
        // "112".
        return index.data(roleKey(m_filterRoleName)).toString().indexOf(expression) != -1;
    }
    const QList<int> roles = roleNames().keys();
    return std::any_of(roles.cbegin(), roles.cend(), [&](int role) {
        return index.data(role).toString().indexOf(expression) != -1;
    });
}

QVariant SortFilterProxyModel::sourceData(int sourceRow, const QModelIndex& sourceParent, int role) const
{
    if (!sourceModel())
        return QVariant();
    return sourceModel()->index(sourceRow, 0, sourceParent).data(role);
}

bool SortFilterProxyModel::matchesWhenSet(const QVariant& value, int sourceRow, const QModelIndex& sourceParent,
                                          int role) const
{
    // An invalid or null value accepts every row; a value of 5 accepts only the rows whose role
    // holds 5.
    return !isSet(value) || sourceData(sourceRow, sourceParent, role) == value;
}

// A new source may number its roles differently. Written by the document or
// by program code, every resolution is applied; after a change of source
// only a number that moved is set, so that an unchanged role does not sort
// or filter again.
void SortFilterProxyModel::resolveRoleNames(bool onlyWhenDifferent)
{
    if (!m_complete)
        return;
    // An empty name leaves the base class's current role number alone.
    if (!m_sortRoleName.isEmpty()) {
        const int role = roleKey(m_sortRoleName);
        // If the name stood for 258 and the new source numbers it 260, the role is set; if it is
        // still 258, the call is spared.
        if (!onlyWhenDifferent || role != sortRole())
            setSortRole(role);
    }
    if (!m_filterRoleName.isEmpty()) {
        const int role = roleKey(m_filterRoleName);
        if (!onlyWhenDifferent || role != filterRole())
            setFilterRole(role);
    }
}

} // namespace Kx::Qiv3::UI
