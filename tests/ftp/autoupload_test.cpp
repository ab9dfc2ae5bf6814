// The sample album built through the real driver with the automatic upload
// on, to pyftpdlib and to vsftpd: the server's folder ends equal to the output
// folder, folders made parents first; Cancel mid-upload, a manual folder
// upload afterwards, and a file the server will not overwrite.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QProcess>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../builder/buildfixture.h"
#include "app/app.h"
#include "builder/outputlist.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "ftp/windows/handoff.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"
#include "ftpwindows.h"
#include "serverbuild.h"
#include "mainwindow/main.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/albummodel.h"
#include "settings/vars.h"

namespace {

using Kind = FtpServerProcess::Kind;

class AutoUploadTest : public ServerBuildTest {
protected:
    // Opens the sample album as a user does and builds it with the upload on.
    void buildSample()
    {
        openSample();
        createAndWait();
    }
    void openSample()
    {
        QFile in(QStringLiteral(PELLIVO_SOURCE_ROOT "/examples/Sample album.alf.in"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QStringLiteral("@PHOTOS@"),
                     Vars::GetFullPath(FolderItem(QStringLiteral(PELLIVO_SOURCE_ROOT "/examples/Sample album photos"))));
        const QString doc = sources + QStringLiteral("/Sample album.alf");
        ASSERT_TRUE(writeBytes(doc, text.toUtf8()));
        albumdoc::CreateLoadSettingXMLonOpen();
        App.Event_OpenDocument(FolderItem(doc));
        albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
        pointAccountAt(*server, false, vsftpd ? QStringLiteral("upload") : QString());
        vars.ftpAuto = true;
    }
    bool uploadEnded()
    {
        return waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 120000);
    }
};

TEST_P(AutoUploadTest, TheSampleAlbumArrivesWhole)
{
    buildSample();
    ASSERT_TRUE(WizSocketUtils.FTPUploadFolderProcess);
    ASSERT_TRUE(UploadWin::exists());
    ASSERT_TRUE(waitUntil([&] { return commandsIn(log(), "STOR").size() >= 3; }));
    fw::saveScreenshot(&UploadWin::instance(), screenshotPath(vsftpd ? "ftp_progress_vsftpd.png" : "ftp_progress.png"));
    ASSERT_TRUE(uploadEnded());
    EXPECT_FALSE(UploadWin::instance().isVisible());
    // The main window keeps the word that the upload is over, past the hints.
    Main::instance().clearHint();
    EXPECT_EQ(Main::instance().creatingthumbnailtext->text(), "The upload to 127.0.0.1 has finished.");

    QProcess diff;
    // Everything but the build's own list of its files, which is never published.
    diff.start(QStringLiteral("diff"), {QStringLiteral("-r"), QStringLiteral("-x"), builder::outputlist::fileName(),
                                        landing + QStringLiteral("/album out"), out});
    ASSERT_TRUE(diff.waitForFinished(60000));
    EXPECT_EQ(diff.exitCode(), 0) << diff.readAllStandardOutput().toStdString();
    EXPECT_TRUE(QFile::exists(out + QLatin1Char('/') + builder::outputlist::fileName()));
    EXPECT_FALSE(QFile::exists(landing + QStringLiteral("/album out/") + builder::outputlist::fileName()));

    // Folders parents first, the root once.
    const QStringList mkd = commandsIn(log(), "MKD");
    ASSERT_FALSE(mkd.isEmpty());
    EXPECT_EQ(mkd.first(), "MKD album out");
    EXPECT_EQ(mkd.count("MKD album out"), 1);
    for (int i = 1; i < mkd.size(); ++i) {
        const QString parent = mkd[i].section(QLatin1Char('/'), 0, -2);
        EXPECT_TRUE(mkd.mid(0, i).contains(parent)) << mkd[i].toStdString();
    }
    // Each file costs PORT and STOR only; the type is set once for the session.
    EXPECT_EQ(commandsIn(log(), "TYPE"), QStringList{"TYPE I"});
    EXPECT_EQ(log().split(QLatin1Char('\n')).count("NOOP"), 0);
    for (const QString& line : commandsIn(log(), "PASS"))
        EXPECT_EQ(line, "PASS ********"); // vsftpd's anonymous login asks for none
    EXPECT_FALSE(log().contains(server->password()));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    EXPECT_EQ(fw::Dialogs::get().beeps(), 0);
}

TEST_P(AutoUploadTest, CancelMidUploadThenAManualFolderUploadCompletes)
{
    if (vsftpd)
        GTEST_SKIP() << "one server shows it";
    buildSample();
    ASSERT_TRUE(waitUntil([&] { return commandsIn(log(), "STOR").size() >= 2; }));
    UploadWin::instance().cancelButton->click();
    EXPECT_FALSE(WizSocketUtils.FTPUploadFolderProcess);
    // The session ends once the server has answered the cancel, or at the
    // client's own limit for a reply, which the status then names: each wait
    // on the server outlasts that limit, so what ends it is the client's
    // doing, never this test's clock running out first.
    const int replyLimit = UploadBrowseWin::instance().ControlSocket.ReplyTimeoutMs + 30000;
    ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }, replyLimit))
        << log().right(800).toStdString();
    // The window stays only to say which file was stopped; a Cancel that
    // falls between two files (before the next STOR) has none to name.
    if (UploadWin::instance().isVisible()) {
        const QString status = UploadWin::instance().infStatus->text();
        EXPECT_TRUE(status.startsWith("Upload stopped") || status == "Transfer stopped.")
            << status.toStdString() << "\n" << log().right(800).toStdString();
    }

    StartUploadWin::instance().browseButton->click();
    UploadBrowseWin& b = UploadBrowseWin::instance();
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() > 0 && !b.ControlSocket.Busy(); }, replyLimit));
    fw::Dialogs::get().queue(out);
    b.cmdUploadFolder->click();
    ASSERT_TRUE(WizSocketUtils.FTPUploadFolderProcess);
    ASSERT_TRUE(uploadEnded());
    EXPECT_TRUE(sameTree(out, landing + "/album out"));
}

