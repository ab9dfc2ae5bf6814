// The FTP control connection: logs in and carries out one step at a time for
// its owner, each command sent on the server's reply to the one before. It is
// driven only by socket events; it moves no file bytes itself (the owner's data
// connection does), and it never waits: a silent server times out instead.
#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include "ftp/wizsocketutils.h"

class FTPControlOwner;

class WizSocketFTPControl : public QObject {
    Q_OBJECT
public:
    explicit WizSocketFTPControl(FTPControlOwner* owner = nullptr, QObject* parent = nullptr);
    ~WizSocketFTPControl() override;
    void setOwner(FTPControlOwner* owner) { owner_ = owner; }

    QString Username;
    QString Password;
    QString HostAddress;
    QString InitialDirectory;
    int Status = 0;
    QByteArray Buffer;        // received bytes not yet cut into lines
    bool expectMore = false;  // a multi-line reply is open
    QString lastLineFlag;     // code and blank that close the open reply
    int LastUsedPort = 0;     // data port last accepted; below 4096: none drawn yet
    QString SpecifiedFilename;
    QString SpecifiedMode;    // "A" or "I"
    bool closeFlag = false;   // QUIT written: close once the write is done
    int currentAction = 0;    // 1 upload, 2 download, 3 listing
    int SpecifiedPort = 0;
    bool usePassiveMode = false;
    QString SpecifiedHost;    // data address named in the reply to PASV

    quint16 RemotePort = 21;
    // How long the server may take over the whole reply a command awaits,
    // however it spreads the reply's lines over that time.
    int ReplyTimeoutMs = 60000;
    static constexpr qsizetype kMaxReplyLine = 64 * 1024;
    // What one reply may bring, counted from the end of the last reply acted
    // on (so replies passed over count with the one awaited): past either
    // bound the session ends. No reply of a session's commands comes near.
    static constexpr int kMaxReplyLines = 1000;
    static constexpr qsizetype kMaxReplyBytes = 256 * 1024;

    bool DoConnectTo(const QString& host, const QString& user, const QString& password,
                     const QString& folder);
    bool DoDisconnect(bool force);
    bool DoChangeDir(const QString& folder);
    bool DoGetCurrentDir();
    bool DoGetListing();
    // Lists the folder `path` (LIST with the path) for the owner, which gets
    // the listing as for DoGetListing; during a folder upload the queue's
    // next step follows the server's final reply (`listingReply`).
    bool DoListFolder(const QString& path);
    int listingReply = 0; // the final reply code of the last DoListFolder; 0 while none
    bool DoDownload(const QString& remoteName, const QString& mode);
    bool DoUpload(const QString& remotePath, const QString& mode);
    bool DoMakeDirectory(const QString& name);
    bool CheckisConnected() const { return Status >= 2; }
    // A command awaits its reply, or a file transfer its final word: a new
    // command now would take the reply meant for the one under way.
    bool Busy() const { return awaiting_ || transferOpen_ || Stopping(); }
    // The data connection of the transfer under way has ended: the server's
    // final reply is awaited now, on the reply clock like any other.
    void AwaitFinalReply();
    // Cancel: with a file transfer under way, sends ABOR, waits for the
    // server's replies to it and to the transfer, deletes an upload's
    // unfinished file (DELE), then logs off; true while that runs. False
    // (nothing sent) when no transfer is open.
    bool DoCancel();
    // A cancel's clean-up is still under way.
    bool Stopping() const { return Status == ftpstatus::Aborting || Status == ftpstatus::DeletingPartial; }

    void SendLine(const QString& line);
    void SendPort(int port);
    int SuggestPort();
    void ParsePassivePort(const QString& message);
    void SetStatus(int code, const QString& detail = {});
    void ProcessData(const QString& line);
    void ProcessUploadFolderData();

    bool IsConnected() const;
    QHostAddress LocalAddress() const { return socket_.localAddress(); }
    QHostAddress PeerAddress() const { return socket_.peerAddress(); }
    // The PORT command for `port` on this connection.
    QString PortText(int port) const;
    static QString PortCommand(quint32 ipv4, int port);
    // A command argument that could smuggle a second command in.
    static bool unsafeArgument(const QString& text);

private:
    void Event_Connected();
    void Event_DataAvailable();
    void Event_SendComplete();
    void Event_Error(QAbstractSocket::SocketError error);
    void onReplyTimeout();

    void act(int code, const QString& line);
    bool refusal(int code, const QString& line);
    bool folderRefusal(int code, const QString& line);
    void loginDone();
    bool startPassive(int action, const QString& line);
    void endFolderUpload();
    bool deleteNextStale();
    void noteTransferEnd(int code, const QString& line);
    void armTimer();
    void keepTimer();
    void startTransfer(bool upload);
    void sendDataPort();
    bool cancelReply(int code, const QString& line);

    FTPControlOwner* owner_;
    QTcpSocket socket_;
    QTimer replyTimer_;
    bool awaiting_ = false; // a command (or the greeting) awaits its reply
    bool transferOpen_ = false; // a file transfer awaits the server's final reply
    int abortReplies_ = 0;      // final replies still due after ABOR
    QString abortedFile_;       // the remote file a cancelled upload leaves; "" for none
    QString listArgument_;         // the folder DoListFolder lists; "" for the folder on show
    bool startFolderMade_ = false; // MKD of the missing start folder was sent this session
    QString typeSet_;           // the transfer type the server accepted last; "" for none yet
    int replyLines_ = 0;        // lines since the last reply acted on
    qsizetype replyBytes_ = 0;  // and their bytes
};
