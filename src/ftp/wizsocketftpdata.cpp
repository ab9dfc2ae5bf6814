#include "ftp/wizsocketftpdata.h"

#include "framework/guard.h"
#include "ftp/ftpowner.h"
#include "ftp/wizsocketutils.h"

namespace {

FTPDataOwner noOwner; // plays an owner that handles no event

constexpr int kFirstDataPort = 4097;
constexpr int kLastDataPort = 65535;
constexpr int kPortTries = 200; // ports tried past a busy one

} // namespace

WizSocketFTPData::WizSocketFTPData(FTPDataOwner* owner, QObject* parent)
    : QObject(parent), owner_(owner ? owner : &noOwner)
{
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, [this] { fw::guardQuietly([this] { onConnectTimeout(); }); });
    idleTimer_.setSingleShot(true);
    connect(&idleTimer_, &QTimer::timeout, this,
            [this] { fw::guardQuietly([this] { fail(ftpstatus::DataStalled); }); });
    connect(&server_, &QTcpServer::newConnection, this, [this] { fw::guardQuietly([this] { onNewConnection(); }); });
}

WizSocketFTPData::~WizSocketFTPData()
{
    dropLeftovers();
}

void WizSocketFTPData::setOwner(FTPDataOwner* owner)
{
    owner_ = owner ? owner : &noOwner;
}

void WizSocketFTPData::SetAddresses(const QHostAddress& local, const QHostAddress& peer)
{
    local_ = local;
    peer_ = peer;
}

int WizSocketFTPData::Port() const
{
    return server_.isListening() ? server_.serverPort() : 0;
}

bool WizSocketFTPData::IsConnected() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

// ---- start operations ----

// Whatever the last transfer left (a listener nobody used, a half-written
// download, an open upload file, a close pending) goes before a new one.
void WizSocketFTPData::dropLeftovers()
{
    ++generation_;
    connectTimer_.stop();
    idleTimer_.stop();
    server_.close();
    closeSocket(false);
    CloseFiles();
    closeFlag = false;
    holdUpload_ = false;
    sending_ = false;
    pumping_ = false;
    confirmed_ = false;
    received_ = false;
}

bool WizSocketFTPData::listenFrom(int port)
{
    if (port < 1 || port > kLastDataPort || peer_.isNull())
        return false;
    const QHostAddress at = local_.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : local_;
    for (int i = 0; i < kPortTries; ++i) {
        if (server_.listen(at, quint16(port))) {
            connectTimer_.start(ConnectTimeoutMs);
            return true;
        }
        port = port >= kLastDataPort ? kFirstDataPort : port + 1;
    }
    return false;
}

void WizSocketFTPData::connectTo(const QString& host, int port)
{
    auto* s = new QTcpSocket(this);
    adopt(s);
    connect(s, &QTcpSocket::connected, this, [this] { fw::guardQuietly([this] { Event_Connected(); }); });
    s->connectToHost(host, quint16(port), QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    connectTimer_.start(ConnectTimeoutMs);
}

bool WizSocketFTPData::openDownload(const FolderItem& file, const QString& macType, const QString& macCreator)
{
    if (file.isNull() || !out_.open(file.path()))
        return false;
    // The codes go on before any data arrives, and the rename keeps them.
    FolderItem(out_.temporaryPath()).setTypeAndCreator(macType, macCreator);
    return true;
}

bool WizSocketFTPData::openUpload(const FolderItem& file)
{
    if (file.isNull())
        return false;
    in_.setFileName(file.path());
    return in_.open(QIODevice::ReadOnly);
}

bool WizSocketFTPData::DownloadFile(const FolderItem& file, int port, const QString& macType,
                                    const QString& macCreator)
{
    dropLeftovers();
    isUpload = false;
    if (!openDownload(file, macType, macCreator))
        return false;
    if (listenFrom(port))
        return true;
    CloseFiles();
    return false;
}

bool WizSocketFTPData::DownloadFilePassive(const FolderItem& file, const QString& host, int port,
                                           const QString& macType, const QString& macCreator)
{
    dropLeftovers();
    isUpload = false;
    if (!openDownload(file, macType, macCreator))
        return false;
    connectTo(host, port);
    return true;
}

bool WizSocketFTPData::DownloadBuffer(int port)
{
    dropLeftovers();
    isUpload = false;
    return listenFrom(port);
}

bool WizSocketFTPData::DownloadBufferPassive(int port, const QString& host)
{
    dropLeftovers();
    isUpload = false;
    connectTo(host, port);
    return true;
}

bool WizSocketFTPData::UploadFile(const FolderItem& file, int port)
{
    dropLeftovers();
    isUpload = true;
    if (!openUpload(file))
        return false;
    holdUpload_ = true;
    if (listenFrom(port))
        return true;
    CloseFiles();
    return false;
}

bool WizSocketFTPData::UploadFilePassive(const FolderItem& file, int port, const QString& host)
{
    dropLeftovers();
    isUpload = true;
    if (!openUpload(file))
        return false;
    holdUpload_ = true;
    connectTo(host, port);
    return true;
}

void WizSocketFTPData::ReleaseUpload()
{
    holdUpload_ = false;
    if (isUpload && !sending_ && IsConnected()) {
        sending_ = true;
        // Sent once the server's go has been handled in full, so the
        // progress reported follows the status it sets.
        QTimer::singleShot(0, this, [this, g = generation_] {
            if (g == generation_ && socket_)
                fw::guardQuietly([this] { SendPacket(); });
        });
    }
}

// ---- the connection ----

void WizSocketFTPData::adopt(QTcpSocket* socket)
{
    socket->setParent(this);
    socket_ = socket;
    connect(socket, &QTcpSocket::readyRead, this, [this] { fw::guardQuietly([this] { Event_DataAvailable(); }); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] { fw::guardQuietly([this] { Event_SendComplete(); }); });
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { fw::guardQuietly([this, e] { Event_Error(e); }); });
}

