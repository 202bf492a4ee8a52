#include "core/coreresources.h"

#include <QtGlobal>

// Outside any namespace, as the resource initialiser's name demands.
static void initCoreCompiledResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace Kx::Qiv3::UI {

void initCoreResources()
{
    initCoreCompiledResources();
}

} // namespace Kx::Qiv3::UI
