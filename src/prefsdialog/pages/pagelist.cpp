// The pages of the settings dialog by number. A page that is not built yet is
// a blank page of the panel.
#include "prefsdialog/pages/prefspage.h"

namespace prefs {

QWidget* makePage(MainPrefsWin& window, QWidget* panel, int number)
{
    switch (number) {
    default: return new QWidget(panel);
    }
}

} // namespace prefs
