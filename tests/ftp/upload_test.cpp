// An upload a user can rely on, through the windows as a user meets them:
// Cancel mid-file (ABOR, the unfinished file deleted, the file named), the
// progress of file k of n and bytes of the total, a server that goes away,
// and a server that never confirms a file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPlainTextEdit>
#include <sys/socket.h>
#include <utility>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "ftp/windows/ftpform.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"
#include "ftpwindows.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

// A server that answers every command of a folder upload in passive mode.
// By default it takes the data of a STOR and then never sends its final
// reply; with `onStore` set the test answers each STOR itself (`n` counts
// them from 0), with the data connections at hand.
class SilentAfterStoreServer {
public:
    SilentAfterStoreServer()
    {
        control.listen(QHostAddress::LocalHost, 0);
        data.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&control, &QTcpServer::newConnection, &control, [this] {
            peer = control.nextPendingConnection();
            peer->write("220 Hello\r\n");
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] { answer(); });
        });
        QObject::connect(&data, &QTcpServer::newConnection, &data, [this] {
            QTcpSocket* s = data.nextPendingConnection();
            dataSockets << s;
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { stored += s->readAll().size(); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [this] {
                if (std::exchange(confirmAtClose, false))
                    peer->write("226 Done\r\n");
            });
        });
    }
    void answer()
    {
        while (peer->canReadLine()) {
            const QString line = QString::fromUtf8(peer->readLine()).trimmed();
            commands << line;
            const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
            if (const QByteArray reply = loginReply(verb, data.serverPort()); !reply.isEmpty())
                peer->write(reply);
            else if (verb == "MKD")
                peer->write("257 Made\r\n");
            else if (verb == "STOR" && onStore)
                onStore(stores++);
            else if (verb == "STOR")
                peer->write("150 Go ahead\r\n"); // and nothing after the data
            else if (verb == "QUIT")
                peer->write("221 Bye\r\n");
            else
                peer->write("200 OK\r\n");
        }
    }
    // Resets a data connection (RST, not an orderly close).
    static void reset(QTcpSocket* s)
    {
        const linger hard{1, 0};
        ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        s->abort();
    }
    QTcpServer control, data;
    QTcpSocket* peer = nullptr;
    QList<QTcpSocket*> dataSockets;
    QStringList commands;
    qint64 stored = 0;
    std::function<void(int n)> onStore;
    int stores = 0;
    bool confirmAtClose = false; // "226" once the data connection closes
};

// The server browser, set to log in to `server` in passive mode.
UploadBrowseWin& browserOn(SilentAfterStoreServer& server)
{
    vars.ftpHost = "127.0.0.1";
    vars.ftpUser = "u";
    vars.ftpPass = "p";
    vars.ftpPassive = true;
    UploadBrowseWin& b = UploadBrowseWin::instance();
    b.ControlSocket.RemotePort = server.control.serverPort();
    return b;
}

class UploadTest : public PellivoTest {
protected:
    void TearDown() override
    {
        resetPellivoState();
        server.reset();
        PellivoTest::TearDown();
    }
    // A local folder "big" with one large file and one small one.
    QString makeFolder(qint64 bigSize)
    {
        const QString folder = tempPath(QStringLiteral("big"));
        QDir().mkpath(folder);
        writeBytes(folder + QStringLiteral("/a big file.bin"), patternBytes(bigSize, 1));
        writeBytes(folder + QStringLiteral("/z small.txt"), "small");
        return folder;
    }
    // A pyftpdlib server holding `files` one-byte pictures, and the FTP
    // browser opened on it; null when the server cannot start (`why` says why).
    UploadBrowseWin* browseServerHolding(int files, QString& why)
    {
        server = std::make_unique<FtpServerProcess>(FtpServerProcess::Kind::Pyftpdlib, tempPath("srv"));
        why = server->startError();
        if (!why.isEmpty())
            return nullptr;
        for (int i = 0; i < files; ++i)
            writeBytes(server->rootFolder() + QStringLiteral("/f%1.jpg").arg(i, 5, 10, QLatin1Char('0')), "x");
        pointAccountAt(*server);
        StartUploadWin::instance().browseButton->click();
        return &UploadBrowseWin::instance();
    }
    // Starts a folder upload from the settings dialog, as "Upload folder" does.
    void startFolderUpload(const QString& folder)
    {
        WizSocketUtils.FTPfolderToUpload = FolderItem(folder);
        StartUploadWin::instance().uploadButton->click();
    }
    // Waits until the server holds part of the large file.
    bool midFile()
    {
        const QString remote = server->rootFolder() + QStringLiteral("/big/a big file.bin");
        return waitUntil([&] { return QFileInfo(remote).size() > 0; }, 60000);
    }
    QString status() { return UploadWin::instance().infStatus->text(); }
    QString log() { return UploadWin::instance().fldLog->toPlainText(); }

