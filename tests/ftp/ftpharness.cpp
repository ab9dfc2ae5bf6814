/*
 * Provides the helpers the FTP tests share. waitUntil polls the Qt event loop until a condition
 * holds or time runs out, and every other helper waits through it. ScriptedServer is a loopback
 * listener that takes one client, keeps every byte it receives, and lets a test reply by hand one
 * line at a time. HostileServer answers on its own, giving canned login replies through loginReply
 * and then misbehaving in the way its mode picks. TestOwner owns a control and a data connection,
 * records every callback they make, and builds the data side when the control asks for a port or a
 * passive transfer. Its upload, download and list calls mark the reply count first, then wait for
 * a closing reply and for the data side to end.
 */
#include "ftpharness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include "ftp/wizsocketutils.h"

// Checks `done` before each slice of work, so a condition that already holds returns at once
// without running the loop. Otherwise it runs events for up to 50 ms and sleeps 1 ms if still not
// done. It gives false only once more than `timeoutMs` has passed, so a predicate that is never
// true, as in settle, makes a plain pause.
bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!done())
            QThread::msleep(1);
    }
    return true;
}

ScriptedServer::ScriptedServer()
{
    // Port 0 lets the system pick a free loopback port.
    server.listen(QHostAddress::LocalHost, 0);
}

bool ScriptedServer::waitForPeer()
{
    if (!waitUntil([this] { return server.hasPendingConnections(); }, 30000))
        return false;
    // Only the first pending client is taken. Every byte it sends is appended to `received`, which
    // commands() splits into lines.
    peer = server.nextPendingConnection();
    QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] { received += peer->readAll(); });
    return true;
}

void ScriptedServer::send(const QByteArray& bytes)
{
    peer->write(bytes);
    // flush pushes the bytes out now instead of waiting for the next turn of the event loop.
    peer->flush();
}

QStringList ScriptedServer::commands() const
{
    // Only lines closed by CR LF count. "USER u\r\nPA" splits to ["USER u", "PA"] and loses "PA".
    // An empty buffer gives [""], which becomes an empty list.
    QStringList lines = QString::fromUtf8(received).split(QStringLiteral("\r\n"));
    lines.removeLast(); // the text after the last CR LF
    return lines;
}

bool ScriptedServer::waitForCommands(int n)
{
    return waitUntil([&] { return commands().size() >= n; }, 30000);
}

// Gives canned replies for the login and passive-mode verbs, and an empty reply for any other verb
// so the caller can choose its own. For PASV the port is split into a high and a low byte: 20000
// gives 78,32, since 78 * 256 + 32 = 20000.
QByteArray loginReply(const QString& verb, quint16 dataPort)
{
    if (verb == QLatin1String("USER"))
        return "331 Password\r\n";
    if (verb == QLatin1String("PASS"))
        return "230 In\r\n";
    if (verb == QLatin1String("PWD"))
        return "257 \"/\"\r\n";
    if (verb == QLatin1String("PASV"))
        return QStringLiteral("227 Entering Passive Mode (127,0,0,1,%1,%2)\r\n")
            .arg(dataPort / 256)
            .arg(dataPort % 256)
            .toUtf8();
    return {};
}

HostileServer::HostileServer(Mode m) : mode(m)
{
    // `data_` listens on a free loopback port, which is the one the PASV reply announces.
    data_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] { answer(); });
        greet();
    });
    QObject::connect(&data_, &QTcpServer::newConnection, &data_, [this] {
        dataPeer_ = data_.nextPendingConnection();
        // The client may open the data connection before or after LIST arrives, so the listing is
        // sent by whichever event comes second.
        if (listAsked_)
            sendListing();
    });
    // Each tick adds one more continuation line while the client stays connected, so the dripped
    // reply never closes. The timer stops once the client is gone.
    QObject::connect(&drip_, &QTimer::timeout, &drip_, [this] {
        if (peer && peer->state() == QAbstractSocket::ConnectedState)
            peer->write(QStringLiteral("220-still greeting %1\r\n").arg(++dripped).toUtf8());
        else
            drip_.stop();
    });
}

