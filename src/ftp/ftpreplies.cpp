// The control connection's reply handling: one reply line at a time, a
// multi-line reply acted on at its closing line, then the status machine that
// sends the next command of the step under way.
#include "framework/dialogs.h"
#include "framework/numbers.h"
#include "ftp/ftpowner.h"
#include "ftp/uploadrecord.h"
#include "ftp/wizsocketftpcontrol.h"
#include "ftp/wizsocketutils.h"

namespace {

bool folderUploadUnderWay()
{
    return WizSocketUtils.FTPUploadFolderProcess;
}

// Statuses whose command a 4xx/5xx reply refuses, so the step cannot go on:
// USER, PASS, CWD, PORT or PASV, TYPE, RETR, STOR, PWD and MKD.
bool refusable(int status)
{
    switch (status) {
    case 2101: case 2102: case 2103: case 2105: case 2106: case 2110: case 2111:
    case 2112: case 2113: case 2114: case 2188: case 2308: case 2309:
        return true;
    default:
        return false;
    }
}

bool existsOrNotAllowed(int code)
{
    return code == 550 || code == 521;
}

// Replies that speak of a data connection: its opening, its end, or its failure.
bool aboutData(int code)
{
    switch (code) {
    case 125: case 150: case 225: case 226: case 425: case 426:
        return true;
    default:
        return false;
    }
}

// Statuses that await the reply to a command with no data connection: USER,
// PASS, CWD, PWD, MKD and TYPE. (PORT is left out: a server that connects at
// once answers it with 425 when it cannot.)
bool awaitsPlainCommand(int status)
{
    switch (status) {
    case 2101: case 2102: case 2103: case 2105: case 2114: case 2188: case 2110: case 2111:
    case ftpstatus::DeletingStale: case ftpstatus::MakingStartFolder:
        return true;
    default:
        return false;
    }
}

} // namespace

void WizSocketFTPControl::ProcessData(const QString& line)
{
    owner_->AddTranscript(line, true);
    const bool digits = line.size() >= 3 && line[0].isDigit() && line[1].isDigit() && line[2].isDigit();
    const int code = digits ? fw::intAtStart(line.left(3)) : 0;

    if (!expectMore && line.size() >= 4 && line[3] == QLatin1Char('-')) {
        expectMore = true;
        lastLineFlag = line.left(3) + QLatin1Char(' ');
        return;
    }
    if (expectMore) {
        if (line.left(4) != lastLineFlag)
            return;
        expectMore = false;
    }
    // A reply about a data connection while no transfer is under way belongs
    // to an earlier exchange the client has left (a listing not made, a data
    // connection closed unused): it is no answer to the command now waiting.
    if (aboutData(code) && !transferOpen_ && !Stopping() && (!awaiting_ || awaitsPlainCommand(Status))) {
        keepTimer();
        return;
    }
    // A whole reply has come: the command it answers no longer waits.
    awaiting_ = false;
    replyLines_ = 0;
    replyBytes_ = 0;
    if (Stopping()) {
        cancelReply(code, line);
        return;
    }
    noteTransferEnd(code, line);

    if (code >= 400) {
        const bool handled = folderUploadUnderWay() ? folderRefusal(code, line) : refusal(code, line);
        if (handled)
            return;
    }
    if (code == 421) { // the server closes the session on its own (an idle time-out)
        SetStatus(ftpstatus::ConnectionLost, line);
        return;
    }
    act(code, line);
    if (folderUploadUnderWay())
        ProcessUploadFolderData();
}

// Outside a folder upload: a refused step ends the sequence with the host's
// error, so a refused password never leads on to "Login complete.".
bool WizSocketFTPControl::refusal(int code, const QString& line)
{
    if (!refusable(Status))
        return false;
    if (Status == 2113)
        WizSocketUtils.FTPRefusedFiles.append({SpecifiedFilename, line});
    SetStatus(2190, line);
    return true;
}

