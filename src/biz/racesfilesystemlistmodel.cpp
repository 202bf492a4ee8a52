#include "biz/racesfilesystemlistmodel.h"

namespace Kx::Qiv3::Biz {

RacesFileSystemListModel::RacesFileSystemListModel(QObject* parent, DataSource dataSource, bool)
    : QAbstractListModel(parent), m_dataSource(std::move(dataSource))
{
}

int RacesFileSystemListModel::rowCount(const QModelIndex&) const
{
    return 0;
}

QVariant RacesFileSystemListModel::data(const QModelIndex&, int) const
{
    return QVariant();
}

} // namespace Kx::Qiv3::Biz
