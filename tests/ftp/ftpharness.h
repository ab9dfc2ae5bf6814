// Helpers for the FTP tests: bounded waiting on the event loop, a scripted
// server the test speaks for line by line, and a test owner that plays the
// browser window for both connections.
#pragma once
#include <QHostAddress>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

#include "ftp/ftpowner.h"
#include "ftp/wizsocketftpcontrol.h"
#include "ftp/wizsocketftpdata.h"

// Runs the event loop until `done` holds or `timeoutMs` has passed.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 60000);

// A server on 127.0.0.1 whose every reply the test writes itself.
class ScriptedServer {
public:
    ScriptedServer();
    quint16 port() const { return server.serverPort(); }
    bool waitForPeer();
    void send(const QByteArray& bytes);
    // Command lines received so far (without their CR LF).
    QStringList commands() const;
    // Waits until `n` commands in all have arrived.
    bool waitForCommands(int n);

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    QByteArray received;
};

// A scripted server's reply to a login, PWD or PASV command (`verb`, in
// capitals), offering `dataPort` on 127.0.0.1 for passive transfers; empty
// for any other command.
QByteArray loginReply(const QString& verb, quint16 dataPort);

// The scripted server playing a hostile host on its own: it answers a
// client's login, PWD and a passive LIST, and misbehaves in one of its modes.
class HostileServer : public ScriptedServer {
public:
    enum class Mode {
        LongReply,       // a greeting "220-" and `lines` lines of `lineBytes` bytes, never closed
        UnbrokenListing, // a listing of `listingBytes` bytes without one line break
        DrippedReply,    // a greeting "220-", then "220-still greeting N" every `dripMs`, never closed
    };
    explicit HostileServer(Mode mode);

    Mode mode;
    int lines = 20000;
    int lineBytes = 30;
    qsizetype listingBytes = 8 * 1024 * 1024;
    int dripMs = 100;
    int dripped = 0; // lines dripped so far

private:
    void greet();
    void answer();
    void sendListing();
    QTcpServer data_;
    QTcpSocket* dataPeer_ = nullptr;
    QByteArray pending_; // commands not yet answered
    bool listAsked_ = false;
    QTimer drip_;
};

class TestOwner : public FTPControlOwner, public FTPDataOwner {
public:
    TestOwner();

    WizSocketFTPControl control;
    WizSocketFTPData data;

    QList<int> statuses;
    QStringList details;          // detail of each status change, in step
    QStringList transcript;       // "< " incoming, "> " outgoing
    QList<qint64> sent, received;
    int dataEnds = 0;             // DataDisconnected
    QList<int> dataErrors;
    int uploadFolderSteps = 0, startUploadFolders = 0, hides = 0;
    bool followLogin = false;     // ask for the folder on 2104 and 2116
    std::function<void()> onUploadFolder;

    // Connects to 127.0.0.1:`port` and waits for the end of the login.
    bool login(quint16 port, const QString& user, const QString& password, const QString& folder);
    // Reply codes received, in order.
    QList<int> replyCodes() const;
    // Waits for the data connection's end and the server's closing reply
    // (2xx or a refusal) after reply number `mark`.
    bool waitTransfer(qsizetype mark, int dataEndsBefore);
    bool upload(const QString& local, const QString& remote);
    bool download(const QString& remote, const QString& local);
    bool list();
    // Waits for a reply after reply number `mark`.
    bool waitReply(qsizetype mark);

    // FTPControlOwner
    void StatusChanged(int code, const QString& text, const QString& detail) override;
    void AddTranscript(const QString& line, bool incoming) override;
    int ProvidePort(int suggested, int action) override;
    bool StartPassiveDownload(const QString& host, int port, int action) override;
    bool StartPassiveUpload(const QString& host, int port) override;
    void ReleaseUpload() override;
    void UploadFolder() override;
    void StartUploadFolder(const FolderItem& root) override;
    void HideUploadWindow() override;
    // FTPDataOwner
    void DataDisconnected() override;
    void DataError(int code) override;
    void DataReceived(qint64 total) override;
    void DataSent(qint64 total) override;

    QString passiveHost; // the host the last passive start was given
};

// Bytes of a given length that differ at every position mod 251.
QByteArray patternBytes(qint64 size, int seed = 0);
bool writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