// During a folder upload: a folder that exists already, or a file the server
// will not store, is passed over and recorded; other refusals stop the queue.
bool WizSocketFTPControl::folderRefusal(int code, const QString& line)
{
    // The server folder the album goes into is not there: it is made, once;
    // the album never goes into the login folder in its place.
    if (Status == 2103 && !startFolderMade_ && code != 421) {
        startFolderMade_ = true;
        SendLine(QStringLiteral("MKD ") + InitialDirectory);
        SetStatus(ftpstatus::MakingStartFolder, InitialDirectory);
        return true;
    }
    if (Status == 2107 && !listArgument_.isEmpty()) {
        // The upload's look at a server folder: the owner decides.
        transferOpen_ = false;
        listArgument_.clear();
        listingReply = code;
        owner_->UploadFolder();
        return true;
    }
    if (Status == 2103 || Status == ftpstatus::MakingStartFolder) {
        SetStatus(2190, QStringLiteral("The server folder \u201c%1\u201d does not exist and could not be made: %2")
                            .arg(InitialDirectory, line));
        // Nothing is left to do in this session.
        if (IsConnected())
            DoDisconnect(false);
        return true;
    }
    if (Status == ftpstatus::DeletingStale && code != 421) {
        // A file the server will not delete stays, and the report says so.
        WizSocketUtils.FTPReplacing.refusedDeletes.append({SpecifiedFilename, line});
        ProcessUploadFolderData();
        return true;
    }
    const bool storeRefused = Status == 2113 || (Status == 2117 && currentAction == 1);
    if (storeRefused)
        WizSocketUtils.FTPRefusedFiles.append({SpecifiedFilename, line});
    const bool moveOn = storeRefused || (Status == 2188 && existsOrNotAllowed(code))
                        || (existsOrNotAllowed(code) && WizSocketUtils.FTPmyList.size() > 1);
    if (moveOn) {
        owner_->UploadFolder();
        if (folderUploadUnderWay())
            ProcessUploadFolderData();
        return true;
    }
    // The status first: the box must not stand beside the step it ended.
    SetStatus(2190, line);
    if (!existsOrNotAllowed(code))
        fw::Dialogs::get().message(line.mid(4));
    return true;
}

void WizSocketFTPControl::loginDone()
{
    if (!InitialDirectory.isEmpty()) {
        SendLine(QStringLiteral("CWD ") + InitialDirectory);
        SetStatus(2103);
    } else {
        SetStatus(2104);
    }
}

// Passive mode: the data connection goes to the control connection's own
// peer, on the port the server named; the host in the reply is not trusted.
// A reply without a usable port ends the transfer before anything started
// on the server, so there is nothing to abort and the session stays.
bool WizSocketFTPControl::startPassive(int action, const QString& line)
{
    if (SpecifiedPort < 1 || SpecifiedPort > 65535) {
        transferOpen_ = false;
        SetStatus(ftpstatus::PassiveUnusable, line);
        return false;
    }
    const QString host = PeerAddress().toString();
    const bool started = action == 1 ? owner_->StartPassiveUpload(host, SpecifiedPort)
                                     : owner_->StartPassiveDownload(host, SpecifiedPort, action);
    if (!started) {
        SetStatus(2199);
        SendLine(QStringLiteral("ABOR"));
    }
    return started;
}

