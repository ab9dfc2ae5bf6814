// Pages 5 and 6, "JS Popup" and "JS Protect": pop-up windows for the images
// and right-click protection with its message.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace prefs {

// The pop-up page: the box turns pop-ups on and the radio buttons choose the window kind, saved
// together as one mode.
class JSPopupPage : public PrefsPage {
public:
    JSPopupPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QCheckBox* PopBox = nullptr;
    QRadioButton *Radionewimg = nullptr, *Radionewformat = nullptr;
    // JSStatic1 to JSStatic4 caption the width and height fields; JSStatic5 is the note on the
    // frames album types.
    QLabel *JSStatic1 = nullptr, *JSStatic2 = nullptr, *JSStatic3 = nullptr, *JSStatic4 = nullptr,
           *JSStatic5 = nullptr;
    QLineEdit *JSwidth = nullptr, *JSHeight = nullptr;

    void PopBox_Action();
    void Radionewimg_Action();
    void Radionewformat_Action();
};

// The protect page: the box enables the right-click message and its three captions.
class JSProtectPage : public PrefsPage {
public:
    JSProtectPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QCheckBox* ProtectBox = nullptr;
    QLabel *RightStatic1 = nullptr, *RightStatic2 = nullptr, *RightStatic3 = nullptr;
    QPlainTextEdit* RightField = nullptr;

    void ProtectBox_Action();
};

} // namespace prefs
