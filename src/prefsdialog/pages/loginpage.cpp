#include "prefsdialog/pages/loginpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "builder/phpgate.h"
#include "framework/dialogs.h"
#include "framework/setvalue.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/commentspage.h"
#include "prefsdialog/pages/outputpage.h"
#include "settings/appstate.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"

namespace prefs {

LoginPage::LoginPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    auto* g = at(new QGroupBox(QStringLiteral("Simple Login using php")), 150, 35, 594, 400);
    g->setObjectName(QStringLiteral("LoginGroup"));
    g->setFont(systemFont(12));
    QWidget* in = g;
    fphploginbox = at(new QCheckBox(QStringLiteral("Enable Simple Login (requires php and uses sessions)")), 166, 62,
                      500, 20, in);
    fphploginbox->setFont(systemFont(12));
    fphploginstatic1 = label(QStringLiteral("Password:"), 186, 94, 80, 20, 12, in);
    fphploginpass = at(new QLineEdit, 270, 92, 200, 22, in);
    // Shown as dots: the password is a secret of the album's owner.
    fphploginpass->setEchoMode(QLineEdit::Password);
    // An album read back holds only the password's hash: the field stays
    // empty and this says what the build will make of the password.
    // Two lines beside the field: the build's refusal is longer than the
    // room before the group's edge, and the explanation starts just below.
    fphploginsetnote = label(QStringLiteral("A password is set."), 478, 88, 262, 34, 11, in);
    fphploginsetnote->setWordWrap(true);
    fphploginsetnote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fphploginsetnote->setVisible(false);
    // Line breaks as the label shows them.
    const QString cr = QStringLiteral("\n");
    QString text = QStringLiteral("Simple Login requires people viewing your albums over the web to login to your "
                                  "albums to view your albums.")
        + cr + QStringLiteral("Useful if you only want certain people to view your pages.") + cr + cr
        + QStringLiteral("This is just a simple login scheme: each page holds a php code block with a one-way hash "
                         "of the Password (bcrypt), never the Password itself, and checks what the visitor types "
                         "against it. The way PHP works is that the PHP code is processed and then HTML sent to the "
                         "client. If your web host is PHP compatible and the files ending with php then only the "
                         "output from the php is sent to the user (the hash stays on the server and out of view)")
        + cr + cr
        + QStringLiteral("More advanced login schemes require either storing the password in a database or file, but "
                         "due to requiring specific web host information we are only providing a simple "
                         "implementation.")
        + cr + cr + cr
        + QStringLiteral("Note: The resulting pages will only be viewable on a php compatible server (which also "
                         "needs to have sessions available). ");
    fphploginstatic2 = label(text, 166, 126, 560, 290, 0, in);
    fphploginstatic2->setWordWrap(true);
    fphploginstatic2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fw::bindHandler(fphploginbox, [this] { fphploginbox_Action(); });
    connect(fphploginpass, &QLineEdit::textChanged, this, [this] { showPasswordNote(); });
}

void LoginPage::showPasswordNote()
{
    // An empty field keeps the stored hash; a typed password replaces it.
    const QString typed = fphploginpass->text();
    const bool keepsHash = typed.isEmpty() && storedHashed_;
    const bool weak = keepsHash ? storedWeak_ : typed.isEmpty() || typed == Vars{}.PHPLoginPass;
    if (weak && fphploginbox->isChecked())
        fphploginsetnote->setText(builder::noOwnPasswordText());
    else if (keepsHash && !weak)
        fphploginsetnote->setText(QStringLiteral("A password is set."));
    fphploginsetnote->setVisible((weak && fphploginbox->isChecked()) || (keepsHash && !weak));
}

void LoginPage::fphploginbox_Action()
{
    // A click turns the pages to ".php" while the gate or the comments are
    // on, and back when both are off; the load does not.
    if (win.PassedWindowFirstShot)
        win.page<OutputPage>(12).phpPagesChanged(fphploginbox->isChecked()
                                                 || win.page<CommentsPage>(9).UserCommentsBox->isChecked());
    const bool on = fphploginbox->isChecked();
    fphploginpass->setEnabled(on);
    fphploginstatic1->setEnabled(on);
    fphploginsetnote->setEnabled(on);
    fphploginstatic2->setEnabled(on);
    showPasswordNote();
}

void LoginPage::bind(BindingTable& t)
{
    t.state(fphploginbox, &vars.PHPLogin, QStringLiteral("fphploginbox"), QStringLiteral("vars.PHPLogin"), StepLogin,
            SlotLogin);
    // The stored hash never goes into the field (it is no password, and a
    // save would take it for one): an empty field keeps it.
    t.special(
        QStringLiteral("fphploginpass"), QStringLiteral("vars.PHPLoginPass"), Reading::Text, StepLogin, SlotLogin,
        [this] {
            storedHashed_ = loginpassword::isHash(vars.PHPLoginPass);
            storedWeak_ = storedHashed_ && loginpassword::isWeak();
            fw::setText(fphploginpass, storedHashed_ ? QString() : vars.PHPLoginPass);
            showPasswordNote();
        },
        [this] {
            if (!fphploginpass->text().isEmpty() || !loginpassword::isHash(vars.PHPLoginPass))
                vars.PHPLoginPass = fphploginpass->text();
        },
        [] { return vars.PHPLoginPass; });
    // A gate with an empty password would let anyone in who leaves the field
    // empty, while the album's owner thinks the pages are closed.
    t.check(QStringLiteral("fphploginpass"), [this] {
        if (!fphploginbox->isChecked() || !fphploginpass->text().isEmpty()
            || loginpassword::isHash(vars.PHPLoginPass))
            return true;
        fw::Dialogs::get().message(QStringLiteral("Please enter a password for the Simple Login") + appState.KCr
                                   + QStringLiteral("or turn the Simple Login off."));
        win.turnToPage(8);
        fphploginpass->setFocus();
        return false;
    });
}

} // namespace prefs
