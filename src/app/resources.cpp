#include "app/resources.h"

#include <QtGlobal>

static void initCompiledResources()
{
    Q_INIT_RESOURCE(qml);
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(fonts);
}

namespace Kx::Qiv3::UI {

void initResources()
{
    initCompiledResources();
}

} // namespace Kx::Qiv3::UI
