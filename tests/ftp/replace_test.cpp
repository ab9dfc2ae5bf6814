// The upload after a build replaces what the album's earlier upload put into
// the server folder, on pyftpdlib and vsftpd: the pages of the other kind once
// the password gate is turned on or off, a removed photo's files; a file the
// program never uploaded stays, and a file the server will not delete is
// reported as such.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../builder/buildfixture.h"
#include "framework/dialogs.h"
#include "ftp/uploadrecord.h"
#include "ftp/windows/handoff.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"
#include "ftpwindows.h"
#include "serverbuild.h"
#include "mainwindow/main.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

using Kind = FtpServerProcess::Kind;

class ServerReplaceTest : public ServerBuildTest {
public: // the table's steps act on the fixture

    void SetUp() override
    {
        ServerBuildTest::SetUp();
        if (IsSkipped())
            return;
        remote = landing + QStringLiteral("/album out");
        pointAccountAt(*server, false, vsftpd ? QStringLiteral("upload") : QString());
        vars.ftpAuto = true;
    }

    void gate(bool on)
    {
        vars.PHPLogin = on;
        vars.PHPLoginPass = QStringLiteral("harbour-light");
        // The suffix the gate brings is the album's own setting after it.
        vars.filesuffix = QStringLiteral(".html");
        vars.indextype1 = QStringLiteral("HTML");
    }
    // Create with the upload on, and wait for the upload's end.
    // `answer`: to the question about files no upload of this album put there.
    void createAndUpload(const QString& answer = {})
    {
        fw::Dialogs::get().reset();
        if (!answer.isEmpty())
            fw::Dialogs::get().queue(answer);
        createAndWait();
        ASSERT_TRUE(WizSocketUtils.FTPUploadFolderProcess) << fw::Dialogs::get().messages().join("|").toStdString();
        ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 120000)) << log().toStdString();
        ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }));
    }
    QString status() const { return UploadWin::instance().infStatus->text(); }

    QString remote; // the album's folder on the server's disk
};

// The files of ours the second upload should have taken away, by name.
QStringList filesMatching(const QStringList& files, const QString& pattern)
{
    QStringList out;
    for (const QString& f : files)
        if (QRegularExpression(pattern).match(f).hasMatch())
            out << f;
    return out;
}

