#pragma once

#include <QAbstractListModel>

namespace Kx::Qiv3::Biz {

// The configurations of the current race database, published as
// "ConfigurationsModel". Its rows come with the business layer; so far it
// is empty.
class ConfigurationsListModelEx : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ConfigurationsListModelEx(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        Q_UNUSED(parent);
        return 0;
    }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
};

} // namespace Kx::Qiv3::Biz
