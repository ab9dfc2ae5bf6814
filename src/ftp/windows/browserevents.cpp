// The server browser's handlers of the two connections' events: which data
// transfer starts for each request, the transcript, the status line and its
// follow-ups, the progress counts and the end of a transfer. In browse mode
// they write into this window, in upload mode into the progress window.
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QLineEdit>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "ftp/listing.h"
#include "ftp/windows/ftpform.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"

namespace {

// Runs a handler's body; a failure inside ends it quietly with `onFailure`
// (0 for a port, false for a start, nothing otherwise).
template <typename F>
auto quietly(F&& body)
{
    using R = decltype(body());
    try {
        return body();
    } catch (...) {
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
}

// Where status texts go: the browser while browsing, the progress window
// during an upload, nowhere otherwise.
QLabel* statusLabel(UploadBrowseWin& w)
{
    if (WizSocketUtils.FTPBrowseMode)
        return w.infStatus;
    if (WizSocketUtils.FTPUploadMode)
        return UploadWin::instance().infStatus;
    return nullptr;
}

QPlainTextEdit* logArea(UploadBrowseWin& w)
{
    if (WizSocketUtils.FTPBrowseMode)
        return w.fldLog;
    if (WizSocketUtils.FTPUploadMode)
        return UploadWin::instance().fldLog;
    return nullptr;
}

QString sizeOf(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// Statuses after which no folder upload can go on: the connection closed,
// failed or timed out, or the server refused a step that cannot be passed over.
bool stopsTheQueue(int code)
{
    return code == 0 || code == 2190 || code == 2199 || code == ftpstatus::PassiveUnusable || code < 0;
}

} // namespace

int UploadBrowseWin::ProvidePort(int suggested, int action)
{
    return quietly([&]() -> int {
        WizSocketUtils.FTPCurrentFTPAction = action;
        // Active transfers listen where the control connection is and let
        // only its server in.
        DataSocket.SetAddresses(ControlSocket.LocalAddress(), ControlSocket.PeerAddress());
        const bool ascii = radASCII->isChecked();
        switch (action) {
        case 3:
            return DataSocket.DownloadBuffer(suggested) ? DataSocket.Port() : 0;
        case 2:
            return DataSocket.DownloadFile(WizSocketUtils.FTPFileToDownload, suggested,
                                           ascii ? QStringLiteral("TEXT") : QStringLiteral("????"),
                                           ascii ? QStringLiteral("R*ch") : QStringLiteral("????"))
                       ? DataSocket.Port()
                       : 0;
        case 1:
            return DataSocket.UploadFile(WizSocketUtils.FTPFileToUpload, suggested) ? DataSocket.Port() : 0;
        default:
            return 0;
        }
    });
}

bool UploadBrowseWin::StartPassiveDownload(const QString& host, int port, int action)
{
    return quietly([&]() -> bool {
        WizSocketUtils.FTPCurrentFTPAction = action;
        const bool ascii = radASCII->isChecked();
        if (action == 3)
            return DataSocket.DownloadBufferPassive(port, host);
        if (action != 2)
            return false;
        return DataSocket.DownloadFilePassive(WizSocketUtils.FTPFileToDownload, host, port,
                                              ascii ? QStringLiteral("TEXT") : QStringLiteral("????"),
                                              ascii ? QStringLiteral("R*ch") : QStringLiteral("????"));
    });
}

bool UploadBrowseWin::StartPassiveUpload(const QString& host, int port)
{
    return quietly([&]() -> bool {
        WizSocketUtils.FTPCurrentFTPAction = 1;
        return DataSocket.UploadFilePassive(WizSocketUtils.FTPFileToUpload, port, host);
    });
}

void UploadBrowseWin::ReleaseUpload()
{
    quietly([&] { DataSocket.ReleaseUpload(); });
}

void UploadBrowseWin::AddTranscript(const QString& line, bool incoming)
{
    fw::guardMessage(QStringLiteral("error in addtranscript"), [&] {
            QPlainTextEdit* log = logArea(*this);
            // Whatever form the password line takes, its password stays off the screen.
            const bool password = !incoming && line.startsWith(QLatin1String("PASS "), Qt::CaseInsensitive);
            const QString shown = password ? QStringLiteral("PASS ********") : line;
            if (log) {
                if (incoming)
                    ftpform::appendLog(log, shown, 0, 0, 180);
                else
                    ftpform::appendLog(log, shown, 180, 0, 0);
            }
            // "New folder": the folder is read again once the server has
            // answered the MKD (after the reply is handled, not inside it).
            const bool final = incoming && line.size() >= 4 && line[3] == QLatin1Char(' ');
            if (rereadAfterMkd_ && final) {
                rereadAfterMkd_ = false;
                if (!line.startsWith(QLatin1Char('4')) && !line.startsWith(QLatin1Char('5')))
                    QTimer::singleShot(0, this, [this] {
                        if (ControlSocket.CheckisConnected() && !ControlSocket.DoGetCurrentDir())
                            fw::Dialogs::get().beep();
                    });
            }
        });
}

void UploadBrowseWin::StatusChanged(int code, const QString& text, const QString& detail)
{
    fw::guardMessage(QStringLiteral("error in statusChanged"), [&] {
        // A folder upload that cannot go on ends here and says why in the
        // progress window, instead of waiting for a reply that never comes.
        const bool stopped = WizSocketUtils.FTPUploadFolderProcess && stopsTheQueue(code);
        QString stoppedText;
        if (stopped)
            stoppedText = stopFolderUpload(code == 2190 ? detail : text);
        // A server that stopped answering moves no data either: its data
        // connection goes quietly, so the silence is told once.
        if (code == ftpstatus::NoAnswer)
            DataSocket.Close();
        // A password or user name the server refused leaves a connection
        // with no login: it is ended, once the refusal has been told.
        const bool loginRefused = code == 2190 && (lastStatus_ == 2101 || lastStatus_ == 2102);
        const int lastStatusBefore = lastStatus_;
        lastStatus_ = code;
        if (code == 0) {
            rereadAfterMkd_ = false;
            showNotConnected();
            return;
        }
        QString shown = text;
        QString logged; // the log's line when it says more than the status line
        if (code == ftpstatus::PartialDeleted)
            shown = QStringLiteral("Upload stopped; the unfinished file \u201c%1\u201d was deleted from the server.").arg(detail);
        else if (code == ftpstatus::PartialKept)
            shown = QStringLiteral("Upload stopped; the server could not delete the unfinished file \u201c%1\u201d.").arg(detail);
        else if (code == ftpstatus::Aborting && !detail.isEmpty())
            shown = QStringLiteral("Stopping the upload of \u201c%1\u201d...").arg(detail);
        else if ((code == ftpstatus::NoAnswer || code == ftpstatus::ConnectionLost) && !detail.isEmpty()
                 && (lastStatusBefore == ftpstatus::Aborting || lastStatusBefore == ftpstatus::DeletingPartial)) {
            // A cancel the server never saw through: the piece it has stays.
            shown = (code == ftpstatus::NoAnswer ? QStringLiteral("No answer") : QStringLiteral("Connection closed"))
                    + QStringLiteral("; the unfinished file \u201c%1\u201d may remain on the server.").arg(detail);
            logged = text + QLatin1Char(' ') + shown;
        }
        if (stopped && stoppedText != text && code != 2190)
            shown = stoppedText;
        if (QLabel* label = statusLabel(*this))
            label->setText(shown);
        // A stopped upload has logged its reason already.
        if (!stopped
            && (code == ftpstatus::PartialDeleted || code == ftpstatus::PartialKept || code == ftpstatus::ConnectionLost
                || code == ftpstatus::PassiveUnusable || code == ftpstatus::NoAnswer || code == ftpstatus::DataStalled
                || code == ftpstatus::DataNotConnected))
            if (QPlainTextEdit* log = logArea(*this))
                ftpform::appendLog(log, logged.isEmpty() ? shown : logged, 180, 0, 0);
        UpdateWindow();
        switch (code) {
        case 2104:
        case 2116:
            if (!ControlSocket.DoGetCurrentDir())
                fw::Dialogs::get().beep();
            break;
        case 2115:
            ParseCurrentDirectory(detail);
            break;
        case 2190:
            if (WizSocketUtils.FTPCurrentFTPAction == 2)
                DataSocket.DropDownload();
            if (!stopped)
                fw::Dialogs::get().message(QStringLiteral("An error has occurred; the host reported:\r\"")
                                           + detail + QLatin1Char('"'));
            break;
        case -100:
            fw::Dialogs::get().message(QStringLiteral("The connection to the server failed: ") + detail);
            break;
        default:
            break;
        }
        if (loginRefused)
            QTimer::singleShot(0, this, [this] {
                if (ControlSocket.Status == 2190 && ControlSocket.IsConnected())
                    ControlSocket.DoDisconnect(false);
            });
    });
}

// The connection has ended (QUIT written, or a forced close): the window
// takes its not-connected look. In upload mode the progress window's status
// keeps what it says about the upload's end, unless it only said that the
// session was being left.
void UploadBrowseWin::showNotConnected()
{
    UpdateWindow();
    const QString text = WizSocketUtilsModule::WizStatusString(0);
    if (WizSocketUtils.FTPBrowseMode)
        infStatus->setText(text);
    else if (WizSocketUtils.FTPUploadMode && UploadWin::exists()
             && UploadWin::instance().infStatus->text() == WizSocketUtilsModule::WizStatusString(99))
        UploadWin::instance().infStatus->setText(text);
}

void UploadBrowseWin::TransferEnded(int action, int code, const QString& line)
{
    quietly([&] {
        if (action == 1 && code >= 400) {
            // A refused store: the server's reply is what the report gives for
            // it, and its data connection, over now, has nothing more to say.
            QList<FTPRefusal>& refused = WizSocketUtils.FTPRefusedFiles;
            if (dataFailed_ && !refused.isEmpty() && refused.last().remotePath == ControlSocket.SpecifiedFilename)
                refused.removeLast();
            DataSocket.Close();
        }
        dataFailed_ = false;
        const bool confirmed = code >= 200 && code < 300;
        // Only the server's word makes a transfer complete.
        if (confirmed)
            if (QLabel* label = statusLabel(*this))
                label->setText(QStringLiteral("Data transfer complete."));
        if (action == 1 && confirmed)
            noteFileStored();
        if (action != 2)
            return;
        if (confirmed) {
            DataSocket.CommitDownload();
            return;
        }
        DataSocket.DropDownload();
        if (code >= 400 && ControlSocket.Status == 2117)
            fw::Dialogs::get().message(QStringLiteral("The download did not complete; the host reported:\r\"") + line
                                       + QLatin1Char('"'));
    });
}

void UploadBrowseWin::DataSent(qint64 total)
{
    quietly([&] {
        QLabel* label = statusLabel(*this);
        if (!label)
            return;
        const WizSocketUtilsModule& q = WizSocketUtils;
        if (!q.FTPUploadFolderProcess || q.FTPcurrentfileToUpload < 1) {
            label->setText(ftplisting::grouped(total) + QStringLiteral(" bytes sent."));
            return;
        }
        const qint64 done = std::min(bytesBeforeFile_ + total, queueBytes_);
        label->setText(QStringLiteral("File %1 of %2: %3 of %4 sent.")
                           .arg(q.FTPcurrentfileToUpload)
                           .arg(q.FTPmyList.size())
                           .arg(sizeOf(done), sizeOf(queueBytes_)));
        showProgress(done);
    });
}

void UploadBrowseWin::DataReceived(qint64 total)
{
    quietly([&] {
        if (QLabel* label = statusLabel(*this))
            label->setText(ftplisting::grouped(total) + QStringLiteral(" bytes received."));
    });
}

void UploadBrowseWin::DataError(int code)
{
    quietly([&] {
        const QString why = ftpstatus::dataErrorText(code);
        // A data connection that stalled, or never came, while the server
        // owes a reply: the session ends with that one reason, before the
        // control connection's own wait runs out and gives a second.
        if ((code == ftpstatus::DataStalled || code == ftpstatus::DataNotConnected) && ControlSocket.Busy()
            && ControlSocket.IsConnected()) {
            ControlSocket.SetStatus(code);
            return;
        }
        // A file of a folder upload whose data connection failed goes into
        // the upload's end report with the other files not stored; the
        // upload goes on as the server's reply says.
        if (WizSocketUtils.FTPUploadFolderProcess && WizSocketUtils.FTPCurrentFTPAction == 1 && ControlSocket.Busy()) {
            WizSocketUtils.FTPRefusedFiles.append({ControlSocket.SpecifiedFilename, why});
            dataFailed_ = true;
            return;
        }
        // The session has ended already and said why: the end of its data
        // connection is part of that, not a second reason.
        if (!ControlSocket.IsConnected())
            return;
        // The status line says what the box says: the byte count it showed
        // belongs to a transfer that has failed.
        if (QLabel* label = statusLabel(*this))
            label->setText(why);
        fw::Dialogs::get().message(why);
    });
}

void UploadBrowseWin::DataDisconnected()
{
    quietly([&] {
        const bool listing = WizSocketUtils.FTPCurrentFTPAction == 3;
        if (listing && WizSocketUtils.FTPReplacing.siteListing) {
            // A server folder the upload looks at: the queue goes on once
            // the server has said its last word on it as well.
            siteBytes_ = DataSocket.buffer;
            siteDataEnded_ = true;
            ControlSocket.AwaitFinalReply();
            if (!ControlSocket.Busy())
                UploadFolder();
            return;
        }
        if (listing)
            ShowDirectoryContents(DataSocket.buffer);
        ControlSocket.AwaitFinalReply(); // bounded like every other wait
        // A file transfer is complete only once the server says so.
        // (The server's reply may have come before the data connection's end.)
        const bool confirmed = listing || !ControlSocket.Busy();
        const QString text = confirmed ? QStringLiteral("Data transfer complete.")
                                       : WizSocketUtilsModule::WizStatusString(ftpstatus::AwaitingConfirmation);
        if (WizSocketUtils.FTPBrowseMode)
            infStatus->setText(text);
        else if (UploadWin::exists())
            UploadWin::instance().infStatus->setText(text);
    });
}

// ---- progress of a folder upload ----

void UploadBrowseWin::startProgress()
{
    queueBytes_ = 0;
    bytesBeforeFile_ = 0;
    bytesThroughFile_ = 0;
    for (const FolderItem& f : WizSocketUtils.FTPmyList)
        queueBytes_ += std::max<qint64>(0, QFileInfo(f.path()).size());
    showProgress(0);
}

void UploadBrowseWin::noteFileDequeued(const FolderItem& file)
{
    bytesBeforeFile_ = bytesThroughFile_;
    bytesThroughFile_ += std::max<qint64>(0, QFileInfo(file.path()).size());
}

void UploadBrowseWin::noteFileStored()
{
    if (WizSocketUtils.FTPUploadFolderProcess)
        showProgress(std::min(bytesThroughFile_, queueBytes_));
}

void UploadBrowseWin::showProgress(qint64 done)
{
    if (!WizSocketUtils.FTPUploadMode || WizSocketUtils.FTPBrowseMode || !UploadWin::exists())
        return;
    QProgressBar* bar = UploadWin::instance().progressBar;
    bar->setRange(0, 1000);
    bar->setValue(queueBytes_ > 0 ? int(done * 1000 / queueBytes_) : 0);
}