TEST_P(ServerReplaceTest, TheSecondUploadLeavesOnlyThisBuildAndWhatWasNotOurs)
{
    struct Case {
        const char* name;
        bool gateBefore;
        std::function<void(ServerReplaceTest&)> between; // after the first upload
        const char* goneFromServer; // a pattern every removed file matches
        bool refusedDelete;
    };
    const Case cases[] = {
        {"gate turned on", false, [](ServerReplaceTest& t) { t.gate(true); }, R"(\.html$)", false},
        {"gate turned off", true, [](ServerReplaceTest& t) { t.gate(false); }, R"(\.php$)", false},
        {"photo removed", false,
         [](ServerReplaceTest&) {
             Vars::ArrayRemove(1);
             Main::instance().ReBuildOrderBox();
         },
         R"(img1)", false},
        {"delete refused", false,
         [](ServerReplaceTest& t) {
             // Where the album's start page was, the server now has a folder.
             QFile::remove(t.remote + "/index.html");
             QDir().mkpath(t.remote + "/index.html");
             writeFile(t.remote + "/index.html/inside.txt", "kept");
             t.gate(true);
         },
         R"(\.html$)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        TearDown();
        SetUp();
        addImages(3);
        gate(c.gateBefore);
        // Files of the user's on the server, in the album's folder and in one it uses.
        QDir().mkpath(remote + "/images");
        writeFile(remote + "/notes.txt", "mine");
        writeFile(remote + "/images/own.jpg", "mine too");
        const QStringList own{"images/own.jpg", "notes.txt"};
        handToServer(remote);
        handToServer(remote + "/images");

        createAndUpload();
        const QStringList first = treeFiles(out);
        QStringList firstWithOwn = first + own;
        firstWithOwn.sort();
        ASSERT_EQ(treeFiles(remote).join(" ").toStdString(), firstWithOwn.join(" ").toStdString()) << log().toStdString();
        c.between(*this);
        createAndUpload();

        // The server holds this build and the user's files, nothing more.
        QStringList expected = treeFiles(out) + own;
        const QStringList gone = filesMatching(first, QString::fromLatin1(c.goneFromServer));
        ASSERT_FALSE(gone.isEmpty());
        if (c.refusedDelete)
            expected << "index.html/inside.txt";
        expected.sort();
        EXPECT_EQ(treeFiles(remote).join(" ").toStdString(), expected.join(" ").toStdString()) << log().toStdString();
        EXPECT_EQ(readFile(remote + "/notes.txt"), "mine");
        EXPECT_EQ(readFile(remote + "/images/own.jpg"), "mine too");

        // The report names each file deleted, and the one the server kept.
        UploadWin& u = UploadWin::instance();
        EXPECT_TRUE(u.isVisible());
        const QStringList deleted = commandsIn(log(), "DELE");
        for (const QString& f : gone)
            EXPECT_TRUE(deleted.contains("DELE album out/" + f)) << f.toStdString();
        EXPECT_TRUE(log().contains("Deleted from the server")) << log().toStdString();
        if (c.refusedDelete) {
            EXPECT_TRUE(log().contains("Not deleted from the server, though the album no longer has them:\n"
                                       "album out/index.html: 550"))
                << log().toStdString();
            EXPECT_EQ(status(), QStringLiteral("Upload finished; %1 earlier file(s) were deleted from the server; "
                                               "1 earlier file(s) could not be deleted.")
                                    .arg(gone.size() - 1));
        } else {
            EXPECT_EQ(status(), QStringLiteral("Upload finished; %1 earlier file(s) were deleted from the server.")
                                    .arg(gone.size()));
        }
        EXPECT_FALSE(deleted.contains("DELE album out/notes.txt"));
        // Nothing asked but the word that a gated album is seen on a PHP server only.
        for (const QString& m : fw::Dialogs::get().messages())
            EXPECT_TRUE(m.startsWith("The album's pages are PHP pages")) << m.toStdString();

        // The record stays at home and still names the file the server kept,
        // so the next upload tries again.
        const QString key = uploadrecord::key("127.0.0.1", server->port(), server->user(),
                                              vars.ftpDir, "album out", out);
        const QStringList recorded = uploadrecord::read(key);
        for (const QString& f : gone)
            EXPECT_EQ(recorded.contains(f), c.refusedDelete && f == "index.html") << f.toStdString();
        EXPECT_FALSE(recorded.contains("notes.txt"));
        for (const QString& f : treeFiles(out))
            EXPECT_TRUE(recorded.contains(f)) << f.toStdString();
    }
}

// Two albums whose output folders share a name, uploading into one server
// folder: neither deletes what the other put there, and the upload says
// once that it left them.
TEST_P(ServerReplaceTest, TwoAlbumsWithOneFolderNameKeepEachOthersFiles)
{
    const QString outA = out;
    const QString outB = tempPath("B/album out");
    QDir().mkpath(outB);
    const auto build = [&](const QString& folder, const QStringList& images, const QString& answer = {}) {
        Vars::ArraysRedim();
        Main::instance().ReBuildOrderBox();
        albumModel.OutField = Vars::GetFullPath(FolderItem(folder));
        out = folder;
        addImages(images);
        createAndUpload(answer);
    };
    build(outA, {"a0.jpg", "a1.jpg"});
    const QStringList aFiles = treeFiles(outA);
    // B's pages at A's names: the user is asked, and replaces them.
    build(outB, {"b0.jpg"}, "Replace");
    ASSERT_EQ(fw::Dialogs::get().asked().size(), 1);
    EXPECT_TRUE(fw::Dialogs::get().asked()[0].text.contains("that no earlier upload of this album put there"))
        << fw::Dialogs::get().asked()[0].text.toStdString();
    // B's upload wrote its own pages over A's where the names meet; A's
    // pictures, which B does not have, are still there.
    QStringList onServer = treeFiles(remote);
    for (const QString& f : aFiles)
        if (f.contains("a0") || f.contains("a1"))
            EXPECT_TRUE(onServer.contains(f)) << f.toStdString() << "\n" << log().toStdString();
    EXPECT_EQ(commandsIn(log(), "DELE"), QStringList()) << log().toStdString();
    EXPECT_TRUE(log().contains("file(s) in this server folder that another album's uploads put there were left as they are."))
        << log().toStdString();
    EXPECT_TRUE(status().contains("of another album were left there")) << status().toStdString();

    // A again, with one picture less: only A's own file of it goes.
    build(outA, {"a0.jpg"});
    const QStringList deleted = commandsIn(log(), "DELE");
    EXPECT_FALSE(deleted.isEmpty());
    for (const QString& d : deleted)
        EXPECT_TRUE(d.contains("a1")) << d.toStdString();
    onServer = treeFiles(remote);
    for (const QString& f : treeFiles(outB))
        if (f.contains("b0"))
            EXPECT_TRUE(onServer.contains(f)) << f.toStdString();
    out = outA;
}

// A record is outside input: a planted or damaged one deletes nothing outside
// the album's folder, and one that cannot be read is left alone.
class UploadRecordTest : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        prefs::appStoreFolder = FolderItem(tempPath(QStringLiteral("support")));
    }
    void TearDown() override
    {
        prefs::appStoreFolder = FolderItem();
        PellivoTest::TearDown();
    }
};