    std::unique_ptr<FtpServerProcess> server;
};

// Lines a user could not read: status codes instead of sentences.
bool unreadable(const QString& text)
{
    return text.contains(QLatin1String("Unknown status")) || text.contains(QRegularExpression(QStringLiteral("#-?\\d")));
}

TEST_F(UploadTest, CancelMidFileAbortsDeletesTheUnfinishedFileAndNamesIt)
{
    // The server reads slowly, so the file is surely unfinished when Cancel comes.
    server = std::make_unique<FtpServerProcess>(FtpServerProcess::Kind::Pyftpdlib, tempPath("srv"), 256 * 1024);
    if (!server->startError().isEmpty())
        GTEST_SKIP() << server->startError().toStdString();
    pointAccountAt(*server, true);
    startFolderUpload(makeFolder(16 * 1024 * 1024));
    ASSERT_TRUE(midFile()) << log().toStdString() << status().toStdString();

    // The progress a user reads: file k of n, bytes of the whole, a bar.
    UploadWin& u = UploadWin::instance();
    ASSERT_TRUE(waitUntil([&] { return u.progressBar->value() > 0; }));
    EXPECT_TRUE(status().contains(QRegularExpression(QStringLiteral("^File 1 of 2: .+ of 16\\.0 MB sent\\.$"))))
        << status().toStdString();

    u.cancelButton->click();
    EXPECT_FALSE(WizSocketUtils.FTPUploadFolderProcess);
    ASSERT_TRUE(waitUntil([&] { return status().startsWith(QLatin1String("Upload stopped")); }, 30000)) << status().toStdString();
    EXPECT_EQ(status(), QStringLiteral("Upload stopped; the unfinished file \u201c%1\u201d was deleted from the server.")
                            .arg("big/a big file.bin"));
    EXPECT_TRUE(u.isVisible()); // it says which file was stopped
    EXPECT_FALSE(QFile::exists(server->rootFolder() + "/big/a big file.bin"));
    EXPECT_FALSE(QFile::exists(server->rootFolder() + "/big/z small.txt"));
    EXPECT_EQ(log().split(QLatin1Char('\n')).count("ABOR"), 1);
    EXPECT_EQ(commandsIn(log(), "DELE"), QStringList{"DELE big/a big file.bin"});
    ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }));
    EXPECT_FALSE(unreadable(log())) << log().toStdString();
    EXPECT_FALSE(unreadable(status()));
}

TEST_F(UploadTest, AServerThatGoesAwayIsReportedAsGone)
{
    server = std::make_unique<FtpServerProcess>(FtpServerProcess::Kind::Pyftpdlib, tempPath("srv"), 256 * 1024);
    if (!server->startError().isEmpty())
        GTEST_SKIP() << server->startError().toStdString();
    pointAccountAt(*server, true);
    startFolderUpload(makeFolder(16 * 1024 * 1024));
    ASSERT_TRUE(midFile()) << log().toStdString() << status().toStdString();
    server.reset(); // the server stops mid-file

    ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 30000));
    waitUntil([] { return false; }, 300); // late events of the closed connections
    EXPECT_EQ(status(), "The server closed the connection.");
    EXPECT_TRUE(log().contains("The upload has stopped: The server closed the connection.")) << log().toStdString();
    EXPECT_EQ(log().count("The server closed the connection."), 1) << "the reason, once";
    EXPECT_FALSE(unreadable(log())) << log().toStdString();
    for (const QString& m : fw::Dialogs::get().messages())
        EXPECT_FALSE(unreadable(m)) << m.toStdString();
}