void HostileServer::greet()
{
    switch (mode) {
    // Opens a multi-line reply, then writes `lines` lines of `lineBytes` 'w' each. The closing
    // line is never sent.
    case Mode::LongReply: {
        QByteArray reply = "220-Welcome\r\n";
        const QByteArray line = QByteArray(lineBytes, 'w') + "\r\n";
        for (int i = 0; i < lines; ++i)
            reply += line;
        peer->write(reply);
        break;
    }
    case Mode::DrippedReply:
        peer->write("220-Welcome\r\n");
        drip_.start(dripMs);
        break;
    case Mode::UnbrokenListing:
        // In this mode the greeting is normal, and the misbehaviour comes later in the listing.
        peer->write("220 Ready\r\n");
        break;
    }
}

void HostileServer::answer()
{
    const QByteArray bytes = peer->readAll();
    received += bytes;
    // `pending_` holds unfinished input, because one read may carry half a command or several of
    // them.
    pending_ += bytes;
    while (true) {
        const qsizetype end = pending_.indexOf("\r\n");
        if (end < 0)
            return;
        // The verb is the first word in upper case, so "user u" is answered as USER.
        const QString verb = QString::fromUtf8(pending_.left(end)).section(QLatin1Char(' '), 0, 0).toUpper();
        // Drops the command and its two-byte CR LF before looking for the next one.
        pending_.remove(0, end + 2);
        if (const QByteArray reply = loginReply(verb, data_.serverPort()); !reply.isEmpty())
            peer->write(reply);
        else if (verb == "LIST") {
            peer->write("150 Here it comes\r\n");
            listAsked_ = true;
            if (dataPeer_)
                sendListing();
        } else if (verb == "QUIT")
            peer->write("221 Bye\r\n");
        else
            peer->write("200 OK\r\n");
    }
}

// The listing is a single line with no line end, padded with 'n' to `listingBytes` bytes in total.
void HostileServer::sendListing()
{
    QByteArray listing = "-rw-r--r--   1 u g 5 Dec 13 22:00 ";
    listing += QByteArray(listingBytes - listing.size(), 'n');
    dataPeer_->write(listing);
    // 226 goes out on the control connection only after the data peer has disconnected, so it
    // follows the last listing byte.
    QObject::connect(dataPeer_, &QTcpSocket::disconnected, peer, [this] { peer->write("226 Done\r\n"); });
    dataPeer_->disconnectFromHost();
}

TestOwner::TestOwner() : control(this), data(this) {}

// Waits until a 2104 has been recorded, 2190 is reported, or Status drops to 0 or below. The
// result depends only on whether 2104 was ever recorded, not on whether the wait timed out.
bool TestOwner::login(quint16 port, const QString& user, const QString& password, const QString& folder)
{
    control.RemotePort = port;
    if (!control.DoConnectTo(QStringLiteral("127.0.0.1"), user, password, folder))
        return false;
    waitUntil([&] {
        return statuses.contains(2104) || control.Status == 2190 || control.Status <= 0;
    });
    return statuses.contains(2104);
}

// Keeps only incoming lines whose fifth character after the "< " prefix is not '-'. So "< 220
// Ready" gives 220, "< 230" gives 230, and "< 220-Welcome" is skipped.
QList<int> TestOwner::replyCodes() const
{
    QList<int> codes;
    for (const QString& t : transcript)
        if (t.startsWith(QLatin1String("< ")) && t.size() >= 5 && (t.size() == 5 || t[5] != QLatin1Char('-')))
            codes << t.mid(2, 3).toInt();
    return codes;
}

bool TestOwner::waitReply(qsizetype mark)
{
    // `mark` is the reply count taken before a command was sent, so this waits for one more reply
    // past that point.
    return waitUntil([&] { return replyCodes().size() > mark; });
}

// A reply after `mark` closes the transfer if it is a 2xx other than 200 or 227, or anything from
// 400 up. For replies 200, 227, 150, 226, only the 226 closes. The data side must also have ended
// or failed since `dataEndsBefore`, unless the control reports 2190.
bool TestOwner::waitTransfer(qsizetype mark, int dataEndsBefore)
{
    return waitUntil([&] {
        const QList<int> codes = replyCodes().mid(mark);
        bool closing = false;
        for (int c : codes)
            closing = closing || (c >= 200 && c < 300 && c != 200 && c != 227) || c >= 400;
        return closing && (dataEnds + dataErrors.size() > dataEndsBefore || control.Status == 2190);
    });
}

