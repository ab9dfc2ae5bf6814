// Page 14, "Header / Footer": the texts above and below the image table, with
// a sample index page that follows every keystroke.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QPlainTextEdit;

namespace fw {
class Canvas;
}

namespace prefs {

class HeaderFooterPage : public PrefsPage {
public:
    HeaderFooterPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QPlainTextEdit *fHeaderField = nullptr, *fFooterField = nullptr;
    QLabel *StaticheadText = nullptr, *StaticFootText = nullptr;
    fw::Canvas* SampleCanvas = nullptr;
};

} // namespace prefs
