// The server browser's handlers of the two connections' events: which data
// transfer starts for each request, the transcript, the status line and its
// follow-ups, the progress counts and the end of a transfer. In browse mode
// they write into this window, in upload mode into the progress window.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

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

QTextEdit* logArea(UploadBrowseWin& w)
{
    if (WizSocketUtils.FTPBrowseMode)
        return w.fldLog;
    if (WizSocketUtils.FTPUploadMode)
        return UploadWin::instance().fldLog;
    return nullptr;
}

// Statuses after which no folder upload can go on: the connection closed,
// failed or timed out, or the server refused a step that cannot be passed over.
bool stopsTheQueue(int code)
{
    return code == 0 || code == 2190 || code == 2199 || code < 0;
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
            QTextEdit* log = logArea(*this);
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
        if (stopped)
            stopFolderUpload(code == 2190 ? detail : text);
        if (code == 0)
            rereadAfterMkd_ = false;
        if (text == QLatin1String("Not connected."))
            return;
        if (QLabel* label = statusLabel(*this))
            label->setText(text);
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
            fw::Dialogs::get().message(QStringLiteral("An error has occurred: TCP/IP Error #") + detail);
            break;
        default:
            break;
        }
    });
}

void UploadBrowseWin::TransferEnded(int action, int code, const QString& line)
{
    quietly([&] {
        if (action != 2)
            return;
        if (code >= 200 && code < 300) {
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
        if (QLabel* label = statusLabel(*this))
            label->setText(ftplisting::grouped(total) + QStringLiteral(" bytes sent."));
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
        fw::Dialogs::get().message(QStringLiteral("Error on the data socket (#") + QString::number(code)
                                   + QLatin1Char(')'));
    });
}

void UploadBrowseWin::DataDisconnected()
{
    quietly([&] {
        if (WizSocketUtils.FTPCurrentFTPAction == 3)
            ShowDirectoryContents(QString::fromUtf8(DataSocket.buffer));
        const QString done = QStringLiteral("Data transfer complete.");
        if (WizSocketUtils.FTPBrowseMode)
            infStatus->setText(done);
        else if (UploadWin::exists())
            UploadWin::instance().infStatus->setText(done);
    });
}
