// The server browser "Browse for folder": the remote folder's path and
// entries, connect and disconnect, change folder, download or upload one
// file, upload a folder. It owns the program's one FTP connection pair and
// handles their events, also while hidden during an upload without browsing.
#pragma once
#include "framework/single.h"
#include "framework/window.h"
#include <memory>

#include "ftp/ftpowner.h"
#include "ftp/listing.h"
#include "ftp/wizsocketftpcontrol.h"
#include "ftp/wizsocketftpdata.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class RemoteList;

class UploadBrowseWin : public fw::Window,
                        public fw::Single<UploadBrowseWin>,
                        public FTPControlOwner,
                        public FTPDataOwner {
public:
    UploadBrowseWin();
    ~UploadBrowseWin() override;

    WizSocketFTPControl ControlSocket;
    WizSocketFTPData DataSocket;

    QPushButton* cmdConnect = nullptr;
    QToolButton* cmdUpload = nullptr;
    QToolButton* cmdDownload = nullptr;
    RemoteList* lstDirectory = nullptr;
    QComboBox* popDirectory = nullptr;
    QRadioButton* radASCII = nullptr;
    QRadioButton* radBinary = nullptr;
    QLabel* infStatus = nullptr;
    QPlainTextEdit* fldLog = nullptr;
    QCheckBox* chkPassive = nullptr;
    QToolButton* cmdUploadFolder = nullptr;
    QPushButton* cmdSelectFolder = nullptr; // "Select folder"
    QPushButton* cmdNewFolder = nullptr; // "New folder"
    QPushButton* cmdCancel = nullptr; // "Cancel"
    QLabel* lblHost = nullptr;
    QLineEdit* fldHost = nullptr;
    QLineEdit* fldUser = nullptr;
    QLineEdit* fldPassword = nullptr;
    QLineEdit* fldDir = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblPassword = nullptr;
    QLabel* lblDir = nullptr;
    // The album settings the connection data above was handed from
    // (StartUploadWin::openAlbumAccount); empty before the first hand-over.
    QString handedFrom;

    // ---- commands (uploadbrowsewin.cpp) ----
    void cmdConnect_Action();
    void cmdUpload_Action();
    void cmdDownload_Action();
    void lstDirectory_DoubleClick();
    void popDirectory_Change();
    void chkPassive_Action();
    void cmdUploadFolder_Action();
    void cmdSelectFolder_Action();
    void cmdNewFolder_Action();
    void cmdCancel_Action();
    void Event_Close();
    void DoConnect();
    // Connects with the account in the fields; an old connection, closed or
    // dead or idle, is dropped first. False (with a beep) when none could be
    // started, or while a folder upload uses the connection.
    bool Connect();
    void DoDisconnect();
    void UpdateWindow();

    // ---- folder path and listing (browserlisting.cpp) ----
    void ParseCurrentDirectory(const QString& reply);
    // The listing as the data connection received it; the text form is for
    // callers that hold one.
    void ShowDirectoryContents(const QByteArray& listing);
    void ShowDirectoryContents(const QString& listing);
    // The most bytes of a listing turned into text in one turn of the event
    // loop since the window was made.
    qsizetype largestListingTurn() const { return largestListingTurn_; }

    // ---- transfers and folder upload (browsertransfers.cpp) ----
    void BeginDownload(const QString& name);
    void BeginUpload();
    void BeginUpload2(const FolderItem& file);
    void BeginUpload3(const QString& remotePath);
    QString TypeLetter() const;

    // ---- connection events (browserevents.cpp) ----
    void StatusChanged(int code, const QString& text, const QString& detail) override;
    void AddTranscript(const QString& line, bool incoming) override;
    int ProvidePort(int suggested, int action) override;
    bool StartPassiveDownload(const QString& host, int port, int action) override;
    bool StartPassiveUpload(const QString& host, int port) override;
    void ReleaseUpload() override;
    void TransferEnded(int action, int code, const QString& line) override;
    void UploadFolder() override;
    void StartUploadFolder(const FolderItem& root) override;
    void HideUploadWindow() override;
    void DataDisconnected() override;
    void DataError(int code) override;
    void DataReceived(qint64 total) override;
    void DataSent(qint64 total) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    // Progress of a folder upload: bytes of the whole queue, of the files
    // before the one under way, and through it.
    void startProgress();
    void noteFileDequeued(const FolderItem& file);
    void noteFileStored();
    void showProgress(qint64 done);
    // Reads the listing's next lines into the list for a few milliseconds (a
    // bounded number of bytes), then leaves the rest to a later turn of the
    // event loop.
    void fillRows();
    // Ends the filling of a listing still being read (a newer one, a disconnect).
    void stopFilling();
    std::unique_ptr<ftplisting::ListingReader> filling_;
    qsizetype largestListingTurn_ = 0;
    qsizetype turnBytes_ = 0; // the listing's start, turned into text for the transcript this turn
    qsizetype headLines_ = 0; // whole lines of the listing the transcript shows
    // Runs fillRows once the window system's events are served, so input
    // and drawing go between slices.
    QTimer* fillTimer_ = nullptr;
    qint64 queueBytes_ = 0, bytesBeforeFile_ = 0, bytesThroughFile_ = 0;
    // Ends a folder upload that cannot go on, and reports it; returns what
    // the status line says of it.
    QString stopFolderUpload(const QString& why);
    // Before the build's upload stores its first file: the album's server
    // folders are listed, and files at the album's names that no upload of
    // this album put there are named in one question. True once the upload
    // may store; false while a listing is under way or after the user
    // cancelled (browsertransfers.cpp).
    bool siteChecked();
    void askAboutSiteFiles();
    bool siteDataEnded_ = false;   // and its data connection has ended
    QString siteFolder_;           // the folder below the root being listed; "" for the root
    QStringList siteQueue_;        // folders below the root still to list
    QByteArray siteBytes_;         // the listing received
    QStringList siteFiles_;        // files found, relative to the root
    // True (with a beep) while a command or transfer is under way: a second
    // command would take the replies meant for the first.
    bool busy();

    void showNotConnected();

    bool connected_ = false; // the look UpdateWindow gave the controls last
    int lastStatus_ = 0;     // the connection's status before the one being handled
    bool rereadAfterMkd_ = false; // "New folder" waits for the reply to MKD
    bool dataFailed_ = false; // the file under way is in the report for its failed data connection
};
