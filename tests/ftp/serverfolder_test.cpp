// The server folder the upload after a build goes into, on pyftpdlib and
// vsftpd: one that holds a site's own pages at the album's names makes the
// upload ask first (replace them, or cancel); one that is missing is made,
// or the upload stops naming it, and never goes into the login folder.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <pwd.h>
#include <unistd.h>

#include "../builder/buildfixture.h"
#include "framework/dialogs.h"
#include "ftp/windows/handoff.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"
#include "ftpwindows.h"
#include "serverbuild.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

using Kind = FtpServerProcess::Kind;

// Adds the server-relative base folder and one call that builds and uploads the album into a
// chosen server folder.
class ServerFolderTest : public ServerBuildTest {
protected:
    void SetUp() override
    {
        ServerBuildTest::SetUp();
        // A skipped base set-up leaves no server, so no images are added.
        if (IsSkipped())
            return;
        // vsftpd's anonymous user writes only below "upload".
        top = vsftpd ? QStringLiteral("upload") : QString();
        // Two images: the album's pages then include index.html and images/img0.jpg, the names the
        // conflict test plants.
        addImages(2);
    }
    // Sets the account's folder with automatic upload, builds, waits up to 120 s for the
    // upload-folder process to end, then for the browser's control connection to close.
    void createAndUpload(const QString& dir)
    {
        pointAccountAt(*server, false, dir);
        vars.ftpAuto = true;
        createAndWait();
        ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 120000)) << log().toStdString();
        ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }));
    }
    // Turns a folder under the login into the path sent to the server. For example, at("site") is
    // "upload/site" on vsftpd and "site" on pyftpdlib.
    QString at(const QString& sub) const { return top.isEmpty() ? sub : top + QLatin1Char('/') + sub; }
    QString top;
};

TEST_P(ServerFolderTest, ASitesOwnPagesAreReplacedOnlyWhenTheUserSaysSo)
{
    // Cancel runs first, then Replace, each on a freshly planted site folder.
    for (const QString answer : {QStringLiteral("Cancel"), QStringLiteral("Replace")}) {
        SCOPED_TRACE(answer.toStdString());
        // The album lands in an "album out" folder below the chosen server folder, as the sameTree
        // check at the end also shows.
        const QString remote = landing + "/site/album out";
        QDir(landing + "/site").removeRecursively();
        QDir().mkpath(remote + "/images");
        writeFile(remote + "/index.html", "the site's own start page");
        writeFile(remote + "/images/img0.jpg", "the site's picture");
        // about.html is not a name the album produces, so it must be neither listed nor touched.
        writeFile(remote + "/about.html", "not at an album name");
        // Each planted folder and album-named file is given to vsftpd's anonymous user so it could
        // replace them. about.html is left out.
        handToServer(landing + "/site");
        handToServer(remote);
        handToServer(remote + "/images");
        handToServer(remote + "/index.html");
        handToServer(remote + "/images/img0.jpg");
        fw::Dialogs::get().reset();
        // The single queued answer is given to the one confirmation expected.
        fw::Dialogs::get().queue(answer);
        createAndUpload(at("site"));

        const QList<fw::Asked> asked = fw::Dialogs::get().asked();
        ASSERT_EQ(asked.size(), 1) << log().toStdString();
        EXPECT_EQ(asked[0].kind, "confirm");
        // "2 file(s)" counts the two planted files at album names, index.html and images/img0.jpg.
        EXPECT_TRUE(asked[0].text.contains("holds 2 file(s)")) << asked[0].text.toStdString();
        EXPECT_TRUE(asked[0].text.contains("index.html")) << asked[0].text.toStdString();
        EXPECT_TRUE(asked[0].text.contains("images/img0.jpg")) << asked[0].text.toStdString();
        EXPECT_FALSE(asked[0].text.contains("about.html"));
        EXPECT_EQ(asked[0].buttons, QStringList({"Cancel", "Replace"}));
        // The file outside the album's names survives both answers.
        EXPECT_EQ(readFile(remote + "/about.html"), "not at an album name");
        if (answer == "Cancel") {
            EXPECT_EQ(commandsIn(log(), "STOR"), QStringList());
            EXPECT_EQ(readFile(remote + "/index.html"), "the site's own start page");
            EXPECT_TRUE(log().contains("The upload was cancelled before any file was stored")) << log().toStdString();
            // After Cancel there is no second upload to test, so the loop moves on.
            continue;
        }
        // Replace overwrote the site's page with the built one.
        EXPECT_EQ(readFile(remote + "/index.html"), readFile(out + "/index.html"));
        // The next upload of the album asks nothing: the record covers them now.
        fw::Dialogs::get().reset();
        // The log is cleared so the STOR check sees only the second upload.
        UploadWin::instance().fldLog->clear();
        createAndUpload(at("site"));
        EXPECT_EQ(fw::Dialogs::get().asked().size(), 0);
        EXPECT_FALSE(commandsIn(log(), "STOR").isEmpty());
    }
    // A new folder: no question.
    fw::Dialogs::get().reset();
    // A folder that does not yet exist on the server.
    createAndUpload(at("fresh"));
    EXPECT_EQ(fw::Dialogs::get().asked().size(), 0);
    EXPECT_TRUE(sameTree(out, landing + "/fresh/album out"));
}

TEST_P(ServerFolderTest, AMissingServerFolderIsMadeOrTheUploadStopsNamingIt)
{
    createAndUpload(at("newsite"));
    EXPECT_TRUE(sameTree(out, landing + "/newsite/album out")) << log().toStdString();
    // The missing folder is made with one MKD of its full path, and the album goes below it, not
    // into the login folder.
    EXPECT_TRUE(commandsIn(log(), "MKD").contains("MKD " + at("newsite")));
    EXPECT_FALSE(QFile::exists(landing + "/album out"));

    UploadWin::instance().fldLog->clear();
    // Two missing levels: the upload stores nothing and reports the folder by name.
    createAndUpload(at("missing/deeper"));
    EXPECT_EQ(commandsIn(log(), "STOR"), QStringList()) << log().toStdString();
    EXPECT_FALSE(QFile::exists(landing + "/album out"));
    EXPECT_TRUE(log().contains("The server folder \u201c" + at("missing/deeper") + "\u201d does not exist and could not be made"))
        << log().toStdString();
    // The status line does not report the upload as finished.
    EXPECT_FALSE(UploadWin::instance().infStatus->text().contains("finished"));
}

// Two instances, one per server kind, named "pyftpdlib" and "vsftpd".
INSTANTIATE_TEST_SUITE_P(Servers, ServerFolderTest, ::testing::Values(Kind::Pyftpdlib, Kind::Vsftpd),
                         [](const auto& info) { return info.param == Kind::Vsftpd ? "vsftpd" : "pyftpdlib"; });

} // namespace