void WizSocketFTPData::closeSocket(bool graceful)
{
    idleTimer_.stop();
    if (!socket_)
        return;
    QTcpSocket* s = socket_;
    socket_ = nullptr;
    s->disconnect(this);
    if (graceful)
        s->disconnectFromHost(); // everything written has been sent already
    else
        s->abort();
    s->deleteLater();
}

void WizSocketFTPData::onNewConnection()
{
    while (server_.hasPendingConnections()) {
        QTcpSocket* s = server_.nextPendingConnection();
        // Only the server we are talking to may deliver or take the data.
        if (socket_ || !peer_.isEqual(s->peerAddress())) {
            s->abort();
            s->deleteLater();
            continue;
        }
        adopt(s);
        server_.close();
        Event_Connected();
    }
}

void WizSocketFTPData::onConnectTimeout()
{
    if (IsConnected())
        return;
    fail(ftpstatus::DataNotConnected);
}

void WizSocketFTPData::Event_Connected()
{
    connectTimer_.stop();
    idleTimer_.start(IdleTimeoutMs);
    buffer.clear();
    DataCount = 0;
    if (isUpload && !holdUpload_) {
        sending_ = true;
        SendPacket();
    }
}

void WizSocketFTPData::SendPacket()
{
    if (!socket_ || pumping_)
        return;
    if (in_.isOpen()) {
        pumpFile();
        return;
    }
    const QByteArray piece = owner_->ProvideData();
    if (piece.isEmpty()) {
        closeSocket(true);
        CloseFiles();
        owner_->DataDisconnected();
        return;
    }
    socket_->write(piece);
    DataCount += piece.size();
}

// Reads the file on into the socket's queue, up to kInFlight bytes, and hands
// the queue to the system at once instead of on the event loop's next turn:
// that turn may be a while away (a window being drawn), and the server waits
// meanwhile. What the system does not take now goes as the socket drains.
// The last bytes handed over end the connection here and then.
void WizSocketFTPData::pumpFile()
{
    pumping_ = true; // the socket's own report of bytes written waits till the end
    while (!closeFlag && socket_->bytesToWrite() < kInFlight) {
        QByteArray packet(kPacketSize, Qt::Uninitialized);
        const qint64 n = in_.read(packet.data(), kPacketSize);
        if (n < 0) {
            pumping_ = false;
            fail(ftpstatus::LocalFileFailed);
            return;
        }
        packet.truncate(n);
        DataCount += n;
        if (in_.atEnd())
            closeFlag = true;
        if (n == 0) {
            pumping_ = false;
            emptyPacketSent();
            return;
        }
        socket_->write(packet);
        socket_->flush();
        if (!socket_) { // the write failed, and the failure has been reported
            pumping_ = false;
            return;
        }
    }
    pumping_ = false;
    reportSent();
}

