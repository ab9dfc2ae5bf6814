#include "import/albumadd.h"

#include "framework/controls.h"
#include "mainwindow/main.h"
#include "settings/legacyimport.h"
#include "settings/vars.h"

namespace importing {

bool albumHoldsNoImage()
{
    return legacy::holdsNoImage(albumModel);
}

void markModified()
{
    Main::instance().albumChanged();
}

void selectLast()
{
    Main& m = Main::instance();
    m.ReBuildOrderBox();
    m.lb = int(m.contents.size()) - 1;
    m.OrderBox->setListIndex(m.lb);
}

} // namespace importing
