// The three FTP forms in place and on resize, the settings dialog's open,
// save and hand-over checks, and the progress window's Cancel and close.
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpwindows.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

using FtpFormsTest = PellivoTest;

// Returns placeOf's text for each named child, in the given order, as "name x,y wxh", so one
// comparison checks a whole form.
QStringList places(QWidget* w, std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << placeOf(w, n);
    return out;
}

TEST_F(FtpFormsTest, EveryControlInPlaceAndOnResize)
{
    UploadBrowseWin& b = UploadBrowseWin::instance();
    EXPECT_EQ(b.windowTitle(), "Browse for folder");
    EXPECT_EQ(b.size(), QSize(626, 476));
    const auto browserNames = {"cmdConnect", "cmdUpload", "cmdDownload", "lstDirectory", "popDirectory",
                               "infStatus", "fldLog", "cmdUploadFolder", "cmdSelectFolder", "cmdNewFolder",
                               "cmdCancel", "fldHost", "fldPassword"};
    // Layout at the designed size of 626 x 476. fldHost and fldPassword already sit below 476,
    // outside the window.
    EXPECT_EQ(places(&b, browserNames),
              QStringList({"cmdConnect 514,9 85x20", "cmdUpload 506,113 100x22", "cmdDownload 506,171 100x22",
                           "lstDirectory 19,36 474x265", "popDirectory 20,9 474x20", "infStatus 20,306 585x20",
                           "fldLog 20,328 585x113", "cmdUploadFolder 506,142 100x22", "cmdSelectFolder 505,451 100x20",
                           "cmdNewFolder 394,451 100x20", "cmdCancel 20,451 69x20", "fldHost 85,544 180x22",
                           "fldPassword 85,602 180x22"}));
    // Larger by 174 x 224: the list grows, the buttons follow their edges,
    // and the account fields stay below the bottom edge, out of view.
    b.resize(800, 700);
    // Each coordinate shifts by the size change. For example, cmdConnect moves from x 514 to 688
    // (+174), cmdCancel from y 451 to 675 (+224) with its x and size unchanged, and lstDirectory
    // grows from 474x265 to 648x489.
    EXPECT_EQ(places(&b, browserNames),
              QStringList({"cmdConnect 688,9 85x20", "cmdUpload 680,113 100x22", "cmdDownload 680,171 100x22",
                           "lstDirectory 19,36 648x489", "popDirectory 20,9 648x20", "infStatus 20,530 759x20",
                           "fldLog 20,552 759x113", "cmdUploadFolder 680,142 100x22", "cmdSelectFolder 679,675 100x20",
                           "cmdNewFolder 568,675 100x20", "cmdCancel 20,675 69x20", "fldHost 85,768 180x22",
                           "fldPassword 85,826 180x22"}));
    EXPECT_FALSE(b.fldHost->isVisible());
    EXPECT_FALSE(b.fldPassword->isVisible());
    // The designed height is the smallest the window takes.
    EXPECT_EQ(b.minimumSize(), QSize(500, 476));

    StartUploadWin& s = StartUploadWin::instance();
    EXPECT_EQ(s.windowTitle(), "FTP Upload");
    EXPECT_EQ(s.size(), QSize(290, 259));
    // Equal minimum and maximum sizes fix the settings form at 290 x 259.
    EXPECT_EQ(s.minimumSize(), s.maximumSize());
    EXPECT_EQ(places(&s, {"ftpautobox", "pfldHost", "pfldUser", "pfldPassword", "pfldDir", "pradBinary", "pradASCII",
                          "PASSBox", "browseButton", "cancelButton", "saveButton"}),
              QStringList({"ftpautobox 13,5 262x30", "pfldHost 91,44 180x22", "pfldUser 91,73 180x22",
                           "pfldPassword 91,102 180x22", "pfldDir 91,131 177x22", "pradBinary 20,163 61x20",
                           "pradASCII 91,163 54x20", "PASSBox 168,163 100x20", "browseButton 14,191 115x20",
                           "cancelButton 14,223 69x20", "saveButton 202,223 69x20"}));
    // The settings form keeps its upload button hidden.
    EXPECT_FALSE(s.uploadButton->isVisible());
    EXPECT_EQ(s.pfldPassword->echoMode(), QLineEdit::Password);
    // The form is saved as a screenshot.
    fw::saveScreenshot(&s, screenshotPath("ftp_settings.png"));

    UploadWin& u = UploadWin::instance();
    EXPECT_EQ(u.windowTitle(), "FTP Upload in progress ...");
    EXPECT_EQ(places(&u, {"infStatus", "fldLog", "cancelButton", "logTriangle"}),
              QStringList({"infStatus 21,7 479x20", "fldLog 20,34 459x130", "cancelButton 20,173 69x20",
                           "logTriangle 3,10 12x12"}));
    // The progress window widens by 200: infStatus and fldLog grow by 200, fldLog grows 100 in
    // height, and cancelButton drops 100 from y 173 to 273.
    u.resize(700, 300);
    EXPECT_EQ(places(&u, {"infStatus", "fldLog", "cancelButton"}),
              QStringList({"infStatus 21,7 679x20", "fldLog 20,34 659x230", "cancelButton 20,273 69x20"}));
}

