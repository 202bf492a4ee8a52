#pragma once

#include "core/entities/entityptr.h"

#include <QAbstractListModel>

#include <functional>

namespace Kx::Qiv3::Biz {

// The list of race database files, one row per race file of the database
// directory; published as "RacesFileSystemListModel".
class RacesFileSystemListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using DataSource = std::function<Entities::EntityList<Entities::Race>()>;

    // Without a data source the model lists the race files itself; with
    // refreshNow it reads its rows at once.
    RacesFileSystemListModel(QObject* parent, DataSource dataSource, bool refreshNow);

    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    DataSource m_dataSource;
};

} // namespace Kx::Qiv3::Biz
