// Page 8, "Simple Login": the PHP password gate in front of every page and
// its password.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QLineEdit;

namespace prefs {

class LoginPage : public PrefsPage {
public:
    LoginPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QCheckBox* fphploginbox = nullptr;
    QLineEdit* fphploginpass = nullptr;
    QLabel *fphploginstatic1 = nullptr, *fphploginstatic2 = nullptr;
    QLabel* fphploginsetnote = nullptr; // shown while the album holds a password's hash

    void fphploginbox_Action();
};

} // namespace prefs
