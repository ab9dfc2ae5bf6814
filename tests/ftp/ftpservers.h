// Real FTP servers on 127.0.0.1 for the tests and the benchmark: pyftpdlib
// (user "user", password "secret pass", writable root) and vsftpd
// (anonymous, uploads into the "upload" folder). Each stops when destroyed.
#pragma once
#include <QProcess>
#include <QString>
#include <memory>

class FtpServerProcess {
public:
    enum class Kind { Pyftpdlib, Vsftpd };
    FtpServerProcess(Kind kind, const QString& workFolder);
    ~FtpServerProcess();

    // Empty when the server runs; otherwise why it could not be started.
    QString startError() const { return error_; }
    quint16 port() const { return port_; }
    QString user() const;
    QString password() const;
    // The local folder a login lands in, and the writable start folder below it.
    QString rootFolder() const { return root_; }
    QString startFolderName() const;

private:
    void startPyftpdlib();
    void startVsftpd();
    bool waitListening();

    Kind kind_;
    QString work_, root_, error_;
    quint16 port_ = 0;
    QProcess process_;
};
