// The FTP windows show the state they are in: after Disconnect, after a
// refused login, after a listing past its bound, for a download that cannot
// be written, for an account with its password missing, and while a refused
// login is being told during the upload after a build.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPlainTextEdit>
#include <QToolButton>

#include "builder/driver.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "ftp/ftphandoff.h"
#include "ftp/windows/handoff.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

// A server that answers the browser's commands in active mode: a login with
// the password "right", the folder "/", and for LIST a connection to the
// address of the last PORT that carries `listing`.
class StateTestServer {
public:
    StateTestServer()
    {
        control.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&control, &QTcpServer::newConnection, &control, [this] {
            peer = control.nextPendingConnection();
            peer->write("220 Hello\r\n");
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] { answer(); });
        });
    }
    quint16 port() const { return control.serverPort(); }

    QTcpServer control;
    QTcpSocket* peer = nullptr;
    QStringList commands;
    QByteArray listing = "-rw-r--r--   1 u g 5 Dec 13 22:00 one.txt\r\n";

private:
    void answer()
    {
        while (peer->canReadLine()) {
            const QString line = QString::fromUtf8(peer->readLine()).trimmed();
            commands << line;
            const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
            if (verb == "USER") {
                peer->write("331 Password\r\n");
            } else if (verb == "PASS") {
                peer->write(line == "PASS right" ? "230 In\r\n" : "530 Login incorrect.\r\n");
            } else if (verb == "PWD") {
                peer->write("257 \"/\"\r\n");
            } else if (verb == "PORT") {
                const QStringList f = line.mid(5).split(QLatin1Char(','));
                dataPort_ = quint16(f.value(4).toInt() * 256 + f.value(5).toInt());
                peer->write("200 OK\r\n");
            } else if (verb == "LIST") {
                peer->write("150 Here it comes\r\n");
                sendListing();
            } else if (verb == "QUIT") {
                peer->write("221 Bye\r\n");
                peer->disconnectFromHost();
            } else {
                peer->write("502 Not here\r\n");
            }
        }
    }
    void sendListing()
    {
        auto* s = new QTcpSocket(peer);
        QObject::connect(s, &QTcpSocket::connected, s, [this, s] { s->write(listing); });
        QObject::connect(s, &QTcpSocket::bytesWritten, s, [s] {
            if (s->bytesToWrite() == 0)
                s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this] { peer->write("226 Done\r\n"); });
        QObject::connect(s, &QTcpSocket::errorOccurred, s, [this, s](QAbstractSocket::SocketError e) {
            if (e != QAbstractSocket::RemoteHostClosedError)
                return;
            s->disconnect();
            peer->write("426 The data connection was closed\r\n");
        });
        s->connectToHost(QHostAddress::LocalHost, dataPort_);
    }

    quint16 dataPort_ = 0;
};

class BrowserStateTest : public PellivoTest {
protected:
    void TearDown() override
    {
        resetPellivoState();
        PellivoTest::TearDown();
    }
    // Browse FTP on `server` with `password`, as the settings dialog starts it.
    UploadBrowseWin& browse(StateTestServer& server, const QString& password)
    {
        vars.ftpHost = QStringLiteral("127.0.0.1");
        vars.ftpUser = QStringLiteral("u");
        vars.ftpPass = password;
        vars.ftpPassive = false;
        UploadBrowseWin& b = UploadBrowseWin::instance();
        b.ControlSocket.RemotePort = server.port();
        StartUploadWin::instance().browseButton->click();
        return b;
    }
    static void settle() { waitUntil([] { return false; }, 200); }
    static void expectNotConnectedLook(UploadBrowseWin& b)
    {
        EXPECT_FALSE(b.ControlSocket.IsConnected());
        EXPECT_EQ(b.cmdConnect->text(), "Connect");
        EXPECT_TRUE(b.cmdConnect->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{b.cmdUpload, b.cmdUploadFolder, b.cmdDownload,
                                                          b.lstDirectory, b.popDirectory})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(b.infStatus->text(), "Not connected.");
        EXPECT_EQ(b.popDirectory->count(), 1);
        EXPECT_EQ(b.popDirectory->currentText(), "(not connected)");
    }
};