// One hand-over attempt from the settings form to the browse window, with the expected message,
// focus and browser user field.
struct HandOverCase {
    const char* user;
    const char* password;
    const char* host;
    const char* message; // "" when the hand-over succeeds
    const char* focus;
    const char* browserUser; // what the browser's user field holds afterwards
};

TEST_F(FtpFormsTest, HandOverChecksUserPasswordAndHostInThatOrder)
{
    // Checks run in order: user, then password, then host, and only the first empty field is
    // reported. Fields of a single blank count as filled and pass, as does an unreachable host,
    // since nothing connects here.
    const HandOverCase cases[] = {
        {"", "", "", "Please enter a user", "pfldUser", "login"},
        {"me", "", "", "Please enter a password", "pfldPassword", "me"},
        {"me", "pw", "", "Please enter a host or IP address", "pfldHost", "me"},
        {" ", " ", " ", "", "", " "},
        {"me", "pw", "ftp.invalid", "", "", "me"},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.message);
        // State is reset per case so the windows and recorded dialogs of the previous case do not
        // carry over.
        resetPellivoState();
        StartUploadWin& s = StartUploadWin::instance();
        s.pfldUser->setText(c.user);
        s.pfldPassword->setText(c.password);
        s.pfldHost->setText(c.host);
        s.pfldDir->setText("");
        // Checking PASSBox must make the browser's control socket passive on a successful
        // hand-over.
        s.PASSBox->setChecked(true);
        const bool ok = s.SetFTPDefaults();
        EXPECT_EQ(ok, QString(c.message).isEmpty());
        EXPECT_EQ(fw::Dialogs::get().messages(), QString(c.message).isEmpty() ? QStringList() : QStringList{c.message});
        // The browse window may not exist after a refused hand-over, so its user field is checked
        // only when it does.
        if (UploadBrowseWin::exists())
            EXPECT_EQ(UploadBrowseWin::instance().fldUser->text(), c.browserUser);
        if (ok) {
            UploadBrowseWin& b = UploadBrowseWin::instance();
            EXPECT_EQ(b.fldHost->text(), c.host);
            EXPECT_EQ(b.fldPassword->text(), c.password);
            EXPECT_TRUE(b.ControlSocket.usePassiveMode);
            // A successful hand-over fills the browse window without showing it.
            EXPECT_FALSE(b.isVisible());
        }
    }
}

TEST_F(FtpFormsTest, OpenAndSaveCarryTheSettings)
{
    // Neither transfer type is set. Opening the form checks Binary and writes ftpBin back as true.
    vars.ftpBin = false;
    vars.ftpASCII = false;
    StartUploadWin* s = &StartUploadWin::instance();
    EXPECT_TRUE(s->pradBinary->isChecked());
    EXPECT_TRUE(vars.ftpBin);
    s->cancelButton->click();
    // Cancel only schedules the form's deletion. Flushing deferred deletes destroys it, so the
    // next instance() builds a new form from vars.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(StartUploadWin::exists());

    vars.ftpBin = true;
    vars.ftpASCII = true;
    albumModel.ModifiedMBS = false;
    s = &StartUploadWin::instance();
    // With both flags set, the form opens on ASCII.
    EXPECT_TRUE(s->pradASCII->isChecked());
    s->pfldHost->setText(" host with blanks ");
    s->saveButton->click();
    EXPECT_FALSE(vars.ftpBin);
    EXPECT_TRUE(vars.ftpASCII);
    // Save stores the host with its blanks untrimmed, makes the two flags exclusive, and marks the
    // album as modified.
    EXPECT_EQ(vars.ftpHost, " host with blanks ");
    EXPECT_TRUE(albumModel.ModifiedMBS);
}

TEST_F(FtpFormsTest, ProgressWindowCancelAndClose)
{
    // Simulates an upload of two files underway.
    WizSocketUtils.FTPUploadMode = true;
    WizSocketUtils.FTPUploadFolderProcess = true;
    WizSocketUtils.FTPmyList = {FolderItem("/x/a"), FolderItem("/x/b")};
    UploadWin& u = UploadWin::instance();
    // Cancel hides the window, ends the folder process, sets the current file index to -1 and
    // empties the file list.
    u.cancelButton->click();
    EXPECT_FALSE(u.isVisible());
    EXPECT_FALSE(WizSocketUtils.FTPUploadFolderProcess);
    EXPECT_EQ(WizSocketUtils.FTPcurrentfileToUpload, -1);
    EXPECT_TRUE(WizSocketUtils.FTPmyList.isEmpty());
    EXPECT_TRUE(WizSocketUtils.FTPUploadMode); // Cancel leaves the modes
    // With no connection open, Cancel beeps once.
    EXPECT_EQ(fw::Dialogs::get().beeps(), 1); // no connection to end

    // The window is shown again, Cancel having hidden it, then closed. Closing clears both the
    // upload and browse modes.
    u.show();
    u.close();
    EXPECT_FALSE(WizSocketUtils.FTPUploadMode);
    EXPECT_FALSE(WizSocketUtils.FTPBrowseMode);
}

} // namespace
