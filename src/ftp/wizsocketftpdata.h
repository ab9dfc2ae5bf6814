// The FTP data connection: one transfer at a time, a listing into `buffer`, a
// download into a local file, or an upload read in large blocks and written
// so that the socket's buffer never runs dry. Active transfers listen for the server (only the control
// connection's peer is let in); passive ones connect to it. It knows no FTP
// commands: its owner starts each transfer and hears how it goes.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/filewriter.h"
#include "platform/folderitem.h"

class FTPDataOwner;

class WizSocketFTPData : public QObject {
    Q_OBJECT
public:
    explicit WizSocketFTPData(FTPDataOwner* owner = nullptr, QObject* parent = nullptr);
    ~WizSocketFTPData() override;
    void setOwner(FTPDataOwner* owner);

    QByteArray buffer;     // the listing received; emptied when a connection opens
    qint64 DataCount = 0;  // bytes received, or read from the upload file
    bool closeFlag = false; // the last packet is on its way: close once sent
    bool isUpload = false;

    // An upload reads this much at a time and keeps up to kInFlight bytes
    // queued on the socket, so the kernel always has data to send.
    static constexpr qint64 kPacketSize = 256 * 1024;
    static constexpr qint64 kInFlight = 1024 * 1024;
    static constexpr qint64 kMaxListing = 16 * 1024 * 1024;
    // How long a prepared transfer may wait for its connection.
    int ConnectTimeoutMs = 60000;
    // How long an open transfer may go without moving a byte.
    int IdleTimeoutMs = 60000;

    // Active transfers listen on `local` (the control connection's own
    // address) and accept only `peer` (the control connection's server).
    void SetAddresses(const QHostAddress& local, const QHostAddress& peer);

    bool DownloadFile(const FolderItem& file, int port, const QString& macType, const QString& macCreator);
    bool DownloadFilePassive(const FolderItem& file, const QString& host, int port,
                             const QString& macType, const QString& macCreator);
    bool DownloadBuffer(int port);
    bool DownloadBufferPassive(int port, const QString& host);
    // Uploads send nothing before ReleaseUpload (the server's go for STOR).
    bool UploadFile(const FolderItem& file, int port);
    bool UploadFilePassive(const FolderItem& file, int port, const QString& host);
    void ReleaseUpload();
    // With ConfirmDownloads a download that has ended stays under its
    // temporary name until CommitDownload (the server's 226); DropDownload
    // removes it. Both may come before or after the data connection's end.
    bool ConfirmDownloads = false;
    void CommitDownload();
    void DropDownload();
    void SendPacket();
    // Closes the upload file and drops an unfinished download.
    void CloseFiles();
    // The owner's close: ends any transfer without an event.
    void Close();

    // The port an active transfer listens on (0 when none).
    int Port() const;
    bool IsConnected() const;

private:
    void Event_Connected();
    void Event_DataAvailable();
    void Event_SendComplete();
    void Event_Error(QAbstractSocket::SocketError error);
    void onNewConnection();
    void onConnectTimeout();

    void dropLeftovers();
    bool listenFrom(int port);
    void connectTo(const QString& host, int port);
    void adopt(QTcpSocket* socket);
    void closeSocket(bool graceful);
    bool openDownload(const FolderItem& file, const QString& macType, const QString& macCreator);
    bool openUpload(const FolderItem& file);
    void finish();
    void fail(int code);
    void emptyPacketSent();
    void pumpFile();
    void reportSent();

    FTPDataOwner* owner_;
    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    QTimer connectTimer_;
    QTimer idleTimer_;
    QHostAddress local_, peer_;
    QFile in_;
    filewriter::Stream out_;
    bool holdUpload_ = false; // upload waiting for the server's go
    bool sending_ = false;    // the first packet has gone
    bool pumping_ = false;    // the file is being read into the socket
    bool confirmed_ = false;  // the server has confirmed the download
    bool received_ = false;   // the download's data connection has ended
    quint64 generation_ = 0;  // tells a deferred call from a later transfer
};