TEST_F(BrowserStateTest, AfterDisconnectTheWindowIsNotConnected)
{
    StateTestServer server;
    UploadBrowseWin& b = browse(server, QStringLiteral("right"));
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() == 1 && !b.ControlSocket.Busy(); }));
    ASSERT_EQ(b.cmdConnect->text(), "Disconnect");
    b.cmdConnect->click();
    ASSERT_TRUE(waitUntil([&] { return !b.ControlSocket.IsConnected(); }));
    settle();
    expectNotConnectedLook(b);
    fw::saveScreenshot(&b, screenshotPath("ftp_browser_disconnected.png"));
    EXPECT_EQ(server.commands.last(), "QUIT");
    EXPECT_EQ(fw::Dialogs::get().beeps(), 0);
}

TEST_F(BrowserStateTest, ARefusedPasswordIsToldAndEndsTheSession)
{
    StateTestServer server;
    QStringList statusAtBox;
    fw::Dialogs::get().whenAsked = [&](const fw::Asked& a) {
        if (a.kind == "message")
            statusAtBox << UploadBrowseWin::instance().infStatus->text();
    };
    UploadBrowseWin& b = browse(server, QStringLiteral("wrong"));
    ASSERT_TRUE(waitUntil([] { return !fw::Dialogs::get().messages().isEmpty(); }));
    EXPECT_EQ(statusAtBox, QStringList{"The host reported an error."}) << statusAtBox.join("|").toStdString();
    ASSERT_TRUE(waitUntil([&] { return server.commands.contains("QUIT"); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return !b.ControlSocket.IsConnected(); }));
    settle();
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"An error has occurred; the host reported:\r\"530 Login incorrect.\""});
    expectNotConnectedLook(b);
    EXPECT_EQ(server.commands, (QStringList{"USER u", "PASS wrong", "QUIT"}));
}

// The listing passes the bound the data connection keeps to: the status line
// says so, as the box does, instead of the count of the bytes received.
TEST_F(BrowserStateTest, AListingPastItsBoundIsToldInTheStatusLine)
{
    StateTestServer server;
    const QByteArray line = "-rw-r--r--   1 u g 5 Dec 13 22:00 a-name-of-some-length.txt\r\n";
    server.listing = line.repeated(WizSocketFTPData::kMaxListing / line.size() + 100);
    UploadBrowseWin& b = browse(server, QStringLiteral("right"));
    ASSERT_TRUE(waitUntil([] { return !fw::Dialogs::get().messages().isEmpty(); }));
    settle();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"The folder listing is too long."});
    EXPECT_EQ(b.infStatus->text(), "The folder listing is too long.");
    EXPECT_EQ(b.lstDirectory->ListCount(), 0);
}

