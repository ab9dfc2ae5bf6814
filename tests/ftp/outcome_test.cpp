// What the end of an upload says is what happened, against a scripted
// server: a Cancel whose ABOR is never answered names the unfinished file
// that may remain; a connection cut during the clean-up says the album was
// uploaded and which earlier files stay; control characters from the server
// are shown escaped; a reply ending in a bare line feed is a reply.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPlainTextEdit>
#include <sys/socket.h>

#include "../builder/buildfixture.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "ftp/uploadrecord.h"
#include "ftp/windows/handoff.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpwindows.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// A passive-mode server whose every reply is written here: logins, MKD,
// a LIST that sends `listing`, STOR confirmed when its data ends.
class OutcomeServer {
public:
    OutcomeServer()
    {
        control.listen(QHostAddress::LocalHost, 0);
        data.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&control, &QTcpServer::newConnection, &control, [this] {
            peer = control.nextPendingConnection();
            say("220 " + greeting);
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] { answer(); });
        });
        QObject::connect(&data, &QTcpServer::newConnection, &data, [this] {
            QTcpSocket* s = data.nextPendingConnection();
            fresh = s;
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { stored += s->readAll().size(); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                if (s == storing && !silentAfterStore)
                    say("226 Done");
            });
            if (listPending)
                sendListing();
        });
    }
    void say(const QByteArray& line) { peer->write(line + (bareLineFeeds ? "\n" : "\r\n")); }
    void answer()
    {
        while (peer && peer->canReadLine()) {
            const QString line = QString::fromUtf8(peer->readLine()).trimmed();
            commands << line;
            const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
            if (QByteArray reply = loginReply(verb, data.serverPort()); !reply.isEmpty()) {
                say(reply.chopped(2));
            } else if (verb == "MKD") {
                say("257 Made");
            } else if (verb == "LIST") {
                listPending = true;
                if (fresh)
                    sendListing();
            } else if (verb == "STOR") {
                storing = std::exchange(fresh, nullptr);
                say("150 Go ahead");
            } else if (verb == "ABOR") {
                // and never a word more
            } else if (verb == "DELE" && resetOnDele) {
                const linger hard{1, 0};
                ::setsockopt(int(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                peer->abort();
                peer = nullptr;
            } else if (verb == "QUIT") {
                say("221 Bye");
            } else {
                say("200 OK");
            }
        }
    }
    void sendListing()
    {
        listPending = false;
        QTcpSocket* s = std::exchange(fresh, nullptr);
        say("150 Here it comes");
        s->write(listing);
        s->disconnectFromHost();
        say("226 Done");
    }

    QTcpServer control, data;
    QTcpSocket* peer = nullptr;
    QTcpSocket* fresh = nullptr;   // a data connection not yet used
    QTcpSocket* storing = nullptr; // the data connection of the STOR under way
    QByteArray greeting = "Hello";
    QByteArray listing;
    QStringList commands;
    qint64 stored = 0;
    bool listPending = false;
    bool silentAfterStore = false;
    bool resetOnDele = false;
    bool bareLineFeeds = false;
};

class OutcomeTest : public BuildTest {
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        prefs::appStoreFolder = FolderItem(tempPath(QStringLiteral("support")));
        QDir().mkpath(prefs::appStoreFolder.path());
    }
    void TearDown() override
    {
        resetPellivoState();
        prefs::appStoreFolder = FolderItem();
        BuildTest::TearDown();
    }
    void account(OutcomeServer& server)
    {
        vars.ftpHost = "127.0.0.1";
        vars.ftpUser = "u";
        vars.ftpPass = "p";
        vars.ftpPassive = true;
        UploadBrowseWin::instance().ControlSocket.RemotePort = server.control.serverPort();
    }
    QString status() const { return UploadWin::instance().infStatus->text(); }
    QString log() const { return UploadWin::instance().fldLog->toPlainText(); }
};

TEST_F(OutcomeTest, ACancelTheServerNeverAnswersNamesTheFileThatMayRemain)
{
    OutcomeServer server;
    server.silentAfterStore = true;
    account(server);
    const QString folder = tempPath("images");
    QDir().mkpath(folder);
    writeFile(folder + "/p1.jpg", patternBytes(18 * 1024));
    WizSocketUtils.FTPfolderToUpload = FolderItem(folder);
    StartUploadWin::instance().uploadButton->click();
    ASSERT_TRUE(waitUntil([&] { return server.stored == 18 * 1024; }, 30000)) << log().toStdString();
    // The client's own limit on the replies to ABOR, short for the test.
    UploadBrowseWin::instance().ControlSocket.ReplyTimeoutMs = 500;
    UploadWin::instance().cancelButton->click();
    ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }, 30000));
    EXPECT_EQ(status(), "No answer; the unfinished file \u201cimages/p1.jpg\u201d may remain on the server.");
    EXPECT_TRUE(log().contains("The host did not answer in time. No answer; the unfinished file \u201cimages/p1.jpg\u201d "
                               "may remain on the server."))
        << log().toStdString();
    EXPECT_TRUE(UploadWin::instance().isVisible());
}