TEST_P(AutoUploadTest, AFileTheServerWillNotReplaceIsReported)
{
    if (!vsftpd || ::geteuid() != 0)
        GTEST_SKIP() << "needs vsftpd's anonymous user, who cannot write a file of root's";
    // A page already on the server, root's and read-only.
    const QString remote = landing + "/album out";
    QDir().mkpath(remote);
    ASSERT_EQ(::chown(QFile::encodeName(remote).constData(), ::getpwnam("ftp")->pw_uid, 0), 0);
    ASSERT_TRUE(writeBytes(remote + "/index.html", "old"));
    ::chmod(QFile::encodeName(remote + "/index.html").constData(), 0444);

    // The page is no upload's of this album: the user is asked, and replaces it.
    fw::Dialogs::get().queue(QStringLiteral("Replace"));
    buildSample();
    ASSERT_TRUE(uploadEnded());
    ASSERT_EQ(fw::Dialogs::get().asked().size(), 1);
    EXPECT_TRUE(fw::Dialogs::get().asked().first().text.contains(": index.html."))
        << fw::Dialogs::get().asked().first().text.toStdString();
    UploadWin& u = UploadWin::instance();
    EXPECT_TRUE(u.isVisible());
    EXPECT_EQ(u.infStatus->text(), "Upload finished; 1 file(s) were not stored.");
    EXPECT_TRUE(log().contains("album out/index.html: 553")) << log().right(600).toStdString();
    EXPECT_EQ(readBytes(remote + "/index.html"), "old");
    EXPECT_EQ(readBytes(remote + "/images/Old_town.jpg"), readBytes(out + "/images/Old_town.jpg"));
}

// Files below `root` whose text holds `needle`.
QStringList filesHolding(const QString& root, const QString& needle)
{
    QStringList found;
    for (const QString& f : treeFiles(root))
        if (readBytes(root + QLatin1Char('/') + f).contains(needle.toUtf8()))
            found << f;
    return found;
}

