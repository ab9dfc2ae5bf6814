// The server browser as a user meets it, against pyftpdlib on 127.0.0.1:
// Browse FTP from the settings dialog, the listing, into a folder and back,
// a download, an upload and a folder upload, in both data-connection modes.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QToolButton>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"
#include "ftpwindows.h"
#include "support/fixture.h"

namespace {

class BrowserTest : public PellivoTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        // A start error from the server process skips the test instead of failing it, and the
        // error text becomes the skip reason.
        server = std::make_unique<FtpServerProcess>(FtpServerProcess::Kind::Pyftpdlib, tempPath(QStringLiteral("srv")));
        if (!server->startError().isEmpty())
            GTEST_SKIP() << server->startError().toStdString();
        // The folder the server serves: tests write their fixtures straight into it and look there
        // for uploaded files.
        root = server->rootFolder();
    }
    void TearDown() override
    {
        // Shared state is reset while the server is still running, and the server is stopped
        // before the base class tears down.
        resetPellivoState();
        server.reset();
        PellivoTest::TearDown();
    }

    UploadBrowseWin& browser() { return UploadBrowseWin::instance(); }
    // Each row becomes "name|kind" from columns 0 and 1, and the list is sorted so a check does
    // not depend on the server's listing order; the folder "sub dir" gives "sub dir|D".
    QStringList names()
    {
        QStringList out;
        for (int i = 0; i < browser().lstDirectory->ListCount(); ++i)
            out << browser().lstDirectory->Cell(i, 0) + QLatin1Char('|') + browser().lstDirectory->Cell(i, 1);
        out.sort();
        return out;
    }
    bool waitRows(const QStringList& expected)
    {
        // Succeeds only on an exact match, so an extra or a missing row keeps it waiting until
        // waitUntil gives up and returns false.
        return waitUntil([&] { return names() == expected; });
    }
    void selectRow(const QString& name)
    {
        // There is no break, so with duplicate names the last match stays selected; a name not
        // found leaves the selection as it was.
        for (int i = 0; i < browser().lstDirectory->ListCount(); ++i)
            if (browser().lstDirectory->Cell(i, 0) == name)
                browser().lstDirectory->setListIndex(i);
    }

    // Held by pointer so TearDown can stop the server at a chosen point with reset.
    std::unique_ptr<FtpServerProcess> server;
    QString root;
};

