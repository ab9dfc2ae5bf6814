/*
 * Starts a real FTP server for the tests as a child process and records its port or the reason it
 * failed. pyftpdlib runs through a Python script; vsftpd runs as root from a configuration written
 * here. Either start path leaves startError empty only after waitListening has seen a greeting
 * beginning with 220 on the port. The login name, password and start folder depend only on the
 * kind chosen, and the process is stopped in the destructor.
 */
#include "ftpservers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ftpharness.h"

#ifndef PELLIVO_FTP_SCRIPT
#define PELLIVO_FTP_SCRIPT PELLIVO_TEST_SOURCE_DIR "/ftp/pyftpd.py"
#endif

FtpServerProcess::FtpServerProcess(Kind kind, const QString& workFolder, int readLimit)
    : kind_(kind), work_(workFolder), readLimit_(readLimit)
{
    // Separate channels keep stdout for the port line the script prints, while stderr stays apart
    // for the error messages built below.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    if (kind == Kind::Pyftpdlib)
        startPyftpdlib();
    else
        startVsftpd();
}

FtpServerProcess::~FtpServerProcess()
{
    process_.stop(10000);
}

QString FtpServerProcess::user() const
{
    return kind_ == Kind::Pyftpdlib ? QStringLiteral("user") : QStringLiteral("anonymous");
}

QString FtpServerProcess::password() const
{
    return kind_ == Kind::Pyftpdlib ? QStringLiteral("secret pass") : QStringLiteral("guest@example.invalid");
}

QString FtpServerProcess::startFolderName() const
{
    return kind_ == Kind::Pyftpdlib ? QStringLiteral("start folder") : QStringLiteral("upload");
}

void FtpServerProcess::startPyftpdlib()
{
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
    // A failed or slow import check stops here with error_ set and port_ still 0, so the server is
    // never launched.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        error_ = QStringLiteral("pyftpdlib is not installed (Debian package python3-pyftpdlib)");
        return;
    }
    root_ = work_ + QStringLiteral("/pyroot");
    QDir().mkpath(root_ + QLatin1Char('/') + startFolderName());
    QStringList args{QStringLiteral(PELLIVO_FTP_SCRIPT), root_};
    // Only a positive limit is passed on; with 0 the script gets just its path and the root.
    if (readLimit_ > 0)
        args << QString::number(readLimit_);
    process_.start(python, args);
    if (!process_.waitForStarted(30000)
        || !waitUntil([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; })) {
        error_ = QStringLiteral("pyftpdlib did not start");
        return;
    }
    // The first stdout line is the port: "2121\n" trims to "2121" and gives 2121, while an empty
    // or non-numeric line converts to 0, which the next line reports as a failed start.
    port_ = quint16(QString::fromLatin1(process_.readLine()).trimmed().toInt());
    if (port_ == 0 || !waitListening())
        error_ = QStringLiteral("pyftpdlib did not start: ") + QString::fromLocal8Bit(process_.readAllStandardError());
}

void FtpServerProcess::startVsftpd()
{
    const QString binary = QStringLiteral("/usr/sbin/vsftpd");
    if (!QFileInfo::exists(binary)) {
        error_ = QStringLiteral("vsftpd is not installed (Debian package vsftpd)");
        return;
    }
    if (::geteuid() != 0) {
        error_ = QStringLiteral("vsftpd needs root to change to its anonymous user");
        return;
    }
    struct passwd* ftp = ::getpwnam("ftp");
    if (!ftp) {
        error_ = QStringLiteral("vsftpd needs the system user ftp");
        return;
    }
    // vsftpd refuses a writable anonymous root: the root is root's, and
    // uploads go into a sub-folder the anonymous user owns.
    root_ = work_ + QStringLiteral("/vsroot");
    const QString empty = work_ + QStringLiteral("/vsempty");
    QDir().mkpath(root_ + QStringLiteral("/upload"));
    QDir().mkpath(empty);
    ::chmod(QFile::encodeName(work_).constData(), 0755);
    ::chmod(QFile::encodeName(root_).constData(), 0755);
    ::chmod(QFile::encodeName(empty).constData(), 0755);
    // The anonymous user must own the upload folder to write into it; the other folders stay
    // root's with mode 0755.
    const QByteArray upload = QFile::encodeName(root_ + QStringLiteral("/upload"));
    ::chown(upload.constData(), ftp->pw_uid, ftp->pw_gid);
    ::chmod(upload.constData(), 0755);

    // Up to five attempts, each on a fresh port; the loop ends as soon as one attempt leaves port_
    // non-zero.
    for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
        // A throwaway listener lets the OS pick a free port and is closed again at once. Another
        // process can take that port before vsftpd binds it, which is what the retries cover.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        const QString config = work_ + QStringLiteral("/vsftpd.conf");
        QFile f(config);
        // Truncate rewrites the whole file on each attempt, so it only ever names the current
        // port.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // %1 gets the probed port, and %2 and %3 get the root and the empty folder in one arg
        // call.
        f.write(QStringLiteral("listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=%1\n"
                               "background=NO\nseccomp_sandbox=NO\n"
                               "anonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\n"
                               "anon_root=%2\nwrite_enable=YES\nanon_upload_enable=YES\n"
                               "anon_mkdir_write_enable=YES\nanon_other_write_enable=YES\nanon_umask=022\n"
                               "ftp_username=ftp\nnopriv_user=ftp\nsecure_chroot_dir=%3\n"
                               "pasv_enable=YES\npasv_min_port=50000\npasv_max_port=60000\n"
                               "port_enable=YES\nconnect_from_port_20=NO\n"
                               "xferlog_enable=NO\nuse_localtime=NO\nidle_session_timeout=300\n"
                               "data_connection_timeout=120\n")
                    .arg(port)
                    .arg(root_, empty)
                    .toUtf8());
        f.close();
        process_.start(binary, {config});
        // A binary that cannot be launched ends all attempts at once, unlike a server that
        // launches but never greets.
        if (!process_.waitForStarted(30000)) {
            error_ = QStringLiteral("vsftpd did not start");
            return;
        }
        port_ = port;
        // A server that runs but does not greet is stopped and port_ is reset to 0, which lets the
        // loop try another port.
        if (!waitListening()) {
            process_.stop();
            port_ = 0;
        }
    }
    // stderr here holds only what the last attempt wrote.
    if (port_ == 0)
        error_ = QStringLiteral("vsftpd did not start: ") + QString::fromLocal8Bit(process_.readAllStandardError());
}

// The server is ready once it greets a connection.
bool FtpServerProcess::waitListening()
{
    // Up to 100 tries, ending early once the process has exited, so a server that dies stops the
    // wait without running through every try.
    for (int i = 0; i < 100 && process_.state() == QProcess::Running; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port_);
        // Each try allows 1 second to connect and 10 seconds for the first bytes or a disconnect;
        // only bytes beginning with "220" count as ready.
        if (s.waitForConnected(1000) && waitUntil([&] { return s.bytesAvailable() > 0 || s.state() != QAbstractSocket::ConnectedState; }, 10000)
            && s.readAll().startsWith("220"))
            return true;
        // Runs the event loop for about 100 ms between tries instead of sleeping, so queued events
        // still run.
        waitUntil([] { return false; }, 100);
    }
    return false;
}
