// Page 11, "Movie Options": the kind of movie embedding written into movie pages.
#pragma once
#include "prefsdialog/movietypes.h"
#include "prefsdialog/pages/prefspage.h"

class QGroupBox;

namespace prefs {

class MoviesPage : public PrefsPage {
public:
    MoviesPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QGroupBox* MovieOptionsGroup = nullptr;
    MovieTypeChoice choice;
};

} // namespace prefs
