// FTP upload benchmark: the folder upload the windows and the automatic
// upload use (the server browser in upload mode, its progress window
// offscreen, queue and status texts), beside lftp's "mirror -R" of the same
// tree to the same server, run for run in turn.
//
//   ftp_transfer [--files N] [--mb S] [--runs R] [--servers pyftpdlib,vsftpd]
//       Makes a tree of N files, S MB in all (200 and 55: an album's
//       pictures and pages) in 8 sub-folders, starts each server on
//       127.0.0.1 and, in active and in passive mode, uploads the tree R
//       times (3) through the windows and R times with lftp, interleaved.
//       Prints each run's wall and processor seconds, then per server and
//       mode the medians and the median of the run-by-run ratios
//       (windows / lftp).
//   ftp_transfer --serve pyftpdlib|vsftpd FOLDER
//       Starts the server with FOLDER as its work folder, prints
//       "port user password start-folder root" and runs until killed, so that
//       an outside timer can run the two uploads below against it.
//   ftp_transfer --upload TREE --port P --user U --password W [--dir D] [--passive]
//       One folder upload through the windows, then exits (0 when every
//       file was stored).
//
// The upload runs in a plain event loop, as in the program, not in the
// tests' polling wait. Each clock stops as the upload ends: the check that
// the server holds the tree byte for byte comes after it, untimed.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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

// `files` files whose sizes spread from a fifth to nearly twice the mean,
// `megabytes` in all, in eight sub-folders.
Tree makeTree(const QString& root, int files, int megabytes)
{
    Tree t{root};
    for (int f = 0; f < 8; ++f)
        QDir().mkpath(root + QStringLiteral("/sub%1").arg(f));
    const qint64 mean = qint64(megabytes) * 1024 * 1024 / std::max(1, files);
    for (int i = 0; i < files; ++i) {
        const qint64 size = mean / 5 + (mean * 8 / 5) * ((i * 37) % 101) / 100;
        const QByteArray b = patternBytes(size, i);
        writeBytes(root + QStringLiteral("/sub%1/p%2.jpg").arg(i % 8).arg(i), b);
        ++t.files;
        t.bytes += b.size();
    }
    return t;
}

// True when both trees hold the same files with the same bytes.
bool sameTreeBytes(const QString& a, const QString& b)
{
    QDirIterator it(a, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString relative = QDir(a).relativeFilePath(it.next());
        if (readBytes(a + QLatin1Char('/') + relative) != readBytes(b + QLatin1Char('/') + relative))
            return false;
        ++files;
    }
    QDirIterator there(b, QDir::Files, QDirIterator::Subdirectories);
    while (there.hasNext()) {
        there.next();
        --files;
    }
    return files == 0;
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

struct Account {
    quint16 port = 0;
    QString user, password, dir;
};

// Fills the browser's account fields and connects it to the bench's server.
void connectBrowser(UploadBrowseWin& b, const Account& a, bool passive)
{
    b.fldHost->setText(QStringLiteral("127.0.0.1"));
    b.fldUser->setText(a.user);
    b.fldPassword->setText(a.password);
    b.fldDir->setText(a.dir);
    b.ControlSocket.RemotePort = a.port;
    b.ControlSocket.usePassiveMode = passive;
    b.DoConnect();
}

// Seconds of processor time used so far by this process, or by the
// children it has waited for.
double processorSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// One timed upload: wall and processor seconds.
struct Timing {
    double wall = 0, cpu = 0;
};

// The folder upload as the settings dialog's "Upload folder" and the
// automatic upload run it: the progress window shows it, timed from the
// start to the end of the queue.
bool uploadThroughWindows(const Account& a, const QString& tree, bool passive, Timing* timing = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = processorSeconds(RUSAGE_SELF);
    UploadBrowseWin& b = UploadBrowseWin::instance();
    b.hide();
    WizSocketUtils.FTPUploadMode = true;
    WizSocketUtils.FTPBrowseMode = false;
    WizSocketUtils.FTPfolderToUpload = FolderItem(tree);
    UploadWin::instance().startUpload();
    connectBrowser(b, a, passive);
    if (!runUntil([] { return WizSocketUtils.FTPUploadFolderProcess; }, 30000))
        return false;
    if (!runUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 600000))
        return false;
    if (timing)
        *timing = {clock.nsecsElapsed() / 1e9, processorSeconds(RUSAGE_SELF) - cpu};
    b.ControlSocket.DoDisconnect(true);
    b.DataSocket.Close();
    return WizSocketUtils.FTPRefusedFiles.isEmpty();
}

