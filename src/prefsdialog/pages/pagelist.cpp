// The pages of the settings dialog by number. A page that is not built yet is
// a blank page of the panel.
#include "prefsdialog/pages/albumtypepage.h"
#include "prefsdialog/pages/arrowspage.h"
#include "prefsdialog/pages/cellspage.h"
#include "prefsdialog/pages/commentspage.h"
#include "prefsdialog/pages/colourspage.h"
#include "prefsdialog/pages/csspage.h"
#include "prefsdialog/pages/fontspage.h"
#include "prefsdialog/pages/headerfooterpage.h"
#include "prefsdialog/pages/imagespage.h"
#include "prefsdialog/pages/javascriptpages.h"
#include "prefsdialog/pages/loginpage.h"
#include "prefsdialog/pages/metapage.h"
#include "prefsdialog/pages/moviespage.h"
#include "prefsdialog/pages/outputpage.h"
#include "prefsdialog/pages/prefspage.h"
#include "prefsdialog/pages/slideshowpage.h"
#include "prefsdialog/pages/spanningpage.h"

namespace prefs {

// Numbers 0–16 each construct their own page class. Each page is created with `panel` as its Qt
// parent, so the panel owns and deletes it. Page 8 is the Simple Login page and page 12 is Output
// Options, which matches the page numbers that the pages' own code uses.
QWidget* makePage(MainPrefsWin& window, QWidget* panel, int number)
{
    switch (number) {
    case 0: return new ColoursPage(window, panel);
    case 1: return new FontsPage(window, panel);
    case 2: return new CssPage(window, panel);
    case 3: return new CellsPage(window, panel);
    case 4: return new MetaPage(window, panel);
    case 5: return new JSPopupPage(window, panel);
    case 6: return new JSProtectPage(window, panel);
    case 7: return new SlideshowPage(window, panel);
    case 8: return new LoginPage(window, panel);
    case 9: return new CommentsPage(window, panel);
    case 10: return new SpanningPage(window, panel);
    case 11: return new MoviesPage(window, panel);
    case 12: return new OutputPage(window, panel);
    case 13: return new AlbumTypePage(window, panel);
    case 14: return new HeaderFooterPage(window, panel);
    case 15: return new ImagesPage(window, panel);
    case 16: return new ArrowsPage(window, panel);
    // Any other number, such as 17 or -1, gives a plain empty widget that is also parented to the
    // panel.
    default: return new QWidget(panel);
    }
}

} // namespace prefs
