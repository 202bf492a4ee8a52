#pragma once

#include <QAbstractListModel>

namespace Kx::Qiv3::Biz {

// What the views call on every list of race data, whatever its entity. The
// entity template below cannot declare invokable members itself, so they
// live here once and the template implements them.
class ListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Reads the list again; false after a failure, which leaves the rows as
    // they were.
    Q_INVOKABLE virtual bool refresh() = 0;
    // Deletes the rows the model holds from the store.
    Q_INVOKABLE virtual bool clear() = 0;
    Q_INVOKABLE bool empty() const { return rowCount() == 0; }
    Q_INVOKABLE bool removeRows(int row, int count, const QModelIndex& parent) override = 0;
    Q_INVOKABLE bool removeRows(int row, int count) { return removeRows(row, count, QModelIndex()); }
};

} // namespace Kx::Qiv3::Biz
