#pragma once

#include <QByteArray>
#include <QHash>
#include <QJSValue>
#include <QQmlParserStatus>
#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QVariant>

namespace Kx::Qiv3::UI {

// The proxy between a list model and its view. Documents configure it by
// role names (sort role, filter role) and a filter text; each subclass adds
// a few values and a fixed filter over the roles of one kind of list model,
// which it addresses by number.
//
// Role names are resolved to numbers only once the proxy is complete: QML
// completes it after its bindings are set, program code that builds a proxy
// calls componentComplete itself. Until then the subclasses' filter values
// are stored without filtering again.
class SortFilterProxyModel : public QSortFilterProxyModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QObject* source READ source WRITE setSource)
    Q_PROPERTY(QByteArray sortRole READ sortRoleName WRITE setSortRoleName NOTIFY sortRoleOChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(QByteArray filterRole READ filterRoleName WRITE setFilterRoleName NOTIFY filterRoleOChanged)
    Q_PROPERTY(QString filterString READ filterString WRITE setFilterString NOTIFY filterStringChanged)
    Q_PROPERTY(FilterSyntax filterSyntax READ filterSyntax WRITE setFilterSyntax NOTIFY filterSyntaxChanged)

public:
    // The values of QRegExp::PatternSyntax.
    enum FilterSyntax { RegExp = QRegExp::RegExp, Wildcard = QRegExp::Wildcard, FixedString = QRegExp::FixedString };
    Q_ENUM(FilterSyntax)

    explicit SortFilterProxyModel(QObject* parent = nullptr);

    int count() const { return rowCount(); }

    QObject* source() const { return sourceModel(); }
    // An object that is not an item model leaves the proxy without a source.
    void setSource(QObject* source);

    QByteArray sortRoleName() const { return m_sortRoleName; }
    void setSortRoleName(const QByteArray& name);
    void setSortOrder(Qt::SortOrder order);
    QByteArray filterRoleName() const { return m_filterRoleName; }
    void setFilterRoleName(const QByteArray& name);
    QString filterString() const { return filterRegExp().pattern(); }
    void setFilterString(const QString& text);
    FilterSyntax filterSyntax() const { return FilterSyntax(filterRegExp().patternSyntax()); }
    void setFilterSyntax(FilterSyntax syntax);

    bool isComplete() const { return m_complete; }

    // The row as a script object: one text property per role name. Out of
    // range, or without a QML engine, the object is empty.
    Q_INVOKABLE QJSValue get(int index) const;
    // The row's value of the named role as text; empty when the row is out
    // of range or no role has that name.
    Q_INVOKABLE QString getData(int idx, const QByteArray& roleName) const;
    // The number of the role with that name; -1 when none.
    Q_INVOKABLE int roleKey(const QByteArray& role) const;
    Q_INVOKABLE void refresh();
    // Tells the views that show the count to read it again.
    Q_INVOKABLE void resetCount();

    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void countChanged();
    void sortRoleOChanged();
    void sortOrderChanged();
    void filterRoleOChanged();
    void filterStringChanged();
    void filterSyntaxChanged();

protected:
    // The fixed filter first, then the filter text.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    // The subclass's own filter over the source row; the base accepts all.
    virtual bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const;
    // The filter text over the filter role, or over every role when no
    // filter role is named.
    bool filterAcceptsText(int sourceRow, const QModelIndex& sourceParent) const;

    // The source value of the role at (sourceRow, column 0).
    QVariant sourceData(int sourceRow, const QModelIndex& sourceParent, int role) const;
    // A filter value counts only when it holds something.
    static bool isSet(const QVariant& value) { return value.isValid() && !value.isNull(); }
    // Unset, or equal to the source value of the role.
    bool matchesWhenSet(const QVariant& value, int sourceRow, const QModelIndex& sourceParent, int role) const;

    // Stores a filter value of a subclass; an equal value changes nothing.
    // A complete proxy filters again before the change is announced.
    template <typename Owner>
    void writeFilterValue(QVariant& stored, const QVariant& value, Owner* owner, void (Owner::*notify)())
    {
        if (stored == value)
            return;
        stored = value;
        if (m_complete)
            invalidateFilter();
        (owner->*notify)();
    }

private:
    void resolveRoleNames(bool onlyWhenDifferent);

    QByteArray m_sortRoleName;
    QByteArray m_filterRoleName;
    bool m_complete = false;
};

} // namespace Kx::Qiv3::UI
