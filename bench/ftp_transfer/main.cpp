// FTP upload benchmark, through the path the windows and the automatic upload
// use: the server browser's folder upload in upload mode, with its progress
// window (offscreen), queue and status texts.
//
//   ftp_transfer [--small N] [--large-mb S]
//
// Makes two local folders, one with a single file of S MB (150) and one with
// N small files (200, 4 to 40 KB, in 8 sub-folders), starts pyftpdlib on
// 127.0.0.1, uploads each folder in active and in passive mode, and prints
// MB/s and files/s; then lftp's "put" of the large file and "mirror -R" of the
// small tree to the same server for comparison. The upload runs in a plain
// event loop, as in the program, not in the tests' polling wait.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"

namespace {

struct Tree {
    QString root;
    int files = 0;
    qint64 bytes = 0;
};

Tree makeSmall(const QString& root, int small)
{
    Tree t{root};
    for (int f = 0; f < 8; ++f)
        QDir().mkpath(root + QStringLiteral("/sub%1").arg(f));
    for (int i = 0; i < small; ++i) {
        const QByteArray b = patternBytes(4096 + (i * 3671) % 36864, i);
        writeBytes(root + QStringLiteral("/sub%1/s%2.bin").arg(i % 8).arg(i), b);
        ++t.files;
        t.bytes += b.size();
    }
    return t;
}

Tree makeLarge(const QString& root, int megabytes)
{
    Tree t{root};
    QDir().mkpath(root);
    const QByteArray b = patternBytes(qint64(megabytes) * 1024 * 1024, 7);
    writeBytes(root + QStringLiteral("/large.bin"), b);
    t.files = 1;
    t.bytes = b.size();
    return t;
}

void report(const char* what, const Tree& t, qint64 ms)
{
    const double s = ms / 1000.0;
    std::printf("%-28s %5d files %8.1f MB  %7.2f s  %8.1f files/s  %7.1f MB/s\n", what, t.files,
                t.bytes / 1048576.0, s, t.files / s, t.bytes / 1048576.0 / s);
    std::fflush(stdout);
}

// Runs the event loop as the program does (it sleeps only in its wait for
// the sockets, so each reply is handled as it comes) until `done` holds.
bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// The folder upload as "Upload folder" and the automatic upload run it.
bool uploadThroughWindows(FtpServerProcess& server, const Tree& t, bool passive)
{
    UploadBrowseWin& b = UploadBrowseWin::instance();
    WizSocketUtils.FTPUploadMode = true;
    WizSocketUtils.FTPBrowseMode = false;
    WizSocketUtils.FTPfolderToUpload = FolderItem(t.root);
    b.fldHost->setText(QStringLiteral("127.0.0.1"));
    b.fldUser->setText(server.user());
    b.fldPassword->setText(server.password());
    b.fldDir->setText(QString());
    b.ControlSocket.RemotePort = server.port();
    b.ControlSocket.usePassiveMode = passive;
    b.DoConnect();
    if (!runUntil([] { return WizSocketUtils.FTPUploadFolderProcess; }, 30000))
        return false;
    if (!runUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 600000))
        return false;
    b.ControlSocket.DoDisconnect(true);
    b.DataSocket.Close();
    return WizSocketUtils.FTPRefusedFiles.isEmpty();
}

bool lftp(FtpServerProcess& server, const QString& script)
{
    QProcess p;
    p.start(QStringLiteral("lftp"), {QStringLiteral("-u"), server.user() + QLatin1Char(',') + server.password(),
                                     QStringLiteral("-p"), QString::number(server.port()), QStringLiteral("-e"),
                                     script + QStringLiteral("; quit"), QStringLiteral("127.0.0.1")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "lftp failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int small = 200, largeMb = 150;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--small"))
            small = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--large-mb"))
            largeMb = args[i + 1].toInt();
    }
    QTemporaryDir work;
    const Tree large = makeLarge(work.filePath(QStringLiteral("large")), largeMb);
    const Tree smalls = makeSmall(work.filePath(QStringLiteral("small")), small);
    FtpServerProcess server(FtpServerProcess::Kind::Pyftpdlib, work.filePath(QStringLiteral("server")));
    if (!server.startError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.startError()));
        return 1;
    }
    // The windows are made once a run of the program, not for each upload.
    UploadBrowseWin::instance().hide();
    UploadWin::instance().hide();
    app.processEvents();
    for (const Tree* t : {&large, &smalls}) {
        for (bool passive : {false, true}) {
            QDir(server.rootFolder() + QLatin1Char('/') + QFileInfo(t->root).fileName()).removeRecursively();
            QElapsedTimer clock;
            clock.start();
            if (!uploadThroughWindows(server, *t, passive)) {
                std::fprintf(stderr, "upload failed\n");
                return 1;
            }
            const QByteArray what = QByteArray("windows ") + (t == &large ? "large " : "small ")
                                    + (passive ? "passive" : "active");
            report(what.constData(), *t, clock.elapsed());
        }
        for (bool passive : {false, true}) {
            const QString mode = QStringLiteral("set ftp:passive-mode %1; set net:max-retries 1; ")
                                     .arg(passive ? QStringLiteral("on") : QStringLiteral("off"));
            const QString script = t == &large
                ? mode + QStringLiteral("put \"%1/large.bin\" -o lftp-large.bin").arg(t->root)
                : mode + QStringLiteral("mirror -R --parallel=1 \"%1\" lftp-small-%2").arg(t->root).arg(passive);
            QElapsedTimer clock;
            clock.start();
            if (!lftp(server, script))
                continue;
            const QByteArray what = QByteArray("lftp ") + (t == &large ? "put large " : "mirror -R small ")
                                    + (passive ? "passive" : "active");
            report(what.constData(), *t, clock.elapsed());
        }
    }
    UploadBrowseWin::destroyInstance();
    return 0;
}