// What has left the socket's queue is reported; once the last packet has
// left it whole, the transfer is over.
void WizSocketFTPData::reportSent()
{
    idleTimer_.start(IdleTimeoutMs);
    const qint64 queued = socket_->bytesToWrite();
    owner_->DataSent(DataCount - queued);
    if (queued > 0 || !closeFlag || !socket_)
        return;
    closeSocket(true);
    CloseFiles();
    closeFlag = false;
    owner_->DataDisconnected();
}

// The socket reports no completion for an empty write (an empty file), so
// the completion is reported from the event loop instead.
void WizSocketFTPData::emptyPacketSent()
{
    QTimer::singleShot(0, this, [this, g = generation_] {
        if (g == generation_ && socket_)
            fw::guardQuietly([this] { Event_SendComplete(); });
    });
}

void WizSocketFTPData::Event_SendComplete()
{
    if (!socket_ || pumping_)
        return;
    if (isUpload && in_.isOpen()) {
        // A file: top the queue up while there is more to read, else see
        // whether the last bytes have gone.
        if (closeFlag)
            reportSent();
        else
            pumpFile();
        return;
    }
    idleTimer_.start(IdleTimeoutMs);
    if (socket_->bytesToWrite() > 0) {
        owner_->DataSent(DataCount - socket_->bytesToWrite());
        return;
    }
    owner_->DataSent(DataCount);
    if (closeFlag) {
        closeSocket(true);
        CloseFiles();
        closeFlag = false;
        owner_->DataDisconnected();
    } else if (isUpload && socket_) {
        SendPacket();
    }
}

void WizSocketFTPData::Event_DataAvailable()
{
    if (!socket_)
        return;
    idleTimer_.start(IdleTimeoutMs);
    const QByteArray bytes = socket_->readAll();
    DataCount += bytes.size();
    if (out_.isOpen()) {
        if (!out_.append(bytes)) {
            fail(ftpstatus::LocalFileFailed);
            return;
        }
    } else if (!isUpload) {
        if (buffer.size() + bytes.size() > kMaxListing) {
            fail(ftpstatus::ListingTooLong);
            return;
        }
        buffer += bytes;
    }
    owner_->DataReceived(DataCount);
}

void WizSocketFTPData::Event_Error(QAbstractSocket::SocketError error)
{
    // An upload the server hangs up on before it has everything is not done.
    if (error != QAbstractSocket::RemoteHostClosedError || (isUpload && (in_.isOpen() || closeFlag))) {
        fail(int(error));
        return;
    }
    // The server's close ends a download or a listing: take what is still
    // unread, then make the file whole under its name.
    const quint64 g = generation_;
    if (socket_ && socket_->bytesAvailable() > 0)
        Event_DataAvailable();
    if (g == generation_ && socket_)
        finish();
}

void WizSocketFTPData::finish()
{
    connectTimer_.stop();
    idleTimer_.stop();
    closeSocket(false);
    closeFlag = false;
    in_.close();
    if (out_.isOpen() && ConfirmDownloads && !confirmed_) {
        received_ = true; // complete; named once the server confirms
        owner_->DataDisconnected();
        return;
    }
    if (out_.isOpen() && !out_.commit()) {
        owner_->DataError(ftpstatus::LocalFileFailed);
        return;
    }
    owner_->DataDisconnected();
}

void WizSocketFTPData::CommitDownload()
{
    if (!out_.isOpen())
        return;
    if (!received_) {
        confirmed_ = true; // the data connection's end names it
        return;
    }
    received_ = false;
    if (!out_.commit())
        owner_->DataError(ftpstatus::LocalFileFailed);
}

void WizSocketFTPData::DropDownload()
{
    confirmed_ = false;
    received_ = false;
    out_.discard();
}

void WizSocketFTPData::fail(int code)
{
    connectTimer_.stop();
    idleTimer_.stop();
    server_.close();
    closeSocket(false);
    CloseFiles();
    closeFlag = false;
    owner_->DataError(code);
}

void WizSocketFTPData::CloseFiles()
{
    out_.discard();
    in_.close();
}

void WizSocketFTPData::Close()
{
    dropLeftovers();
}
