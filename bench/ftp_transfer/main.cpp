// FTP upload benchmark.
//
//   ftp_transfer [--small N] [--large M] [--large-mb S]
//
// Makes a tree of N small files (4 to 40 KB, in 8 sub-folders) and M large
// ones (S MB each), starts pyftpdlib on 127.0.0.1, uploads the tree folder by
// folder and file by file with the FTP client in active and then passive mode,
// and prints files per second and MB per second; then lftp's "mirror -R" of
// the same tree for comparison.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"

namespace {

struct Tree {
    QStringList folders; // relative, parents first
    QStringList files;   // relative
    qint64 bytes = 0;
};

Tree makeTree(const QString& root, int small, int large, int largeMb)
{
    Tree t;
    for (int f = 0; f < 8; ++f) {
        t.folders << QStringLiteral("sub%1").arg(f);
        QDir().mkpath(root + QStringLiteral("/sub%1").arg(f));
    }
    for (int i = 0; i < small; ++i) {
        const QString rel = QStringLiteral("sub%1/s%2.bin").arg(i % 8).arg(i);
        const QByteArray b = patternBytes(4096 + (i * 3671) % 36864, i);
        writeBytes(root + QLatin1Char('/') + rel, b);
        t.files << rel;
        t.bytes += b.size();
    }
    for (int i = 0; i < large; ++i) {
        const QString rel = QStringLiteral("large%1.bin").arg(i);
        const QByteArray b = patternBytes(qint64(largeMb) * 1024 * 1024, i);
        writeBytes(root + QLatin1Char('/') + rel, b);
        t.files << rel;
        t.bytes += b.size();
    }
    return t;
}

void report(const char* what, const Tree& t, qint64 ms)
{
    const double s = ms / 1000.0;
    std::printf("%-22s %6lld files %8.1f MB  %7.2f s  %8.1f files/s  %7.1f MB/s\n", what,
                static_cast<long long>(t.files.size()), t.bytes / 1048576.0, s, t.files.size() / s,
                t.bytes / 1048576.0 / s);
    std::fflush(stdout);
}

bool uploadTree(FtpServerProcess& server, const QString& local, const Tree& t, bool passive, const QString& remote)
{
    TestOwner owner;
    owner.control.usePassiveMode = passive;
    if (!owner.login(server.port(), server.user(), server.password(), {}))
        return false;
    auto mkd = [&](const QString& name) {
        const qsizetype mark = owner.replyCodes().size();
        return owner.control.DoMakeDirectory(name) && owner.waitReply(mark);
    };
    if (!mkd(remote))
        return false;
    for (const QString& f : t.folders)
        if (!mkd(remote + QLatin1Char('/') + f))
            return false;
    for (const QString& f : t.files)
        if (!owner.upload(local + QLatin1Char('/') + f, remote + QLatin1Char('/') + f))
            return false;
    owner.control.DoDisconnect(false);
    waitUntil([&] { return owner.control.Status == 0; }, 30000);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int small = 600, large = 3, largeMb = 20;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--small"))
            small = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--large"))
            large = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--large-mb"))
            largeMb = args[i + 1].toInt();
    }
    QTemporaryDir work;
    const QString local = work.filePath(QStringLiteral("tree"));
    const Tree tree = makeTree(local, small, large, largeMb);
    FtpServerProcess server(FtpServerProcess::Kind::Pyftpdlib, work.filePath(QStringLiteral("server")));
    if (!server.startError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.startError()));
        return 1;
    }
    for (bool passive : {false, true}) {
        QElapsedTimer clock;
        clock.start();
        const bool ok = uploadTree(server, local, tree, passive, passive ? QStringLiteral("passive") : QStringLiteral("active"));
        if (!ok) {
            std::fprintf(stderr, "upload failed\n");
            return 1;
        }
        report(passive ? "pellivo passive" : "pellivo active", tree, clock.elapsed());
    }
    for (bool passive : {false, true}) {
        QProcess lftp;
        const QString script = QStringLiteral("set ftp:passive-mode %1; set net:max-retries 1; mirror -R --parallel=1 \"%2\" %3; quit")
                                   .arg(passive ? QStringLiteral("on") : QStringLiteral("off"), local,
                                        passive ? QStringLiteral("lftp-passive") : QStringLiteral("lftp-active"));
        QElapsedTimer clock;
        clock.start();
        lftp.start(QStringLiteral("lftp"), {QStringLiteral("-u"), server.user() + QLatin1Char(',') + server.password(),
                                            QStringLiteral("-p"), QString::number(server.port()),
                                            QStringLiteral("-e"), script, QStringLiteral("127.0.0.1")});
        if (!lftp.waitForFinished(600000) || lftp.exitCode() != 0) {
            std::fprintf(stderr, "lftp failed: %s\n", lftp.readAllStandardError().constData());
            continue;
        }
        report(passive ? "lftp mirror -R passive" : "lftp mirror -R active", tree, clock.elapsed());
    }
    return 0;
}
