#include "platform/bundled.h"

#include <QtCore/qglobal.h>
#include <QDir>

// The resources live in a static library, whose unreferenced registration
// would be dropped by the linker; registering them by hand keeps them.
static void registerResources()
{
    Q_INIT_RESOURCE(resources);
}

void initBundledFiles()
{
    static const bool done = [] {
        registerResources();
        return true;
    }();
    (void)done;
}