TEST_P(BrowserTest, BrowseDownloadUploadAndUploadAFolder)
{
    const bool passive = GetParam();
    QDir().mkpath(root + "/sub dir");
    const QByteArray bytes = patternBytes(5000);
    ASSERT_TRUE(writeBytes(root + "/file.bin", bytes));
    ASSERT_TRUE(writeBytes(root + "/sub dir/inner.txt", "inner"));
    // The account must point at this server before Browse FTP is clicked, because the click itself
    // connects and lists, as the checks below show.
    pointAccountAt(*server, passive);

    StartUploadWin& settings = StartUploadWin::instance();
    settings.browseButton->click();
    EXPECT_TRUE(WizSocketUtils.FTPBrowseMode);
    EXPECT_TRUE(browser().isVisible());
    // "start folder" was not made by this test, so it comes with the server's root.
    ASSERT_TRUE(waitRows({"file.bin|F", "start folder|D", "sub dir|D"}));
    EXPECT_EQ(browser().cmdConnect->text(), "Disconnect");
    EXPECT_TRUE(browser().lstDirectory->isEnabled());
    // At "/" the pop-up shows "/" alone, selected.
    EXPECT_EQ(browser().popDirectory->count(), 1);
    EXPECT_EQ(browser().popDirectory->currentText(), "/");
    const QString log = browser().fldLog->toPlainText();
    // The log shows the PASS command masked, and the real password appears nowhere in it.
    EXPECT_TRUE(log.contains("PASS ********"));
    EXPECT_FALSE(log.contains(server->password()));
    EXPECT_TRUE(log.contains("file.bin")); // the listing's own text
    fw::saveScreenshot(&browser(), screenshotPath("ftp_browser_listing.png"));

    // Into a folder by double click, and back to "/" through the pop-up.
    selectRow("sub dir");
    // The double click opens the selected folder, and the pop-up gains a second entry naming it.
    browser().lstDirectory_DoubleClick();
    ASSERT_TRUE(waitRows({"inner.txt|F"}));
    EXPECT_EQ(browser().popDirectory->count(), 2);
    EXPECT_EQ(browser().popDirectory->currentText(), "sub dir");
    // Entry 0 of the pop-up is "/", so choosing it lists the root again.
    browser().popDirectory->setCurrentIndex(0);
    ASSERT_TRUE(waitRows({"file.bin|F", "start folder|D", "sub dir|D"}));

    // A download: the bytes arrive whole under the chosen name, nothing else stays.
    const QString local = tempPath("downloads");
    QDir().mkpath(local);
    selectRow("file.bin");
    // The queued path answers the next file dialog, so the download is saved under it.
    fw::Dialogs::get().queue(local + "/file.bin");
    browser().cmdDownload->click();
    ASSERT_TRUE(waitUntil([&] { return readBytes(local + "/file.bin") == bytes; }));
    ASSERT_TRUE(waitUntil([&] { return browser().infStatus->text() == "Data transfer complete."; }));
    // The socket must be idle before the folder is checked; Hidden makes a leftover dot-named
    // partial file fail the check too.
    ASSERT_TRUE(waitUntil([&] { return !browser().ControlSocket.Busy(); }));
    EXPECT_EQ(QDir(local).entryList(QDir::Files | QDir::Hidden), QStringList{"file.bin"});

    // An upload: blanks in the name become underscores.
    ASSERT_TRUE(writeBytes(local + "/My Photo.jpg", patternBytes(2500, 3)));
    fw::Dialogs::get().queue(local + "/My Photo.jpg");
    browser().cmdUpload->click();
    ASSERT_TRUE(waitUntil([&] { return readBytes(root + "/My_Photo.jpg") == patternBytes(2500, 3); }));
    ASSERT_TRUE(waitUntil([&] { return !browser().ControlSocket.Busy(); }));

    // A folder upload: the same tree arrives, and then a second one works too.
    const QString tree = tempPath("Trip");
    QDir().mkpath(tree + "/images/deeper");
    writeBytes(tree + "/index.html", "<html>");
    writeBytes(tree + "/images/a.jpg", patternBytes(1000, 1));
    writeBytes(tree + "/images/deeper/b.jpg", patternBytes(0));
    // A second round uploads the same tree over the copy the first one made, and it must also
    // arrive whole.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        fw::Dialogs::get().queue(tree);
        browser().cmdUploadFolder->click();
        // The click sets the flag at once, so it is checked before waiting for it to clear.
        EXPECT_TRUE(WizSocketUtils.FTPUploadFolderProcess);
        ASSERT_TRUE(waitUntil([&] { return !WizSocketUtils.FTPUploadFolderProcess; }));
        // On failure the message prints the server's copy of the tree and the last 1500 characters
        // of the log.
        EXPECT_TRUE(sameTree(tree, root + "/Trip")) << treeFiles(root + "/Trip").join(",").toStdString() << "\n"
                                                     << browser().fldLog->toPlainText().right(1500).toStdString();
    }
    // No message box was shown anywhere in the whole session.
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
}

// false runs the active mode and true the passive one, and the names show which.
INSTANTIATE_TEST_SUITE_P(Modes, BrowserTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "passive" : "active"; });

using BrowserCommandsTest = BrowserTest;

TEST_F(BrowserCommandsTest, FolderUploadOrderSkipsHiddenItemsAndEscapingLinks)
{
    const QString r = tempPath("R");
    QDir().mkpath(r + "/X");
    QDir().mkpath(r + "/Y");
    QDir().mkpath(r + "/.hid");
    writeBytes(r + "/a", "a");
    writeBytes(r + "/b", "b");
    writeBytes(r + "/X/x1", "x1");
    writeBytes(r + "/Y/y1", "y1");
    writeBytes(r + "/.h", "hidden");
    writeBytes(r + "/.hid/z", "z");
    writeBytes(tempPath("outside.txt"), "secret");
    QFile::link(tempPath("outside.txt"), r + "/Y/out");   // leaves the root
    QFile::link(r, r + "/X/loop");                         // back to the root
    pointAccountAt(*server);
    StartUploadWin::instance().browseButton->click();
    // Rows appear only after login, so the folder upload starts on a logged-in session.
    ASSERT_TRUE(waitUntil([&] { return browser().lstDirectory->ListCount() > 0; }));

    fw::Dialogs::get().queue(r);
    browser().cmdUploadFolder_Action();
    ASSERT_TRUE(waitUntil([&] { return !WizSocketUtils.FTPUploadFolderProcess; }));
    const QString log = browser().fldLog->toPlainText();
    // Folders are made parent first, and a folder's files are sent before those of its subfolders,
    // in name order; .h, .hid, Y/out and X/loop never appear.
    EXPECT_EQ(commandsIn(log, "MKD"), QStringList({"MKD R", "MKD R/X", "MKD R/Y"}));
    EXPECT_EQ(commandsIn(log, "STOR"), QStringList({"STOR R/a", "STOR R/b", "STOR R/X/x1", "STOR R/Y/y1"}));
    EXPECT_EQ(treeFiles(root + "/R"), QStringList({"X/x1", "Y/y1", "a", "b"}));
}

