/*
 * Registers the core resources first, then the qml and fonts trees.
 */
#include "app/resources.h"

#include "core/coreresources.h"

#include <QtGlobal>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initCompiledResources()
{
    Q_INIT_RESOURCE(qml);
    Q_INIT_RESOURCE(fonts);
}

namespace Kx::Qiv3::UI {

void initResources()
{
    initCoreResources();
    initCompiledResources();
}

} // namespace Kx::Qiv3::UI
