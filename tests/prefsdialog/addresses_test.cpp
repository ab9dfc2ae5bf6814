// The settings dialog refuses to save an address the album's pages would not
// take (one a browser could run as a script), and says why; the setting
// keeps its old value.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "framework/dialogs.h"
#include "framework/setvalue.h"
#include "pages/entities.h"
#include "prefsdialog/customlogowin.h"
#include "prefsdialog/pages/arrowspage.h"
#include "prefsdialog/pages/csspage.h"
#include "prefsdialog/pages/slideshowpage.h"
#include "prefsfixture.h"
#include "settings/vars.h"

using PrefsAddresses = PrefsTest;

// Each case sets the stored link back to the same value, opens a new dialog with the home button
// switched on, types the address into its link field and saves. An address expected to be refused
// must give exactly one message and leave the old value. An accepted one must give no message and
// be stored exactly as typed.
TEST_F(PrefsAddresses, SaveRefusesAnAddressThatCouldRunAScript)
{
    const struct {
        const char* address;
        // Whether the save is expected to take the address. Mixed case, a leading space, a tab
        // inside the scheme and an address starting with two slashes are all expected to be
        // refused; plain links, mailto and relative pages are expected to be kept.
        bool safe;
    } cases[] = {
        {"javascript:alert(1)", false}, {" JaVaScRiPt:x", false}, {"data:text/html,<b>x</b>", false},
        {"vbscript:x", false},          {"java\tscript:x", false}, {"//evil.example", false},
        {"http://ok", true},            {"https://ok", true},      {"mailto:a@b", true},
        {"page.html", true},            {"../up.html", true},
    };
    // The value put back before each case, so a refused save can be told apart from one that
    // stored the typed text.
    const QString before = QStringLiteral("http://home.example/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromUtf8(c.address);
        vars.ShowHomeURL = before;
        // Clears the messages left by the previous case, so messages() compares only what this
        // save said.
        fw::Dialogs::get().reset();
        MainPrefsWin& w = MainPrefsWin::showDialog();
        auto& p = w.page<prefs::SlideshowPage>(7);
        // The home button is switched on so that its link is an address in use; the next test
        // shows that a field not in use is stored without a check.
        fw::setState(p.fShowHome, true);
        p.fShowHomeURL->setText(address);
        saveAndWait(w);
        if (c.safe) {
            EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
            EXPECT_EQ(vars.ShowHomeURL, address);
        } else {
            // The expected text comes from unsafeAddressMessage with the field's label, the typed
            // address and the closing phrase. This pins both which field is named and which
            // address is shown.
            EXPECT_EQ(fw::Dialogs::get().messages(),
                      QStringList{unsafeAddressMessage(QStringLiteral("The home button's link"), address,
                                                       QStringLiteral("can not be saved."))});
            EXPECT_EQ(vars.ShowHomeURL, before);
            // A refused save leaves the dialog open. It is destroyed here so that the next case
            // does not start in this case's dialog.
            EXPECT_TRUE(MainPrefsWin::exists());
            MainPrefsWin::destroyInstance();
        }
        settle();
    }
}

// The other addresses are checked where they are in use: the button picture
// addresses, the style sheet, and the logo's link in its own window.
TEST_F(PrefsAddresses, EveryAddressFieldIsChecked)
{
    const QString hostile = QStringLiteral("javascript:alert(1)");
    // Builds the one message expected for a refusal, naming the field given and the hostile
    // address used in every block.
    const auto refused = [&](const char* what) {
        return QStringList{unsafeAddressMessage(QString::fromLatin1(what), hostile, QStringLiteral("can not be saved."))};
    };
    {
        MainPrefsWin& w = MainPrefsWin::showDialog();
        auto& p = w.page<prefs::SlideshowPage>(7);
        fw::setState(p.fSSShow, true);
        // With the slide-show button on and its picture choice at index 2, the path field counts
        // as an address and is checked.
        fw::setIndex(p.fSSIcon, 2);
        p.fSSPath->setText(hostile);
        saveAndWait(w);
        EXPECT_EQ(fw::Dialogs::get().messages(), refused("The slide-show button's picture address"));
        // Not in use as an address: saved as it stands.
        fw::setIndex(p.fSSIcon, 0);
        fw::Dialogs::get().reset();
        saveAndWait(w);
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
        EXPECT_EQ(vars.SSPath, hostile);
        settle();
    }
    {
        MainPrefsWin& w = MainPrefsWin::showDialog();
        auto& p = w.page<prefs::SlideshowPage>(7);
        fw::setState(p.fShowHome, true);
        // A valid home link is typed, so the only refusal left to expect is the one for the home
        // button's picture path.
        p.fShowHomeURL->setText(QStringLiteral("http://ok"));
        fw::setIndex(p.fShowHomeIcon, 2);
        p.fShowHomePath->setText(hostile);
        fw::Dialogs::get().reset();
        saveAndWait(w);
        EXPECT_EQ(fw::Dialogs::get().messages(), refused("The home button's picture address"));
        MainPrefsWin::destroyInstance();
        settle();
    }
    {
        MainPrefsWin& w = MainPrefsWin::showDialog();
        auto& css = w.page<prefs::CssPage>(2);
        fw::setState(css.fCSSBox, true);
        css.fCSSURL->setText(hostile);
        fw::Dialogs::get().reset();
        saveAndWait(w);
        EXPECT_EQ(fw::Dialogs::get().messages(), refused("The style sheet address"));
        // This checks only that the hostile text did not become the stored style sheet address.
        EXPECT_NE(vars.CSSURL, hostile);
        MainPrefsWin::destroyInstance();
        settle();
    }
    {
        MainPrefsWin& w = MainPrefsWin::showDialog();
        auto& arrows = w.page<prefs::ArrowsPage>(16);
        fw::setIndex(arrows.fLogoPop, 2);
        arrows.CustomLogoButton->click();
        CustomLogoWin& logo = CustomLogoWin::instance();
        QImage pic(60, 20, QImage::Format_RGB32);
        pic.fill(Qt::darkGreen);
        const QString jpeg = tempPath("logo.jpg");
        ASSERT_TRUE(pic.save(jpeg));
        fw::Dialogs::get().reset();
        // The JPEG is queued as the answer to the next file choice, so selectButton takes it
        // without a real dialog.
        fw::Dialogs::get().queue(jpeg);
        logo.selectButton->click();
        // The link is read after the picture is chosen, so the check after the refused save looks
        // only at the address.
        const QString link = vars.customlogolink;
        logo.addressField->setText(hostile);
        logo.saveButton->click();
        EXPECT_EQ(fw::Dialogs::get().messages(), refused("The created-with logo's link"));
        EXPECT_EQ(vars.customlogolink, link);
        // The logo window stays open after the refusal, and a second save in it with an https
        // address is stored.
        EXPECT_TRUE(CustomLogoWin::exists());
        logo.addressField->setText(QStringLiteral("https://ok/"));
        logo.saveButton->click();
        EXPECT_EQ(vars.customlogolink, QStringLiteral("https://ok/"));
        MainPrefsWin::destroyInstance();
        settle();
    }
}