TEST_F(UploadTest, AServerThatNeverConfirmsAFileTimesOut)
{
    SilentAfterStoreServer silent;
    UploadBrowseWin& b = browserOn(silent);
    b.ControlSocket.ReplyTimeoutMs = 300;
    startFolderUpload(makeFolder(300 * 1000));

    ASSERT_TRUE(waitUntil([&] { return !silent.commands.filter("STOR").isEmpty(); }, 30000)) << log().toStdString();
    // The data is all sent, the server stays silent: the wait ends and says why.
    ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 30000)) << status().toStdString();
    EXPECT_EQ(silent.stored, 300 * 1000);
    EXPECT_EQ(status(), "The host did not answer in time.");
    EXPECT_TRUE(log().contains("The upload has stopped: The host did not answer in time.")) << log().toStdString();
    EXPECT_EQ(log().count("The host did not answer in time."), 1) << "the reason, once";
    EXPECT_FALSE(log().contains("Data transfer complete."));
    EXPECT_EQ(silent.commands.filter("STOR").size(), 1);
}

// A file whose data connection stalls while the server owes STOR its reply:
// whichever wait runs out first is the one reason given, in the report and
// the status line, with no box beside it.
TEST_F(UploadTest, AStallIsReportedForOneReason)
{
    const struct {
        int replyMs, idleMs;
        const char* reason;
    } rows[] = {
        // Each wait long enough for the login's replies on a loaded machine.
        {1000, 4000, "The host did not answer in time."},
        {4000, 1000, "The data connection stopped moving."},
    };
    const QStringList reasons{"The host did not answer in time.", "The data connection stopped moving."};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.reason);
        resetPellivoState();
        SilentAfterStoreServer silent;
        silent.onStore = [](int) {}; // no reply, and the held upload moves nothing
        UploadBrowseWin& b = browserOn(silent);
        b.ControlSocket.ReplyTimeoutMs = r.replyMs;
        b.DataSocket.IdleTimeoutMs = r.idleMs;
        b.DataSocket.ConnectTimeoutMs = r.idleMs;
        startFolderUpload(makeFolder(1000));
        ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 30000)) << log().toStdString();
        waitUntil([] { return false; }, 3500); // past the other wait
        EXPECT_EQ(silent.commands.filter("STOR").size(), 1);
        const QString seen = log() + QLatin1Char('\n') + status() + QLatin1Char('\n')
                             + fw::Dialogs::get().messages().join(QLatin1Char('\n'));
        for (const QString& reason : reasons)
            EXPECT_EQ(seen.contains(reason), reason == QLatin1String(r.reason)) << seen.toStdString();
        EXPECT_EQ(status(), r.reason);
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    }
}

// The server refuses a file and resets its data connection, before or after
// its reply: the file is in the upload's end report with the server's words,
// the next file is stored, and no box interrupts the upload.
TEST_F(UploadTest, AStoreRefusedWithAResetIsInTheEndReport)
{
    for (const bool resetFirst : {true, false}) {
        SCOPED_TRACE(resetFirst ? "reset, then 553" : "553, then reset");
        resetPellivoState();
        SilentAfterStoreServer srv;
        srv.onStore = [&](int n) {
            if (n > 0) {
                srv.peer->write("150 Go ahead\r\n");
                srv.confirmAtClose = true;
            }
        };
        UploadBrowseWin& b = browserOn(srv);
        startFolderUpload(makeFolder(1000));
        ASSERT_TRUE(waitUntil([&] { return srv.stores == 1 && !srv.dataSockets.isEmpty(); }, 30000))
            << log().toStdString();
        if (resetFirst) {
            SilentAfterStoreServer::reset(srv.dataSockets.last());
            ASSERT_TRUE(waitUntil([&] { return !b.DataSocket.IsConnected(); }));
            srv.peer->write("553 Not allowed\r\n");
        } else {
            srv.peer->write("553 Not allowed\r\n");
            srv.peer->flush();
            SilentAfterStoreServer::reset(srv.dataSockets.last());
        }
        ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 30000)) << log().toStdString();
        waitUntil([] { return false; }, 300);
        EXPECT_EQ(srv.stored, 5) << "the next file went";
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty())
            << fw::Dialogs::get().messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log().contains("The upload has ended; 1 file(s) were not stored:\nbig/a big file.bin: 553 Not allowed"))
            << log().toStdString();
        EXPECT_FALSE(log().contains("data connection")) << log().toStdString();
        EXPECT_EQ(status(), "Upload finished; 1 file(s) were not stored.");
    }
}