// A download whose local file cannot be made is told, naming the path, and
// nothing is asked of the server.
TEST_F(BrowserStateTest, ADownloadThatCannotBeWrittenIsToldBeforeTheServerIsAsked)
{
    StateTestServer server;
    UploadBrowseWin& b = browse(server, QStringLiteral("right"));
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() == 1 && !b.ControlSocket.Busy(); }));
    ASSERT_TRUE(writeBytes(tempPath("a file"), "x"));
    QDir().mkpath(tempPath("a folder"));
    const QString targets[] = {
        tempPath("a file/one.txt"),      // the path goes on through a file
        tempPath("no such folder/one.txt"),
        tempPath("a folder"),            // a folder has the name
    };
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        fw::Dialogs::get().reset();
        const qsizetype sent = server.commands.size();
        b.lstDirectory->setListIndex(0);
        fw::Dialogs::get().queue(target);
        b.cmdDownload->click();
        settle();
        const QStringList shown = fw::Dialogs::get().messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The download cannot be saved as \u201c%1\u201d").arg(target)))
            << shown[0].toStdString();
        EXPECT_EQ(b.infStatus->text(), "The download was not started.");
        EXPECT_EQ(server.commands.mid(sent), QStringList());
        EXPECT_TRUE(QFileInfo(target).isDir() || !QFileInfo::exists(target));
    }
    EXPECT_EQ(readBytes(tempPath("a file")), "x");
    EXPECT_EQ(QDir(tempPath("a folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// "Please enter a password" leaves the user in the settings dialog at the
// password, whether Browse FTP or the upload after a build asked: no empty
// browser window stands in front of it.
TEST_F(BrowserStateTest, AMissingPasswordLeadsToThePasswordField)
{
    for (const bool afterBuild : {false, true}) {
        SCOPED_TRACE(afterBuild ? "after a build" : "Browse FTP");
        resetPellivoState();
        vars.ftpHost = QStringLiteral("127.0.0.1");
        vars.ftpUser = QStringLiteral("u");
        vars.ftpPass = QStringLiteral("set, then emptied by the user");
        StartUploadWin& s = StartUploadWin::instance();
        s.pfldPassword->clear();
        if (afterBuild) {
            ftpwin::installBuildHandOff();
            WizSocketUtils.FTPUploadMode = true;
            EXPECT_FALSE(ftphandoff::connectForUpload());
        } else {
            s.browseButton->click();
        }
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Please enter a password"});
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.focusWidget(), s.pfldPassword);
        EXPECT_FALSE(UploadBrowseWin::exists() && UploadBrowseWin::instance().isVisible());
    }
}

// The upload after a build meets a refused password: while the box says so,
// the progress window's status says the session has ended in an error (not
// that the password is being sent), and the reason is logged once.
TEST_F(BrowserStateTest, ARefusedPasswordDuringTheUploadAfterABuild)
{
    StateTestServer server;
    const QString out = tempPath("album out");
    QDir().mkpath(out);
    ASSERT_TRUE(writeBytes(out + "/index.html", "<html>"));
    albumModel.OutField = Vars::GetFullPath(FolderItem(out));
    vars.ftpHost = QStringLiteral("127.0.0.1");
    vars.ftpUser = QStringLiteral("u");
    vars.ftpPass = QStringLiteral("wrong");
    UploadBrowseWin::instance().ControlSocket.RemotePort = server.port();
    QStringList statusAtBox;
    fw::Dialogs::get().whenAsked = [&](const fw::Asked& a) {
        if (a.kind == "message")
            statusAtBox << UploadWin::instance().infStatus->text();
    };
    ftpwin::installBuildHandOff();
    WizSocketUtils.FTPUploadMode = true;
    WizSocketUtils.FTPBrowseMode = false;
    ASSERT_TRUE(ftphandoff::connectForUpload());
    WizSocketUtilsModule::add(FolderItem(out + "/index.html")); // as the build lists what it wrote
    builder::FTPStartUploading();

    ASSERT_TRUE(waitUntil([] { return !fw::Dialogs::get().messages().isEmpty(); }));
    EXPECT_EQ(statusAtBox, QStringList{"The host reported an error."}) << statusAtBox.join("|").toStdString();
    ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }, 10000));
    settle();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Login incorrect."});
    EXPECT_FALSE(WizSocketUtils.FTPUploadFolderProcess);
    const QString log = UploadWin::instance().fldLog->toPlainText();
    EXPECT_EQ(log.count("Login incorrect."), 2) << log.toStdString(); // the server's line, and the reason
    EXPECT_EQ(log.count("The upload has stopped: 530 Login incorrect."), 1) << log.toStdString();
    EXPECT_TRUE(UploadWin::instance().isVisible());
}

} // namespace
