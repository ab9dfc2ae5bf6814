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
    // What the build will make of the password: "A password is set." while
    // the field is empty and the album keeps its own password's hash; the
    // build's refusal while the login is on with an empty or the factory
    // password; else hidden.
    QLabel* fphploginsetnote = nullptr;

    void fphploginbox_Action();

private:
    void showPasswordNote();
    bool storedHashed_ = false; // the album holds a hash, which the field never shows
    bool storedWeak_ = false;   // ...and it is that of no password or the factory one
};

} // namespace prefs