TEST_F(OutcomeTest, ACleanUpCutOffSaysTheAlbumWasUploadedAndWhatStays)
{
    OutcomeServer server;
    server.resetOnDele = true;
    ftpwin::installBuildHandOff();
    account(server);
    vars.ftpAuto = true;
    addImages(1);
    // An earlier upload of this album put two files there that it no longer has.
    const QString key = uploadrecord::key("127.0.0.1", server.control.serverPort(), "u", "", "album out", out);
    ASSERT_EQ(uploadrecord::write(key, {"old1.html", "images/old2.jpg"}), QString());
    createAndWait();
    ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 60000)) << log().toStdString();
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(server.commands.filter("STOR").size(), treeFiles(out).size());
    EXPECT_EQ(status(), "The album was uploaded; 2 earlier file(s) were not removed (see below).") << log().toStdString();
    EXPECT_TRUE(log().contains("The album was uploaded, but the removal of earlier uploads' files it no longer has "
                               "stopped: The server closed the connection."))
        << log().toStdString();
    EXPECT_TRUE(log().contains("Not removed from the server (the next upload tries again):\n"
                               "album out/old1.html\nalbum out/images/old2.jpg"))
        << log().toStdString();
    EXPECT_FALSE(log().contains("The upload has stopped")) << log().toStdString();
    fw::saveScreenshot(&UploadWin::instance(), screenshotPath("ftp_cleanup_cut.png"));
    // The record keeps them, so the next upload tries again.
    const QStringList recorded = uploadrecord::read(key);
    EXPECT_TRUE(recorded.contains("old1.html"));
    EXPECT_TRUE(recorded.contains("images/old2.jpg"));
}

// The server ends the session while the question about a site's own page
// waits: Replace then stores nothing, and nothing goes on the record, so the
// next upload asks again.
TEST_F(OutcomeTest, ASessionThatEndsDuringTheQuestionRecordsNothing)
{
    OutcomeServer server;
    server.listing = "-rw-r--r--   1 u g 5 Dec 13 22:00 index.html\r\n";
    ftpwin::installBuildHandOff();
    account(server);
    vars.ftpAuto = true;
    addImages(1);
    fw::Dialogs::get().queue(QStringLiteral("Replace"));
    fw::Dialogs::get().whenAsked = [&](const fw::Asked&) {
        server.peer->abort();
        waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }, 10000);
    };
    createAndWait();
    ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 60000)) << log().toStdString();
    fw::Dialogs::get().whenAsked = nullptr;
    EXPECT_EQ(fw::Dialogs::get().asked().size(), 1);
    EXPECT_EQ(server.commands.filter("STOR"), QStringList());
    const QString key = uploadrecord::key("127.0.0.1", server.control.serverPort(), "u", "", "album out", out);
    EXPECT_EQ(uploadrecord::read(key), QStringList());
}

TEST_F(OutcomeTest, ControlCharactersAreShownEscapedAndABareLineFeedEndsAReply)
{
    OutcomeServer server;
    server.bareLineFeeds = true;
    server.greeting = QByteArray("Hi\x1b[2J\x07 there\0!", 15);
    server.listing = "-rw-r--r--   1 u g 5 Dec 13 22:00 evil\x1b]0;name\x07.txt\r\n";
    account(server);
    UploadBrowseWin& b = UploadBrowseWin::instance();
    b.ControlSocket.ReplyTimeoutMs = 5000;
    StartUploadWin::instance().browseButton->click();
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() == 1 && !b.ControlSocket.Busy(); }, 30000))
        << b.fldLog->toPlainText().toStdString() << b.infStatus->text().toStdString();
    EXPECT_NE(b.infStatus->text(), "The host did not answer in time.");
    const QString transcript = b.fldLog->toPlainText();
    EXPECT_TRUE(transcript.contains("220 Hi\\x1B[2J\\x07 there\\x00!")) << transcript.toStdString();
    for (const QChar c : transcript)
        EXPECT_FALSE(c.unicode() < 0x20 && c != '\n' && c != '\t') << int(c.unicode());
    const QModelIndex name = b.lstDirectory->model()->index(0, 0);
    EXPECT_EQ(name.data().toString(), "evil\\x1B]0;name\\x07.txt");
    // Commands still name the file as the server does.
    EXPECT_EQ(b.lstDirectory->Cell(0, 0), "evil\x1b]0;name\x07.txt");
}

} // namespace
