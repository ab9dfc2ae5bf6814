// The control connection's socket, its operations and its command helpers;
// the reply handling and the status machine are in ftpreplies.cpp.
#include "ftp/wizsocketftpcontrol.h"

#include <QRandomGenerator>
#include <algorithm>
#include <QStringList>

#include "framework/numbers.h"
#include "framework/guard.h"
#include "ftp/ftpowner.h"
#include "ftp/wizsocketutils.h"

namespace {

FTPControlOwner noOwner; // plays an owner that handles no event

constexpr int kFirstDataPort = 4097;
constexpr int kLastDataPort = 65535;

} // namespace

WizSocketFTPControl::WizSocketFTPControl(FTPControlOwner* owner, QObject* parent)
    : QObject(parent), owner_(owner ? owner : &noOwner)
{
    replyTimer_.setSingleShot(true);
    connect(&replyTimer_, &QTimer::timeout, this, [this] { fw::guardQuietly([this] { onReplyTimeout(); }); });
    connect(&socket_, &QTcpSocket::connected, this, [this] { fw::guardQuietly([this] { Event_Connected(); }); });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { fw::guardQuietly([this] { Event_DataAvailable(); }); });
    connect(&socket_, &QTcpSocket::bytesWritten, this, [this] { fw::guardQuietly([this] { Event_SendComplete(); }); });
    connect(&socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { fw::guardQuietly([this, e] { Event_Error(e); }); });
}

WizSocketFTPControl::~WizSocketFTPControl()
{
    socket_.disconnect(this);
    socket_.abort();
}

bool WizSocketFTPControl::IsConnected() const
{
    return socket_.state() == QAbstractSocket::ConnectedState;
}

bool WizSocketFTPControl::unsafeArgument(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))
           || text.contains(QChar(0));
}

// ---- socket events ----

void WizSocketFTPControl::Event_Connected()
{
    closeFlag = false;
    SetStatus(2);
}

// Reads what has come a bounded piece at a time, so the lines cut from the
// buffer never move more than that piece behind them.
void WizSocketFTPControl::Event_DataAvailable()
{
    do {
        Buffer += socket_.read(kMaxReplyLine);
        for (;;) {
            // A line ends in CR LF, or in a line feed alone, which some
            // servers send: both are a line, never a silence.
            const qsizetype lf = Buffer.indexOf('\n');
            if (lf < 0)
                break;
            const qsizetype end = lf > 0 && Buffer[lf - 1] == '\r' ? lf - 1 : lf;
            replyBytes_ += lf + 1;
            if (end > kMaxReplyLine || ++replyLines_ > kMaxReplyLines || replyBytes_ > kMaxReplyBytes) {
                Buffer.clear();
                SetStatus(ftpstatus::ReplyTooLong);
                return;
            }
            const QString line = QString::fromUtf8(Buffer.constData(), end);
            Buffer.remove(0, lf + 1);
            ProcessData(line);
            if (Status < 0 || !IsConnected()) {
                // The connection has ended; what is left belongs to no one.
                Buffer.clear();
                return;
            }
        }
        if (Buffer.size() > kMaxReplyLine) {
            Buffer.clear();
            SetStatus(ftpstatus::ReplyTooLong);
            return;
        }
    } while (socket_.bytesAvailable() > 0);
    keepTimer();
}

void WizSocketFTPControl::Event_SendComplete()
{
    if (!closeFlag || socket_.bytesToWrite() > 0)
        return;
    replyTimer_.stop();
    socket_.close();
    SetStatus(0);
    closeFlag = false;
}

void WizSocketFTPControl::Event_Error(QAbstractSocket::SocketError error)
{
    replyTimer_.stop();
    if (error == QAbstractSocket::RemoteHostClosedError) {
        // The server's last words (a 221 or 421) still go to the transcript.
        if (socket_.bytesAvailable() > 0)
            Event_DataAvailable();
        socket_.abort();
        replyTimer_.stop();
        // Closed after our QUIT, or by a server that ends the session on its
        // own (an idle time-out, a restart): the second is news to the user.
        if (Status == 99)
            SetStatus(0);
        else if (Status > 0)
            SetStatus(ftpstatus::ConnectionLost, Stopping() ? abortedFile_ : QString());
        return;
    }
    const QString why = socket_.errorString();
    socket_.abort();
    SetStatus(-100, why);
}

void WizSocketFTPControl::onReplyTimeout()
{
    // During a cancel, the file the server may still hold a piece of.
    if (awaiting_ && socket_.state() != QAbstractSocket::UnconnectedState)
        SetStatus(ftpstatus::NoAnswer, Stopping() ? abortedFile_ : QString());
}

// The reply clock starts when a reply becomes due (a command sent, the
// final reply of a transfer awaited) and runs until the whole reply has
// come: lines arriving do not start it again, so a host that drips a reply
// line by line runs out of time like a silent one.
void WizSocketFTPControl::armTimer()
{
    if (awaiting_ && socket_.state() != QAbstractSocket::UnconnectedState)
        replyTimer_.start(ReplyTimeoutMs);
    else
        replyTimer_.stop();
}

