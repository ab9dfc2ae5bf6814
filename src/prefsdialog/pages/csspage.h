// Page 2, "CSS Setup": the link to a style sheet and the local copy whose
// class names fill the class pop-ups of the Fonts page.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace prefs {

// The class list of a style sheet's text: ":" + name for every selector part
// in the order of the text (a leading "." removed, parts holding "/*" left
// out); the empty text when there is none.
QString cssClassList(const QString& sheet);

class CssPage : public PrefsPage {
public:
    CssPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QGroupBox* CssGroup = nullptr;
    QLabel* CssHelpText = nullptr;
    QCheckBox* fCSSBox = nullptr;
    QLabel *fCSSStatic1 = nullptr, *fCSStext = nullptr;
    QPushButton *fCSSselect = nullptr, *fCSSrefresh = nullptr;
    QLineEdit* fCSSURL = nullptr;

    void fCSSBox_Action();
    void fCSSselect_Action();
    void fCSSrefresh_Action();
    void ParseCSS();
    void LoadCSS();
};

} // namespace prefs
