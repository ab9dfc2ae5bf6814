// The state the FTP client shares beyond any one window or connection: the
// folder upload queue the build fills and the upload works through, the mode
// flags, the files of the transfer under way, and the status texts.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/folderitem.h"

// A file whose STOR the server refused during an upload, for the upload
// windows to report.
struct FTPRefusal {
    QString remotePath;
    QString reply; // the server's whole reply line
    bool operator==(const FTPRefusal&) const = default;
};

// How the build's upload replaces what an earlier upload of the album put
// into the same server folder (ftp/uploadrecord.h): read at its first file,
// the names this upload does not store are deleted once every file is
// stored, and the record is brought up to date as the queue ends.
struct FTPReplacement {
    bool wanted = false;   // the upload after a build: it replaces the earlier one
    bool siteListing = false; // one of those listings is under way
    bool siteChecked = false; // the server folders were looked at for files no upload of this album put there
    bool begun = false;    // the record was read and written before the first file
    bool settled = false;  // the record was brought up to date at the queue's end
    QString key;           // the server folder's record
    QString root;          // the album's folder on the server, where the names below lie
    QStringList before;    // names on the record as the upload began
    QStringList stale;     // names to delete once every file is stored
    int othersLeft = 0;    // names other albums' uploads put there, which stay
    int nextStale = 0;
    QStringList accepted;  // remote paths whose store the server began
    QStringList deleted;   // remote paths deleted
    QList<FTPRefusal> refusedDeletes;
    QString error;         // the record could not be read or written: nothing is deleted
};

struct WizSocketUtilsModule {
    QList<FolderItem> FTPmyList;     // files to store, in order
    QList<FolderItem> FTPfolderList; // folders to make, in order
    FolderItem FTPfolderToUpload;    // local root of a folder upload
    bool FTPUploadMode = false;      // reports go to the upload progress window
    bool FTPBrowseMode = false;      // reports go to the server browser
    int FTPfoldertoMake = 0;         // next folder of FTPfolderList
    bool FTPUploadFolderProcess = false; // a folder upload is under way
    // Next file of FTPmyList; kQueueEnded once a queue has ended or was cancelled.
    int FTPcurrentfileToUpload = 0;
    QString FTPCurrentFTPFolder;     // name of the remote root folder
    FolderItem FTPFileToUpload;      // local file of the upload under way
    int FTPCurrentFTPAction = 0;     // last data transfer started: 1 upload, 2 download, 3 listing
    FolderItem FTPFileToDownload;    // local file the download under way writes
    bool FTPisUpdatingPopup = false; // the browser is refilling its folder menu
    QList<FTPRefusal> FTPRefusedFiles; // stores refused since the queue was built
    FTPReplacement FTPReplacing;     // the earlier upload's files this one replaces

    static constexpr int kQueueEnded = -1;

    // Appends a file the build has just written.
    static void add(const FolderItem& file);

    // True when the file index has passed the last queued file (so a queue
    // with no files at all is spent as soon as its folders are made).
    static bool queueSpent();

    // Ends (or cancels) a folder upload: no upload under way, both lists
    // empty, no root, and the file index marked as ended.
    static void EndQueue();

    // The display text of an FTP status code.
    static QString WizStatusString(int code);
};

inline WizSocketUtilsModule WizSocketUtils;

// Status codes of the FTP client beyond those of the protocol's steps: the
// connection's own limits, and data-connection failures passed as error codes.
namespace ftpstatus {
constexpr int ReplyTooLong = -101;        // a reply (a line, or its lines together) passed its cap
constexpr int NoAnswer = -102;            // the server stayed silent past the time-out
constexpr int ListingTooLong = -103;      // a listing passed its cap
constexpr int DataNotConnected = -104;    // the data connection was not made in time
constexpr int LocalFileFailed = -105;     // the local file could not be read or written
constexpr int ConnectionLost = -106;      // the server closed the connection (or said it would: 421)
constexpr int DataStalled = -107;         // the data connection carried nothing past the time-out
constexpr int Aborting = 2120;            // ABOR sent after a cancel: waiting for the server's replies
constexpr int DeletingPartial = 2121;     // DELE of a cancelled upload's unfinished file
constexpr int PartialDeleted = 2122;      // a cancelled upload's unfinished file is gone (detail: its path)
constexpr int PartialKept = 2123;         // the server kept a cancelled upload's file (detail: its path)
constexpr int TransferStopped = 2124;     // a cancelled download or listing has ended
constexpr int AwaitingConfirmation = 2125; // the data is sent: the server's last word is awaited
constexpr int PassiveUnusable = 2126;     // the reply to PASV named no usable port (detail: the reply)
constexpr int DeletingStale = 2127;       // DELE of a file an earlier upload put there (detail: its path)
constexpr int MakingStartFolder = 2128;   // MKD of the server folder the upload goes into, found missing

// A sentence for a data-connection failure (a socket error code or one of
// the codes above).
QString dataErrorText(int code);
} // namespace ftpstatus