void WizSocketFTPControl::act(int code, const QString& line)
{
    const QString message = line.mid(4);
    switch (Status) {
    case 2:
        SendLine(QStringLiteral("USER ") + Username);
        SetStatus(2101);
        break;
    case 2101:
        if (code == 230) { // logged in without a password
            loginDone();
            break;
        }
        SendLine(QStringLiteral("PASS ") + Password);
        SetStatus(2102);
        break;
    case 2102:
        loginDone();
        break;
    case 2103:
        SetStatus(2104);
        break;
    case ftpstatus::MakingStartFolder:
        SendLine(QStringLiteral("CWD ") + InitialDirectory);
        SetStatus(2103);
        break;
    case 2105:
        SetStatus(2116);
        break;
    case 2114:
        if (folderUploadUnderWay()) {
            owner_->UploadFolder();
            return;
        }
        SetStatus(2115, message);
        break;
    case 2106:
        if (WizSocketUtils.FTPBrowseMode || !listArgument_.isEmpty()) {
            if (usePassiveMode) {
                ParsePassivePort(message);
                if (!startPassive(3, line))
                    break;
            }
            SendLine(listArgument_.isEmpty() ? QStringLiteral("LIST") : QStringLiteral("LIST ") + listArgument_);
            // Open until the server's final word on it, like a file transfer.
            transferOpen_ = true;
            SetStatus(2107);
        } else if (WizSocketUtils.FTPUploadMode && !folderUploadUnderWay()) {
            owner_->StartUploadFolder(WizSocketUtils.FTPfolderToUpload);
        }
        break;
    case 2107:
        // A folder listed for the upload: its next step once the server has
        // said its last word on the listing.
        if (code >= 200 && !listArgument_.isEmpty()) {
            listArgument_.clear();
            listingReply = code;
            if (folderUploadUnderWay())
                owner_->UploadFolder();
        }
        break;
    case 2110:
    case 2111:
        typeSet_ = SpecifiedMode;
        sendDataPort();
        SetStatus(Status == 2110 ? 2308 : 2309);
        break;
    case 2308:
    case 2309: {
        // The data address is agreed: the transfer command goes at once.
        const bool upload = Status == 2309;
        if (usePassiveMode) {
            // Connect at once: some servers answer RETR or STOR only once
            // the data connection is open.
            ParsePassivePort(message);
            if (!startPassive(upload ? 1 : currentAction, line))
                break;
        }
        SendLine((upload ? QStringLiteral("STOR ") : QStringLiteral("RETR ")) + SpecifiedFilename);
        SetStatus(upload ? 2113 : 2112);
        break;
    }
    case 2112:
        SetStatus(2117);
        break;
    case 2113:
        // From here the file may be on the server, whatever comes of it.
        WizSocketUtils.FTPReplacing.accepted.append(SpecifiedFilename);
        owner_->ReleaseUpload();
        SetStatus(2117);
        break;
    case 2117:
    case 2188:
        if (folderUploadUnderWay())
            owner_->UploadFolder();
        break;
    case ftpstatus::DeletingStale:
        if (code >= 200 && code < 300)
            WizSocketUtils.FTPReplacing.deleted.append(SpecifiedFilename);
        else
            WizSocketUtils.FTPReplacing.refusedDeletes.append({SpecifiedFilename, line});
        break;
    case 99: // logging off: the connection closes once QUIT is written
    case ftpstatus::PartialDeleted:
    case ftpstatus::PartialKept:
    case ftpstatus::TransferStopped:
        break;
    default:
        SetStatus(-999);
        break;
    }
}

// The server's last word on a file transfer: the final reply after RETR or
// STOR, or their refusal. A transfer is open from DoUpload or DoDownload until then.
void WizSocketFTPControl::noteTransferEnd(int code, const QString& line)
{
    const bool final = ((Status == 2117 || Status == 2107) && code >= 200)
                       || ((Status == 2112 || Status == 2113) && code >= 400);
    if (final || code >= 400)
        transferOpen_ = false;
    if (final && (currentAction == 1 || currentAction == 2))
        owner_->TransferEnded(currentAction, code, line);
}

// A folder upload ends when the server has answered for its last file, not
// when that file's store starts.
void WizSocketFTPControl::ProcessUploadFolderData()
{
    if (!WizSocketUtilsModule::queueSpent() || transferOpen_)
        return;
    if (!deleteNextStale())
        endFolderUpload();
}

// Once every file is stored, the files an earlier upload of the album put
// there and this one did not store go, one DELE at a time; true while one is
// under way.
bool WizSocketFTPControl::deleteNextStale()
{
    FTPReplacement& r = WizSocketUtils.FTPReplacing;
    for (QString path = uploadrecord::nextStale(r); !path.isEmpty(); path = uploadrecord::nextStale(r)) {
        if (IsConnected() && !unsafeArgument(path)) {
            SpecifiedFilename = path;
            SendLine(QStringLiteral("DELE ") + path);
            SetStatus(ftpstatus::DeletingStale, path);
            return true;
        }
        r.refusedDeletes.append({path, QStringLiteral("could not be sent")});
    }
    return false;
}

void WizSocketFTPControl::endFolderUpload()
{
    WizSocketUtilsModule::EndQueue();
    owner_->HideUploadWindow();
}
