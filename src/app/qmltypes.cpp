#include "app/qmltypes.h"

#include "core/utils.h"

#include <QQmlEngine>

namespace Kx::Qiv3::UI {

void registerQmlTypes()
{
    qmlRegisterType<Utils>(kQmlModuleUri, 1, 0, "Utils");
}

} // namespace Kx::Qiv3::UI