TEST_F(UploadRecordTest, APlantedOrUnreadableRecordDeletesNothingOfOthers)
{
    const QString key = uploadrecord::key("Example.org ", 21, "me", "www/", "album", "/home/me/album");
    EXPECT_EQ(key, uploadrecord::key("example.org", 21, "me", "www", "album", "/home/me/./album"));
    const QString file = uploadrecord::path(key);
    ASSERT_TRUE(file.startsWith(tempPath("support/Server uploads/")));
    QDir().mkpath(QFileInfo(file).path());
    const QByteArray head = "Pellivo Web Albums server upload record\n" + key.toUtf8() + "\n";
    struct Case {
        const char* name;
        std::function<void()> plant;
        QStringList stale;
        bool error;
    };
    const Case cases[] = {
        {"names outside the album's folder, in the comments, or damaged",
         [&] {
             writeFile(file, head + "index.html\n../up.html\n/etc/passwd\ncomments/words.txt\na//b.jpg\n"
                             "images/./a.jpg\nbad\rname.html\nimages/b.jpg\nindex.html\nindex.php\n"
                             "Comments/x.cf\nCOMMENTS/y.cf\n..\\outside.txt\nimages\\..\\..\\x.html\n"
                             "index.html \nimages /b.jpg\nesc\x1b.html\n");
         },
         {"index.html", "images/b.jpg"}, false},
        {"another folder's record", [&] { writeFile(file, "Pellivo Web Albums server upload record\nother\nindex.html\n"); },
         {}, true},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); }, {}, true},
        {"no record yet", [] {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        c.plant();
        FTPReplacement r;
        r.wanted = true;
        uploadrecord::begin(r, key, "album", {"index.php", "images/a.jpg"});
        EXPECT_EQ(r.stale.join("|").toStdString(), c.stale.join("|").toStdString());
        EXPECT_EQ(!r.error.isEmpty(), c.error) << r.error.toStdString();
        if (c.error)
            continue; // left as it was
        // Before anything is stored, the record names both the earlier files and this upload's.
        EXPECT_EQ(uploadrecord::read(key).join("|").toStdString(),
                  (c.stale + QStringList{"index.php", "images/a.jpg"}).join("|").toStdString());
        QString next;
        QStringList deletes;
        while (!(next = uploadrecord::nextStale(r)).isEmpty())
            deletes << next;
        EXPECT_EQ(deletes.size(), c.stale.size());
        for (const QString& d : deletes)
            EXPECT_TRUE(d.startsWith("album/")) << d.toStdString();
    }
}

// A record that cannot be kept (here a named pipe at its place) deletes
// nothing; the upload says where it is and what to do, once, and each upload
// says that the earlier files were not removed.
TEST_P(ServerReplaceTest, ARecordThatCannotBeKeptIsExplainedOnce)
{
    addImages(2);
    const QString key = uploadrecord::key("127.0.0.1", server->port(), server->user(), vars.ftpDir, "album out", out);
    const QString file = uploadrecord::path(key);
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    createAndUpload();
    // With no record to go by, the album's own files count as no upload's.
    createAndUpload("Replace");
    EXPECT_EQ(log().count("move it away or delete it"), 1) << log().toStdString();
    EXPECT_TRUE(log().contains(file)) << log().toStdString();
    EXPECT_EQ(log().count("were not removed from the server."), 2) << log().toStdString();
    EXPECT_TRUE(status().contains("earlier files were not removed")) << status().toStdString();
    EXPECT_EQ(commandsIn(log(), "DELE"), QStringList());
    EXPECT_TRUE(sameTree(out, remote));
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerReplaceTest, ::testing::Values(Kind::Pyftpdlib, Kind::Vsftpd),
                         [](const auto& info) { return info.param == Kind::Vsftpd ? "vsftpd" : "pyftpdlib"; });

} // namespace
