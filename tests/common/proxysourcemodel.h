#pragma once

#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QHash>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Kx::Qiv3::Test {

// A list model of plain rows, one value per role number, standing for the
// list models that the proxies sit over: the proxies know those only by
// their role numbers.
class ProxySourceModel : public QAbstractListModel
{
public:
    using Row = QHash<int, QVariant>;

    explicit ProxySourceModel(QHash<int, QByteArray> roles, QVector<Row> rows = {}, QObject* parent = nullptr)
        : QAbstractListModel(parent), m_roles(std::move(roles)), m_rows(std::move(rows))
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return QVariant();
        return m_rows.at(index.row()).value(role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.row() >= m_rows.size() || !m_roles.contains(role))
            return false;
        m_rows[index.row()][role] = value;
        emit dataChanged(index, index, {role});
        return true;
    }

    QHash<int, QByteArray> roleNames() const override { return m_roles; }

    QVariant value(int row, int role) const { return m_rows.at(row).value(role); }
    void setValue(int row, int role, const QVariant& value) { setData(index(row), value, role); }

    void append(const Row& row)
    {
        beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
        m_rows.append(row);
        endInsertRows();
    }

    void removeAt(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }

    void reset(const QVector<Row>& rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    // Tells the views that the row changed, as a model does after an edit.
    void touch(int row) { emit dataChanged(index(row), index(row)); }

private:
    QHash<int, QByteArray> m_roles;
    QVector<Row> m_rows;
};

// Checks the proxy against the item-model rules for as long as it lives;
// the test fails on the first rule broken.
class ModelRulesCheck
{
public:
    explicit ModelRulesCheck(QAbstractItemModel* model)
        : m_tester(std::make_unique<QAbstractItemModelTester>(
              model, QAbstractItemModelTester::FailureReportingMode::Warning))
    {
    }

    ~ModelRulesCheck()
    {
        m_tester.reset();
        for (const QString& message : m_log.messages())
            EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
    }

private:
    LogCapture m_log;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// The values of one role over the proxy's rows, in proxy order.
inline QVariantList columnOf(const QAbstractItemModel& proxy, int role)
{
    QVariantList values;
    for (int row = 0; row < proxy.rowCount(); ++row)
        values.append(proxy.index(row, 0).data(role));
    return values;
}

inline QList<qlonglong> integersOf(const QAbstractItemModel& proxy, int role)
{
    QList<qlonglong> values;
    for (int row = 0; row < proxy.rowCount(); ++row)
        values.append(proxy.index(row, 0).data(role).toLongLong());
    return values;
}

// Runs one filter case over a complete proxy and gives the values of the
// role that identifies the rows shown.
template <typename Proxy>
QList<qlonglong> shownRows(ProxySourceModel& source, const std::function<void(Proxy&)>& configure, int idRole)
{
    Proxy proxy;
    proxy.setSource(&source);
    proxy.componentComplete();
    ModelRulesCheck rules(&proxy);
    configure(proxy);
    return integersOf(proxy, idRole);
}

} // namespace Kx::Qiv3::Test
