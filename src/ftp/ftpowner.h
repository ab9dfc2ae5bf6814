// What the two FTP connections ask of the window that owns them. The owner
// (the server browser) overrides what it handles; an event it leaves alone
// is skipped: no port, no passive start, nothing more to send.
#pragma once
#include <QByteArray>
#include <QString>

#include "platform/folderitem.h"

class FTPControlOwner {
public:
    virtual ~FTPControlOwner() = default;

    // Every status change, with its display text and detail.
    virtual void StatusChanged(int code, const QString& text, const QString& detail);
    // Every reply line as it arrives, and every command just before it is sent.
    virtual void AddTranscript(const QString& line, bool incoming);
    // Active mode: prepare a listening data connection for `action` (1 upload,
    // 2 download, 3 listing) from `suggested` on; the port listened on, or 0.
    virtual int ProvidePort(int suggested, int action);
    // Passive mode, as soon as the server has named its data port: connect
    // there and receive (2 download, 3 listing); false when nothing started.
    virtual bool StartPassiveDownload(const QString& host, int port, int action);
    // Passive mode: connect for an upload; false when nothing started.
    virtual bool StartPassiveUpload(const QString& host, int port);
    // The server has accepted STOR: the prepared upload may send. Until then
    // an upload holds its bytes back, in both modes: some servers make the
    // active connection at PORT already and drop what arrives before STOR.
    virtual void ReleaseUpload();
    // The server's last word on a file transfer (RETR or STOR): a 2xx
    // confirms it, anything from 400 on ends it unfinished.
    virtual void TransferEnded(int action, int code, const QString& line);
    // The next step of the folder upload (make a folder or store a file).
    virtual void UploadFolder();
    // Upload mode: build the queue from `root` and start it. The data
    // connection prepared for the listing that led here goes unused.
    virtual void StartUploadFolder(const FolderItem& root);
    // The folder upload's queue has ended (its last file confirmed); in
    // upload mode the progress window hides.
    virtual void HideUploadWindow();
};

class FTPDataOwner {
public:
    virtual ~FTPDataOwner() = default;

    // The transfer ended normally (the file, if any, is complete on disk, or
    // with ConfirmDownloads, complete and waiting for CommitDownload).
    virtual void DataDisconnected();
    // The transfer failed: a socket error code, or an ftpstatus code.
    virtual void DataError(int code);
    // Bytes received so far on this connection.
    virtual void DataReceived(qint64 total);
    // Bytes sent so far on this connection.
    virtual void DataSent(qint64 total);
    // A packet is due with no upload file open: the next piece, or empty to end.
    virtual QByteArray ProvideData();
};