TEST_F(UploadTest, ALongListingFillsTheWholeListAndTheTranscriptKeepsItsStart)
{
    constexpr int kFiles = 5000;
    QString why;
    UploadBrowseWin* browser = browseServerHolding(kFiles, why);
    if (!browser)
        GTEST_SKIP() << why.toStdString();
    UploadBrowseWin& b = *browser;
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() == kFiles + 1; }, 60000))
        << b.lstDirectory->ListCount();
    EXPECT_EQ(b.lstDirectory->Cell(kFiles, 0), "start folder");
    const QString log = b.fldLog->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("... and %1 more lines of the listing.").arg(kFiles + 1 - 200)))
        << log.right(300).toStdString();
    EXPECT_LT(log.count(QLatin1Char('\n')), 400);
    // The listing, some 300 KB from the server, was turned into text a part at a time.
    EXPECT_LE(b.largestListingTurn(), 128 * 1024);
}

} // namespace

// A command the user gives while a long listing is still arriving waits for
// the listing's end: none goes out to take the listing's final reply, which
// would shift every reply after it onto the wrong command.
TEST_F(UploadTest, NoCommandGoesOutWhileAListingIsUnderWay)
{
    constexpr int kFiles = 20000;
    QString why;
    UploadBrowseWin* browser = browseServerHolding(kFiles, why);
    if (!browser)
        GTEST_SKIP() << why.toStdString();
    UploadBrowseWin& b = *browser;
    auto log = [&] { return b.fldLog->toPlainText(); };
    // The server has opened the listing's data connection; its final reply is still to come.
    ASSERT_TRUE(waitUntil([&] { return log().contains("\nLIST\n1"); }, 60000)) << log().toStdString();
    ASSERT_FALSE(log().contains("\n226 ")) << "the listing ended before the test could act";
    fw::Dialogs::get().queue(QStringLiteral("made while listing"));
    b.cmdNewFolder->click();
    ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() == kFiles + 1 && !b.ControlSocket.Busy(); }, 60000));
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(commandsIn(log(), "MKD").isEmpty()) << log().right(600).toStdString();
    EXPECT_EQ(b.popDirectory->currentText(), "/");
    EXPECT_EQ(fw::Dialogs::get().beeps(), 1);
    EXPECT_FALSE(QFileInfo::exists(server->rootFolder() + "/made while listing"));
}

// The progress window during a folder upload: many status and bar changes in
// quick turns of the event loop are painted once a tick, and the last text
// is the one on screen once the upload is over.
TEST_F(UploadTest, ProgressChangesArePaintedOnceATickAndTheLastOneShows)
{
    UploadWin& u = UploadWin::instance();
    u.startUpload();
    struct PaintCounter : QObject {
        int paints = 0;
        QString painted;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) {
                ++paints;
                painted = static_cast<QLabel*>(watched)->text();
            }
            return false;
        }
    } counter;
    u.infStatus->installEventFilter(&counter);
    ASSERT_TRUE(waitUntil([&] { return counter.paints > 0; }, 10000)) << "the window was never painted";

    WizSocketUtils.FTPUploadFolderProcess = true;
    const int changes = 200;
    counter.paints = 0;
    for (int i = 1; i <= changes; ++i) {
        u.infStatus->setText(QStringLiteral("File 1 of 1: %1 KB of 200 KB sent.").arg(i));
        u.progressBar->setValue(i * 5);
        QCoreApplication::processEvents();
    }
    EXPECT_LE(counter.paints, changes / 4) << "painted " << counter.paints << " times for " << changes << " changes";
    EXPECT_GT(ftpform::heldPaintings(&u), 0);

    u.infStatus->setText(QStringLiteral("The upload has finished."));
    WizSocketUtils.FTPUploadFolderProcess = false;
    EXPECT_TRUE(waitUntil([&] { return counter.painted == QStringLiteral("The upload has finished."); }, 10000))
        << counter.painted.toStdString();
    u.infStatus->removeEventFilter(&counter);
}