TEST_F(BrowserCommandsTest, ConnectChecksAndTheLooksOfTheWindow)
{
    UploadBrowseWin& b = browser();
    // Nothing connects in this test, so the window keeps its not-connected look.
    EXPECT_EQ(b.cmdConnect->text(), "Connect");
    EXPECT_FALSE(b.lstDirectory->isEnabled());
    EXPECT_FALSE(b.cmdUpload->isEnabled());
    EXPECT_EQ(b.popDirectory->currentText(), "(not connected)");

    b.fldUser->clear();
    // An empty user makes Connect beep; the settings dialog then shows "anonymous" while the
    // browser's own field stays empty.
    b.cmdConnect->click();
    EXPECT_EQ(StartUploadWin::instance().pfldUser->text(), "anonymous");
    EXPECT_EQ(b.fldUser->text(), "");
    EXPECT_EQ(fw::Dialogs::get().beeps(), 1);

    b.fldUser->setText("user");
    b.fldHost->clear();
    // An empty host also beeps, and Connect stays enabled for another try.
    b.DoConnect();
    EXPECT_EQ(fw::Dialogs::get().beeps(), 2);
    EXPECT_TRUE(b.cmdConnect->isEnabled());

    // Cancel while not connected: emptied, reset, one beep, hidden.
    b.cmdCancel->click();
    EXPECT_EQ(fw::Dialogs::get().beeps(), 3);
    EXPECT_FALSE(b.isVisible());
    // After Cancel the pop-up is back to its single not-connected entry.
    EXPECT_EQ(b.popDirectory->count(), 1);

    // Download on a folder row tells; with no row it does nothing.
    b.lstDirectory->appendEntries({{"pics", true, 0}});
    b.cmdDownload_Action();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    b.lstDirectory->setListIndex(0);
    b.cmdDownload_Action();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"You can only download one file at a time."});
}

TEST_F(BrowserCommandsTest, NewFolderSelectFolderAndARefusedDownload)
{
    pointAccountAt(*server);
    StartUploadWin::instance().browseButton->click();
    // A new server's root holds only "start folder".
    ASSERT_TRUE(waitRows({"start folder|D"}));

    // The queued text becomes the new folder's name.
    fw::Dialogs::get().queue(QStringLiteral("made here"));
    browser().cmdNewFolder->click();
    ASSERT_TRUE(waitRows({"made here|D", "start folder|D"}));
    EXPECT_TRUE(QFileInfo(root + "/made here").isDir());
    browser().cmdSelectFolder->click(); // at "/"
    EXPECT_EQ(StartUploadWin::instance().pfldDir->text(), "/");

    selectRow("made here");
    browser().lstDirectory_DoubleClick();
    // The new folder is empty, so the pop-up, not the rows, shows that it has opened.
    ASSERT_TRUE(waitUntil([&] { return browser().popDirectory->currentText() == "made here"; }));
    browser().cmdSelectFolder->click();
    EXPECT_EQ(StartUploadWin::instance().pfldDir->text(), "/made here");

    // The server refuses the file: nothing is left on disk, the host's words are shown.
    ASSERT_TRUE(waitUntil([&] { return !browser().ControlSocket.Busy() && browser().infStatus->text() == "Data transfer complete."; }));
    const QString target = tempPath("gone.bin");
    fw::Dialogs::get().queue(target);
    // The name is not on the server, which answers 550; the message quotes that reply after
    // "reported:".
    browser().BeginDownload("no such file");
    ASSERT_TRUE(waitUntil([&] { return !fw::Dialogs::get().messages().isEmpty(); }));
    EXPECT_TRUE(fw::Dialogs::get().messages().first().contains("reported:\r\"550"))
        << fw::Dialogs::get().messages().join("/").toStdString();
    EXPECT_FALSE(QFile::exists(target));
    // No file whose name contains "gone" is left in the temp folder.
    EXPECT_EQ(QDir(tempPath()).entryList(QDir::Files | QDir::Hidden).filter("gone"), QStringList());
}

} // namespace

