#pragma once

#include "biz/configurationslistmodel.h"

#include <QVariantList>

namespace Kx::Qiv3::UI {

// The configurations as the screens use them, published as
// "ConfigurationsModel".
class ConfigurationsListModelEx : public Biz::ConfigurationsListModel
{
    Q_OBJECT

public:
    explicit ConfigurationsListModelEx(QObject* parent = nullptr, DataSource dataSource = {}, bool refreshNow = true);

    // The configurations of one program and edition as maps of
    // "idConfiguration" and "ConfigurationName", in row order. The rows of
    // the model are not touched; a failure of the store reaches the caller.
    Q_INVOKABLE QVariantList listByProgram(const QString& idProgram, int versionType);
};

} // namespace Kx::Qiv3::UI
