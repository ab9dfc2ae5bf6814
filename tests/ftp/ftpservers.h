// Real FTP servers on 127.0.0.1 for the tests and the benchmark: pyftpdlib
// (user "user", password "secret pass", writable root) and vsftpd
// (anonymous, uploads into the "upload" folder). Each stops when destroyed,
// with the sessions it forked.
#pragma once
#include <QString>
#include <memory>

#include "support/groupedprocess.h"

class FtpServerProcess {
public:
    enum class Kind { Pyftpdlib, Vsftpd };
    // `readLimit` (pyftpdlib only): bytes a second the server reads from an
    // upload; 0 for no limit.
    FtpServerProcess(Kind kind, const QString& workFolder, int readLimit = 0);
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
    int readLimit_ = 0;
    GroupedProcess process_;
};