TEST_P(AutoUploadTest, ASecondCreateUploadsTheChangeAndBrowsingStillWorks)
{
    buildSample();
    ASSERT_TRUE(uploadEnded());
    ASSERT_TRUE(sameTree(out, landing + "/album out"));
    // The session ends with its queue.
    ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }));
    EXPECT_EQ(log().split(QLatin1Char('\n')).count("QUIT"), 1);

    // A changed title, Create again within the server's idle time.
    const QString changed = QStringLiteral("Changed between the two uploads");
    vars.titleField = changed;
    createAndWait();
    ASSERT_FALSE(filesHolding(out, changed).isEmpty());
    ASSERT_TRUE(uploadEnded());
    EXPECT_EQ(filesHolding(landing + "/album out", changed), filesHolding(out, changed));
    EXPECT_TRUE(sameTree(out, landing + "/album out"));
    EXPECT_EQ(log().split(QLatin1Char('\n')).count("MKD album out"), 2);
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    EXPECT_EQ(fw::Dialogs::get().beeps(), 0);

    // Browse FTP after the uploads lists the server's folder.
    ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }));
    StartUploadWin::instance().browseButton->click();
    UploadBrowseWin& b = UploadBrowseWin::instance();
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() > 0 && !b.ControlSocket.Busy(); }));
    EXPECT_EQ(fw::Dialogs::get().beeps(), 0);
}

TEST_P(AutoUploadTest, AWrongPasswordCorrectedByTheUserThenUploads)
{
    if (vsftpd)
        GTEST_SKIP() << "vsftpd's anonymous login takes any password";
    openSample();
    vars.ftpPass = QStringLiteral("wrong");
    createAndWait();
    ASSERT_TRUE(uploadEnded());
    EXPECT_TRUE(log().contains("530")) << log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(landing + "/album out/index.html"));

    // The user types the right password into the FTP window and creates again.
    StartUploadWin::instance().pfldPassword->setText(server->password());
    fw::Dialogs::get().reset();
    createAndWait();
    ASSERT_TRUE(WizSocketUtils.FTPUploadFolderProcess);
    ASSERT_TRUE(uploadEnded());
    EXPECT_TRUE(sameTree(out, landing + "/album out"));
}

TEST_P(AutoUploadTest, TheBackgroundPictureThePagesNameIsUploaded)
{
    if (vsftpd)
        GTEST_SKIP() << "one server shows it";
    openSample();
    const QString paper = sources + QStringLiteral("/paper.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(paper));
    vars.BGIMagePath = Vars::GetFullPath(FolderItem(paper));
    createAndWait();
    ASSERT_TRUE(page("index.html").contains("background=\"paper.png\"")) << page("index.html").left(800).toStdString();
    ASSERT_TRUE(uploadEnded());
    EXPECT_EQ(readBytes(landing + "/album out/paper.png"), readBytes(paper));
    EXPECT_TRUE(sameTree(out, landing + "/album out"));
}

// The settings dialog's "Upload folder" in active mode, several times in a
// row: each run must end with the folder whole on the server, never stopped
// by a reply meant for an earlier command.
TEST_P(AutoUploadTest, TheSettingsDialogsUploadFolderInActiveModeCompletesEachTime)
{
    const QString local = sources + QStringLiteral("/tree");
    for (int i = 0; i < 6; ++i)
        if (QDir().mkpath(local + QStringLiteral("/sub%1").arg(i % 2)))
            ASSERT_TRUE(writeBytes(local + QStringLiteral("/sub%1/f%2.bin").arg(i % 2).arg(i), patternBytes(3000 + i, i)));
    pointAccountAt(*server, false, vsftpd ? QStringLiteral("upload") : QString());
    StartUploadWin& s = StartUploadWin::instance();
    s.Event_Open();
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        QDir(landing + QStringLiteral("/tree")).removeRecursively();
        WizSocketUtils.FTPfolderToUpload = FolderItem(local);
        s.uploadButton->click();
        // The run has ended once no upload is under way and its folder is
        // whole on the server; the flag alone may rise and fall between two
        // looks at it on a busy machine.
        const QString remote = landing + QStringLiteral("/tree");
        ASSERT_TRUE(waitUntil([&] { return !WizSocketUtils.FTPUploadFolderProcess && sameTree(local, remote); }, 120000))
            << log().right(1500).toStdString();
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
        ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, AutoUploadTest, ::testing::Values(Kind::Pyftpdlib, Kind::Vsftpd),
                         [](const auto& info) { return info.param == Kind::Vsftpd ? "vsftpd" : "pyftpdlib"; });

} // namespace