// The server browser's "Upload Folder", the browser on show and logged in
// (the login is not timed), timed from the click to the end of the queue.
bool uploadThroughBrowser(const Account& a, const QString& tree, bool passive, Timing& timing)
{
    UploadBrowseWin& b = UploadBrowseWin::instance();
    if (UploadWin::exists())
        UploadWin::instance().hide();
    WizSocketUtils.FTPUploadMode = false;
    WizSocketUtils.FTPBrowseMode = true;
    b.show();
    connectBrowser(b, a, passive);
    if (!runUntil([&] { return b.ControlSocket.Status == 2107 && !b.ControlSocket.Busy(); }, 30000))
        return false;
    runUntil([] { return false; }, 50);
    QElapsedTimer clock;
    clock.start();
    const double cpu = processorSeconds(RUSAGE_SELF);
    WizSocketUtils.FTPfolderToUpload = FolderItem(tree);
    b.StartUploadFolder(FolderItem(tree));
    if (!runUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 600000))
        return false;
    timing = {clock.nsecsElapsed() / 1e9, processorSeconds(RUSAGE_SELF) - cpu};
    b.ControlSocket.DoDisconnect(true);
    b.DataSocket.Close();
    return WizSocketUtils.FTPRefusedFiles.isEmpty();
}

bool mirrorWithLftp(const Account& a, const QString& tree, const QString& remote, bool passive, Timing& timing)
{
    const QString script = QStringLiteral("set ftp:passive-mode %1; set net:max-retries 1; %2mirror -R \"%3\" \"%4\"; quit")
                               .arg(passive ? QStringLiteral("on") : QStringLiteral("off"),
                                    a.dir.isEmpty() ? QString() : QStringLiteral("cd \"%1\"; ").arg(a.dir), tree, remote);
    QElapsedTimer clock;
    clock.start();
    const double cpu = processorSeconds(RUSAGE_CHILDREN);
    QProcess p;
    p.start(QStringLiteral("lftp"), {QStringLiteral("-u"), a.user + QLatin1Char(',') + a.password, QStringLiteral("-p"),
                                     QString::number(a.port), QStringLiteral("-e"), script, QStringLiteral("127.0.0.1")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "lftp failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    timing = {clock.nsecsElapsed() / 1e9, processorSeconds(RUSAGE_CHILDREN) - cpu};
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString option(const QStringList& args, const QString& name, const QString& fallback = {})
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

FtpServerProcess::Kind kindOf(const QString& name)
{
    return name == QLatin1String("vsftpd") ? FtpServerProcess::Kind::Vsftpd : FtpServerProcess::Kind::Pyftpdlib;
}

Account accountOf(const FtpServerProcess& server)
{
    const bool vs = server.startFolderName() == QLatin1String("upload");
    return {server.port(), server.user(), server.password(), vs ? QStringLiteral("upload") : QString()};
}

// Where a login with `a` lands on the server's disk.
QString landing(const FtpServerProcess& server, const Account& a)
{
    return server.rootFolder() + (a.dir.isEmpty() ? QString() : QLatin1Char('/') + a.dir);
}

int serve(const QString& kind, const QString& folder)
{
    FtpServerProcess server(kindOf(kind), folder);
    if (!server.startError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.startError()));
        return 1;
    }
    std::printf("%d %s \"%s\" %s %s\n", server.port(), qPrintable(server.user()), qPrintable(server.password()),
                qPrintable(accountOf(server).dir), qPrintable(server.rootFolder()));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(3600);
}

int uploadOnce(const QStringList& args)
{
    const Account a{quint16(option(args, "--port").toInt()), option(args, "--user"), option(args, "--password"),
                    option(args, "--dir")};
    UploadBrowseWin::instance().hide();
    return uploadThroughWindows(a, option(args, "--upload"), args.contains("--passive")) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--serve"))
        return serve(option(args, "--serve"), args.value(args.indexOf("--serve") + 2));
    if (args.contains("--upload"))
        return uploadOnce(args);

    const int files = option(args, "--files", "200").toInt();
    const int megabytes = option(args, "--mb", "55").toInt();
    const int runs = option(args, "--runs", "3").toInt();
    const QStringList servers = option(args, "--servers", "pyftpdlib,vsftpd").split(QLatin1Char(','));
    QTemporaryDir work;
    const Tree tree = makeTree(work.filePath(QStringLiteral("album")), files, megabytes);
    std::printf("tree: %d files, %.1f MB\n", tree.files, tree.bytes / 1048576.0);
    // The windows are made once a run of the program, not for each upload.
    UploadBrowseWin::instance().hide();
    app.processEvents();

    for (const QString& name : servers) {
        FtpServerProcess server(kindOf(name), work.filePath(QStringLiteral("server-") + name));
        if (!server.startError().isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(server.startError()));
            continue;
        }
        const Account a = accountOf(server);
        const QString at = landing(server, a);
        for (bool passive : {false, true}) {
            const char* mode = passive ? "passive" : "active";
            // The three in turn, run after run: the progress window's upload,
            // the browser's Upload Folder, lftp.
            std::vector<double> progress, browser, theirs, progressRatios, browserRatios;
            for (int run = 0; run < runs; ++run) {
                QDir(at + QStringLiteral("/album")).removeRecursively();
                Timing p, b, l;
                if (!uploadThroughWindows(a, tree.root, passive, &p) || !sameTreeBytes(tree.root, at + "/album")) {
                    std::fprintf(stderr, "upload failed\n");
                    return 1;
                }
                QDir(at + QStringLiteral("/album")).removeRecursively();
                if (!uploadThroughBrowser(a, tree.root, passive, b) || !sameTreeBytes(tree.root, at + "/album")) {
                    std::fprintf(stderr, "upload failed\n");
                    return 1;
                }
                QDir(at + QStringLiteral("/lftp-album")).removeRecursively();
                if (!mirrorWithLftp(a, tree.root, QStringLiteral("lftp-album"), passive, l))
                    return 1;
                progress.push_back(p.wall);
                browser.push_back(b.wall);
                theirs.push_back(l.wall);
                progressRatios.push_back(p.wall / l.wall);
                browserRatios.push_back(b.wall / l.wall);
                std::printf("%-9s %-7s run %d: progress window %.3f s (CPU %.3f s), browser %.3f s (CPU %.3f s), "
                            "lftp mirror -R %.3f s (CPU %.3f s)\n",
                            qPrintable(name), mode, run + 1, p.wall, p.cpu, b.wall, b.cpu, l.wall, l.cpu);
                std::fflush(stdout);
            }
            std::printf("%-9s %-7s medians: progress window %.3f s (%.1f MB/s), browser %.3f s, lftp %.3f s; "
                        "run-by-run ratio to lftp: progress window %.2f, browser %.2f\n",
                        qPrintable(name), mode, median(progress), tree.bytes / 1048576.0 / median(progress),
                        median(browser), median(theirs), median(progressRatios), median(browserRatios));
            std::fflush(stdout);
        }
    }
    UploadBrowseWin::destroyInstance();
    return 0;
}
