// The Simple Login page says of the album's password what the build will
// make of it: a password of the album's own is set, or (the login on with an
// empty or the factory password) the build's own refusal.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "builder/phpgate.h"
#include "framework/screenshot.h"
#include "framework/textfit.h"
#include "prefsdialog/pages/loginpage.h"
#include "prefsfixture.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"

class LoginNoteTest : public PrefsTest {};

TEST_F(LoginNoteTest, ThePageSaysWhatTheBuildWillSay)
{
    const QString isSet = QStringLiteral("A password is set.");
    const QString refused = builder::noOwnPasswordText();
    struct Case {
        const char* name;
        QString password; // hashed as an album read back holds it
        bool login;
        QString note; // "" hidden
    };
    const Case cases[] = {
        {"its own password", QStringLiteral("s3cret"), true, isSet},
        {"the factory password", Vars{}.PHPLoginPass, true, refused},
        {"an empty password", QString(), true, refused},
        {"the factory password, login off", Vars{}.PHPLoginPass, false, QString()},
        {"its own password, login off", QStringLiteral("s3cret"), false, isSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vars.PHPLogin = c.login;
        vars.PHPLoginPass = loginpassword::hash(c.password, QByteArray(16, 's'));
        ASSERT_TRUE(loginpassword::isHash(vars.PHPLoginPass));
        const QString build = builder::loginCheckMessage();
        EXPECT_EQ(build.isEmpty(), c.note != refused) << build.toStdString();
        if (!build.isEmpty())
            EXPECT_TRUE(build.startsWith(refused + QLatin1Char('\r'))) << build.toStdString();

        MainPrefsWin& w = MainPrefsWin::showDialog();
        auto& login = w.page<prefs::LoginPage>(8);
        EXPECT_EQ(login.fphploginpass->text(), QString());
        EXPECT_EQ(login.fphploginsetnote->isHidden(), c.note.isEmpty());
        if (!c.note.isEmpty())
            EXPECT_EQ(login.fphploginsetnote->text(), c.note);
        if (c.note == refused) {
            w.turnToPage(8);
            QCoreApplication::processEvents();
            fw::saveScreenshot(&w, screenshotPath(QStringLiteral("login_no_own_password.png")));
            EXPECT_TRUE(fw::textFitProblems(&w).isEmpty()) << fw::textFitProblems(&w).join('\n').toStdString();
        }

        // A password typed replaces the stored one: the note goes, and the
        // factory password typed is refused as the build would.
        login.fphploginpass->setText(QStringLiteral("typed one"));
        EXPECT_TRUE(login.fphploginsetnote->isHidden());
        login.fphploginpass->setText(Vars{}.PHPLoginPass);
        EXPECT_EQ(login.fphploginsetnote->isHidden(), !c.login);
        login.fphploginpass->clear();
        EXPECT_EQ(login.fphploginsetnote->isHidden(), c.note.isEmpty());
        // Turning the login on or off turns the refusal with it.
        if (c.note != isSet) {
            login.fphploginbox->click();
            EXPECT_EQ(login.fphploginsetnote->isHidden(), c.login);
        }
        w.CancelButton1_Action();
        settle();
    }
}