// The selected row is drawn selected, so the user sees what Download fetches.
TEST_F(BrowserCommandsTest, TheSelectedRowIsDrawnSelected)
{
    UploadBrowseWin& b = browser();
    b.show();
    // Without a connection the list stays disabled, so it is enabled here to be drawn like a live
    // one.
    b.lstDirectory->setEnabled(true);
    b.lstDirectory->appendEntries({{"a.jpg", false, 10}, {"b.jpg", false, 20}});
    b.lstDirectory->setListIndex(1);
    // Pending events are processed so the selection is painted before the viewport is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = b.lstDirectory->viewport()->grab().toImage();
    const QColor highlight = b.lstDirectory->palette().color(QPalette::Active, QPalette::Highlight);
    // Counts the pixels on the row's middle line that match the highlight colour, two pixels in
    // from each edge.
    auto highlighted = [&](int row) {
        const QRect r = b.lstDirectory->rowRect(row);
        int n = 0;
        for (int x = r.left() + 2; x < r.right() - 2; ++x)
            if (QColor(shot.pixel(x, r.center().y())) == highlight)
                ++n;
        return n;
    };
    // The selected row must show more than 50 highlighted pixels, and the other row none.
    EXPECT_GT(highlighted(1), 50);
    EXPECT_EQ(highlighted(0), 0);
}

namespace {

// A listing of `n` files named `prefix` and their number, as the data
// connection receives it.
QByteArray filesListing(int n, const char* prefix)
{
    QByteArray listing;
    for (int i = 0; i < n; ++i)
        listing += "-rw-r--r--   1 u g " + QByteArray::number(i) + " Dec 13 22:00 " + prefix + QByteArray::number(i) + ".jpg\r\n";
    return listing;
}

} // namespace

// A long listing fills over many turns of the event loop; a newer listing
// arriving meanwhile replaces it whole, and a disconnect empties the list.
TEST_F(BrowserCommandsTest, ANewerListingReplacesOneStillFilling)
{
    UploadBrowseWin& b = browser();
    // Browse mode is set without a connection, so listings are fed to the window directly.
    WizSocketUtils.FTPBrowseMode = true;
    constexpr int kLong = 200000;
    const QByteArray listing = filesListing(kLong, "old_");
    // The predicate never holds, so waitUntil just runs the event loop for the whole limit it is
    // given.
    auto settle = [] { waitUntil([] { return false; }, 300); };

    b.ShowDirectoryContents(listing);
    // The list must be only part-filled after the call, or the replacement below would prove
    // nothing.
    ASSERT_LT(b.lstDirectory->ListCount(), kLong) << "the whole listing was read in one turn";
    b.ShowDirectoryContents(QStringLiteral("drwxr-xr-x   2 u g 4096 Dec 13 22:00 new\r\n"));
    settle();
    // Only the newer listing's single folder remains; none of the old rows stay.
    ASSERT_EQ(b.lstDirectory->ListCount(), 1);
    EXPECT_EQ(b.lstDirectory->Cell(0, 0), "new");
    EXPECT_EQ(b.lstDirectory->Cell(0, 1), "D");

    b.ShowDirectoryContents(listing);
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() == kLong; }));
    EXPECT_EQ(b.lstDirectory->Cell(kLong - 1, 0), QStringLiteral("old_%1.jpg").arg(kLong - 1));
    // Row 1000 has size 1000, which the size column shows as "1 k".
    EXPECT_EQ(b.lstDirectory->Cell(1000, 2), "1 k");
    // Only the first 200 lines of the listing are logged, and one summary line counts the
    // remaining 199800.
    EXPECT_TRUE(b.fldLog->toPlainText().contains(QStringLiteral("... and %1 more lines of the listing.").arg(kLong - 200)));

    b.ShowDirectoryContents(listing);
    // A disconnect while the list is still filling leaves it empty.
    b.DoDisconnect();
    settle();
    EXPECT_EQ(b.lstDirectory->ListCount(), 0);
}

// A listing of a hundred thousand entries, as its data connection ends, is
// turned into text a slice at a time between the window's events: no turn of
// the event loop converts more than a small part of it.
TEST_F(BrowserCommandsTest, AHundredThousandEntriesAreConvertedASliceAtATime)
{
    UploadBrowseWin& b = browser();
    WizSocketUtils.FTPBrowseMode = true;
    constexpr int kEntries = 100000;
    const QByteArray listing = filesListing(kEntries, "photo_");
    // Over 4,000,000 bytes, so the 128 KiB bound checked below is a small part of the whole.
    ASSERT_GT(listing.size(), 4 * 1000 * 1000);
    WizSocketUtils.FTPCurrentFTPAction = 3;
    // The listing goes straight into the data socket's buffer, and DataDisconnected is called as
    // if the data connection had just closed.
    b.DataSocket.buffer = listing;
    b.DataDisconnected();
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() == kEntries; }));
    EXPECT_EQ(b.lstDirectory->Cell(kEntries - 1, 0), "photo_99999.jpg");
    // No single turn of the event loop converted more than 131072 bytes of the listing.
    EXPECT_LE(b.largestListingTurn(), 128 * 1024) << "of " << listing.size() << " bytes";
}