bool TestOwner::upload(const QString& local, const QString& remote)
{
    const qsizetype mark = replyCodes().size();
    const int before = dataEnds + int(dataErrors.size());
    WizSocketUtils.FTPFileToUpload = FolderItem(local);
    if (!control.DoUpload(remote, QStringLiteral("I")))
        return false;
    // Succeeds only when the transfer closed and the control's final status is 2117.
    return waitTransfer(mark, before) && control.Status == 2117;
}

bool TestOwner::download(const QString& remote, const QString& local)
{
    const qsizetype mark = replyCodes().size();
    const int before = dataEnds + int(dataErrors.size());
    WizSocketUtils.FTPFileToDownload = FolderItem(local);
    if (!control.DoDownload(remote, QStringLiteral("I")))
        return false;
    return waitTransfer(mark, before) && control.Status == 2117;
}

bool TestOwner::list()
{
    const qsizetype mark = replyCodes().size();
    const int before = dataEnds + int(dataErrors.size());
    WizSocketUtils.FTPBrowseMode = true;
    if (!control.DoGetListing())
        return false;
    return waitTransfer(mark, before) && control.Status == 2107;
}

void TestOwner::StatusChanged(int code, const QString&, const QString& detail)
{
    statuses << code;
    details << detail;
    // With `followLogin` set, each 2104 or 2116 is followed by DoGetCurrentDir.
    if (followLogin && (code == 2104 || code == 2116))
        control.DoGetCurrentDir();
}

void TestOwner::AddTranscript(const QString& line, bool incoming)
{
    transcript << (incoming ? QStringLiteral("< ") : QStringLiteral("> ")) + line;
}

// Records the action, then sets the data side's expected addresses from the control connection.
// Action 3 fills a buffer, 2 downloads to FTPFileToDownload and 1 uploads FTPFileToUpload. Any
// other action, or a failed start, returns port 0.
int TestOwner::ProvidePort(int suggested, int action)
{
    WizSocketUtils.FTPCurrentFTPAction = action;
    data.SetAddresses(control.LocalAddress(), control.PeerAddress());
    bool ok = false;
    if (action == 3)
        ok = data.DownloadBuffer(suggested);
    else if (action == 2)
        ok = data.DownloadFile(WizSocketUtils.FTPFileToDownload, suggested, QStringLiteral("????"),
                               QStringLiteral("????"));
    else if (action == 1)
        ok = data.UploadFile(WizSocketUtils.FTPFileToUpload, suggested);
    return ok ? data.Port() : 0;
}

bool TestOwner::StartPassiveDownload(const QString& host, int port, int action)
{
    WizSocketUtils.FTPCurrentFTPAction = action;
    passiveHost = host;
    if (action == 3)
        return data.DownloadBufferPassive(port, host);
    if (action == 2)
        return data.DownloadFilePassive(WizSocketUtils.FTPFileToDownload, host, port, QStringLiteral("????"),
                                        QStringLiteral("????"));
    // A passive download accepts only actions 2 and 3.
    return false;
}

bool TestOwner::StartPassiveUpload(const QString& host, int port)
{
    WizSocketUtils.FTPCurrentFTPAction = 1;
    passiveHost = host;
    return data.UploadFilePassive(WizSocketUtils.FTPFileToUpload, port, host);
}

void TestOwner::ReleaseUpload()
{
    data.ReleaseUpload();
}

void TestOwner::UploadFolder()
{
    ++uploadFolderSteps;
    if (onUploadFolder)
        onUploadFolder();
}

void TestOwner::StartUploadFolder(const FolderItem&)
{
    ++startUploadFolders;
    // Closes the data connection, so whatever was being prepared on it is dropped when the folder
    // upload starts.
    data.Close();
}

void TestOwner::HideUploadWindow()
{
    ++hides;
}

void TestOwner::DataDisconnected()
{
    ++dataEnds;
}

void TestOwner::DataError(int code)
{
    dataErrors << code;
}

void TestOwner::DataReceived(qint64 total)
{
    received << total;
}

void TestOwner::DataSent(qint64 total)
{
    sent << total;
}

// Byte i is (i * 7 + seed) % 251, so with seed 0 the bytes run 0, 7, 14, … and i = 36 gives 1. The
// pattern repeats every 251 bytes, so a block shifted by any power-of-two size no longer matches.
QByteArray patternBytes(qint64 size, int seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) % 251);
    return b;
}

// Fails if the file cannot be opened or the write is short. Empty `bytes` still creates an empty
// file.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Returns an empty array when the file cannot be opened, which looks the same as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