// Keeps the reply clock running for a reply still due, or stops it.
void WizSocketFTPControl::keepTimer()
{
    if (awaiting_ && socket_.state() != QAbstractSocket::UnconnectedState) {
        if (!replyTimer_.isActive())
            replyTimer_.start(ReplyTimeoutMs);
    } else {
        replyTimer_.stop();
    }
}

// ---- operations ----

bool WizSocketFTPControl::DoConnectTo(const QString& host, const QString& user,
                                      const QString& password, const QString& folder)
{
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        return false;
    if (unsafeArgument(user) || unsafeArgument(password) || unsafeArgument(folder))
        return false;
    try {
        HostAddress = host;
        Username = user;
        Password = password;
        InitialDirectory = folder;
        // Each connection starts with no half line and no open reply.
        Buffer.clear();
        replyLines_ = 0;
        replyBytes_ = 0;
        expectMore = false;
        lastLineFlag.clear();
        closeFlag = false;
        typeSet_.clear(); // a new session starts in the server's default type
        listArgument_.clear();
        startFolderMade_ = false;
        SetStatus(1);
        awaiting_ = true;
        // PORT and the reply to PASV carry IPv4 addresses only.
        socket_.connectToHost(host, RemotePort, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
        armTimer();
        return true;
    } catch (...) {
        SetStatus(-666);
        return false;
    }
}

bool WizSocketFTPControl::DoDisconnect(bool force)
{
    if (!IsConnected() && !force)
        return false;
    if (force) {
        replyTimer_.stop();
        awaiting_ = false;
        socket_.abort();
        SetStatus(0);
        return true;
    }
    SendLine(QStringLiteral("QUIT"));
    awaiting_ = false; // the connection closes once QUIT is written
    armTimer();
    SetStatus(99);
    closeFlag = true;
    return true;
}

bool WizSocketFTPControl::DoChangeDir(const QString& folder)
{
    if (!IsConnected() || unsafeArgument(folder))
        return false;
    SendLine(QStringLiteral("CWD ") + folder);
    SetStatus(2105);
    return true;
}

bool WizSocketFTPControl::DoGetCurrentDir()
{
    if (!IsConnected())
        return false;
    SendLine(QStringLiteral("PWD"));
    SetStatus(2114);
    return true;
}

bool WizSocketFTPControl::DoListFolder(const QString& path)
{
    if (path.isEmpty() || unsafeArgument(path))
        return false;
    listArgument_ = path;
    listingReply = 0;
    if (DoGetListing())
        return true;
    listArgument_.clear();
    return false;
}

bool WizSocketFTPControl::DoGetListing()
{
    if (!IsConnected())
        return false;
    currentAction = 3;
    if (usePassiveMode) {
        // A listing follows the passive choice too: behind the firewall that
        // made the user choose it, the server cannot connect to us.
        SendLine(QStringLiteral("PASV"));
        SetStatus(2106);
        return true;
    }
    const int port = owner_->ProvidePort(SuggestPort(), 3);
    if (port < 1)
        return false;
    LastUsedPort = port;
    SendPort(port);
    SetStatus(2106);
    return true;
}

bool WizSocketFTPControl::DoDownload(const QString& remoteName, const QString& mode)
{
    if (!IsConnected() || unsafeArgument(remoteName) || unsafeArgument(mode))
        return false;
    SpecifiedFilename = remoteName;
    SpecifiedMode = mode;
    currentAction = 2;
    if (!usePassiveMode) {
        SpecifiedPort = owner_->ProvidePort(SuggestPort(), 2);
        if (SpecifiedPort < 1)
            return false;
        LastUsedPort = SpecifiedPort;
    }
    transferOpen_ = true;
    startTransfer(false);
    return true;
}

bool WizSocketFTPControl::DoUpload(const QString& remotePath, const QString& mode)
{
    if (!IsConnected() || unsafeArgument(remotePath) || unsafeArgument(mode))
        return false;
    SpecifiedFilename = remotePath;
    SpecifiedMode = mode;
    currentAction = 1;
    if (!usePassiveMode) {
        SpecifiedPort = owner_->ProvidePort(SuggestPort(), 1);
        if (SpecifiedPort < 1)
            return false;
        LastUsedPort = SpecifiedPort;
    }
    transferOpen_ = true;
    startTransfer(true);
    return true;
}

// A transfer's first command: TYPE only when the session is not in that type
// already (it stays set until changed), else straight to PORT or PASV.
void WizSocketFTPControl::startTransfer(bool upload)
{
    if (typeSet_ == SpecifiedMode) {
        sendDataPort();
        SetStatus(upload ? 2309 : 2308);
        return;
    }
    SendLine(QStringLiteral("TYPE ") + SpecifiedMode);
    SetStatus(upload ? 2111 : 2110);
}

void WizSocketFTPControl::sendDataPort()
{
    if (usePassiveMode)
        SendLine(QStringLiteral("PASV"));
    else
        SendPort(SpecifiedPort);
}

bool WizSocketFTPControl::DoMakeDirectory(const QString& name)
{
    if (!IsConnected() || unsafeArgument(name))
        return false;
    SendLine(QStringLiteral("MKD ") + name);
    SetStatus(2188);
    return true;
}

void WizSocketFTPControl::AwaitFinalReply()
{
    if (!transferOpen_ || !IsConnected())
        return;
    awaiting_ = true;
    armTimer();
}

bool WizSocketFTPControl::DoCancel()
{
    if (!IsConnected() || !transferOpen_ || Stopping())
        return false;
    // The file exists on the server once STOR has gone; before that there is nothing to remove.
    const bool stored = currentAction == 1 && (Status == 2113 || Status == 2117);
    abortedFile_ = stored ? SpecifiedFilename : QString();
    transferOpen_ = false;
    // Due: the final reply of the command or transfer under way, then ABOR's own.
    abortReplies_ = 2;
    SendLine(QStringLiteral("ABOR"));
    SetStatus(ftpstatus::Aborting, abortedFile_);
    return true;
}

// A reply while a cancel's clean-up runs: counts ABOR's replies, then
// deletes the unfinished file, then logs off.
bool WizSocketFTPControl::cancelReply(int code, const QString&)
{
    if (code < 200) { // a preliminary reply: the final one is still to come
        awaiting_ = true;
        armTimer();
        return true;
    }
    if (Status == ftpstatus::Aborting) {
        // 225: the server had no transfer running, so ABOR's answer is the
        // last reply due; nothing else will come.
        abortReplies_ = code == 225 ? 0 : abortReplies_ - 1;
        if (abortReplies_ > 0) {
            awaiting_ = true;
            armTimer();
            return true;
        }
        if (!abortedFile_.isEmpty()) {
            SendLine(QStringLiteral("DELE ") + abortedFile_);
            SetStatus(ftpstatus::DeletingPartial, abortedFile_);
            return true;
        }
        DoDisconnect(false);
        SetStatus(ftpstatus::TransferStopped);
        return true;
    }
    const QString file = abortedFile_;
    abortedFile_.clear();
    DoDisconnect(false);
    SetStatus(code < 300 ? ftpstatus::PartialDeleted : ftpstatus::PartialKept, file);
    return true;
}

void WizSocketFTPControl::SendLine(const QString& line)
{
    owner_->AddTranscript(line, false);
    socket_.write(line.toUtf8() + "\r\n");
    awaiting_ = true;
    armTimer();
}

void WizSocketFTPControl::SetStatus(int code, const QString& detail)
{
    Status = code;
    if (code <= 0)
        transferOpen_ = false;
    if (code < 0) {
        replyTimer_.stop();
        awaiting_ = false;
        socket_.abort();
    }
    owner_->StatusChanged(code, WizSocketUtilsModule::WizStatusString(code), detail);
}

// ---- data ports ----

QString WizSocketFTPControl::PortCommand(quint32 ipv4, int port)
{
    return QStringLiteral("PORT %1,%2,%3,%4,%5,%6")
        .arg(ipv4 >> 24)
        .arg((ipv4 >> 16) & 0xff)
        .arg((ipv4 >> 8) & 0xff)
        .arg(ipv4 & 0xff)
        .arg(port / 256)
        .arg(port % 256);
}

QString WizSocketFTPControl::PortText(int port) const
{
    const QString host = HostAddress.trimmed().toLower();
    const bool loopback = host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost");
    const quint32 address = loopback ? QHostAddress(QHostAddress::LocalHost).toIPv4Address()
                                     : LocalAddress().toIPv4Address();
    return PortCommand(address, port);
}

void WizSocketFTPControl::SendPort(int port)
{
    SendLine(PortText(port));
}

int WizSocketFTPControl::SuggestPort()
{
    if (LastUsedPort < kFirstDataPort - 1 || LastUsedPort > kLastDataPort)
        LastUsedPort = kFirstDataPort - 1 + int(QRandomGenerator::global()->bounded(100));
    const int next = LastUsedPort + 1;
    return next > kLastDataPort ? kFirstDataPort : next;
}

void WizSocketFTPControl::ParsePassivePort(const QString& message)
{
    SpecifiedHost.clear();
    SpecifiedPort = 0;
    const qsizetype open = message.indexOf(QLatin1Char('('));
    if (open < 0)
        return;
    const qsizetype close = message.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return;
    const QStringList fields = message.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    // Six numbers, each a byte: one missing, extra, not a number or out of
    // range makes the whole reply unusable, and no arithmetic is done on it.
    if (fields.size() != 6)
        return;
    int bytes[6];
    for (int i = 0; i < 6; ++i) {
        const QString field = fields[i].trimmed();
        if (field.isEmpty() || field.size() > 3 || !std::all_of(field.begin(), field.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            return;
        bytes[i] = fw::intAtStart(field);
        if (bytes[i] > 255)
            return;
    }
    SpecifiedHost = QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
    SpecifiedPort = bytes[4] * 256 + bytes[5];
}
