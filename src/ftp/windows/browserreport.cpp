// The end of a folder upload as the user reads it: the report of the files
// not stored, of the earlier uploads' files deleted or kept, and of a queue
// that had to stop.
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QPlainTextEdit>

#include "ftp/uploadrecord.h"
#include "ftp/windows/ftpform.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"

namespace {

// The end report's lines on the earlier upload's files: those deleted, those
// the server kept, and a record that could not be kept. The summary's parts.
QStringList reportReplacing(QPlainTextEdit* log)
{
    const FTPReplacement& r = WizSocketUtils.FTPReplacing;
    QStringList said;
    if (!r.deleted.isEmpty()) {
        ftpform::appendLog(log, QStringLiteral("Deleted from the server, where an earlier upload of this album had put "
                                               "them (the album no longer has them):"),
                           0, 0, 180);
        for (const QString& path : r.deleted)
            ftpform::appendLog(log, path, 0, 0, 180);
        said << QStringLiteral("%1 earlier file(s) were deleted from the server").arg(r.deleted.size());
    }
    if (!r.refusedDeletes.isEmpty()) {
        ftpform::appendLog(log, QStringLiteral("Not deleted from the server, though the album no longer has them:"),
                           180, 0, 0);
        for (const FTPRefusal& d : r.refusedDeletes)
            ftpform::appendLog(log, d.remotePath + QStringLiteral(": ") + d.reply, 180, 0, 0);
        said << QStringLiteral("%1 earlier file(s) could not be deleted").arg(r.refusedDeletes.size());
    }
    if (r.othersLeft > 0) {
        ftpform::appendLog(log, QStringLiteral("%1 file(s) in this server folder that another album's uploads put there "
                                               "were left as they are.").arg(r.othersLeft),
                           0, 0, 180);
        said << QStringLiteral("%1 file(s) of another album were left there").arg(r.othersLeft);
    }
    if (!r.error.isEmpty()) {
        QString line = QStringLiteral("The record of the files this album put on the server could not be kept: ")
                       + r.error;
        // Where the record is and what to do about it, once a session: each
        // later upload meets the same file until it is moved away.
        static QSet<QString> explained;
        const QString file = uploadrecord::path(r.key);
        if (!file.isEmpty() && !explained.contains(file)) {
            explained.insert(file);
            line += QStringLiteral(" The record is the file %1 in the program's support folder; move it away or "
                                   "delete it, and the next upload starts a new record there.")
                        .arg(file);
        }
        if (r.deleted.isEmpty())
            line += QStringLiteral(" Files of earlier uploads of this album that it no longer has were not removed "
                                   "from the server.");
        ftpform::appendLog(log, line, 180, 0, 0);
        said << QStringLiteral("earlier files were not removed, as the upload record could not be kept");
    }
    return said;
}

} // namespace

// The queue has ended with its last file confirmed: refused files are
// listed; with none, the progress window goes away.
void UploadBrowseWin::HideUploadWindow()
{
    try {
        const QList<FTPRefusal> refused = WizSocketUtils.FTPRefusedFiles;
        const bool upload = WizSocketUtils.FTPUploadMode && !WizSocketUtils.FTPBrowseMode;
        // An upload without the browser logs off at its end: the server's
        // idle time-out would end the session under the next upload.
        if (upload && ControlSocket.IsConnected() && !ControlSocket.Busy())
            ControlSocket.DoDisconnect(false);
        const FTPReplacement& replacing = WizSocketUtils.FTPReplacing;
        // The progress window goes; the main window keeps the word that the
        // upload is over.
        const QString host = fldHost->text();
        if (upload && Main::exists()) {
            QString note = QStringLiteral("The upload to %1 has finished.").arg(host);
            if (!refused.isEmpty())
                note = QStringLiteral("The upload to %1 has finished; %2 file(s) were not stored.").arg(host).arg(refused.size());
            else if (!replacing.refusedDeletes.isEmpty() || !replacing.error.isEmpty())
                note = QStringLiteral("The upload to %1 has finished; files of an earlier upload could not all be deleted there.").arg(host);
            Main::instance().showNote(note);
        }
        if (refused.isEmpty() && replacing.deleted.isEmpty() && replacing.refusedDeletes.isEmpty()
            && replacing.error.isEmpty() && replacing.othersLeft == 0) {
            if (upload && UploadWin::exists()) {
                UploadWin::instance().infStatus->setText(QStringLiteral("The upload has finished."));
                UploadWin::instance().hide();
            }
            return;
        }
        QPlainTextEdit* log = upload ? UploadWin::instance().fldLog : fldLog;
        QLabel* status = upload ? UploadWin::instance().infStatus : infStatus;
        QStringList said;
        if (!refused.isEmpty()) {
            ftpform::appendLog(log, QStringLiteral("The upload has ended; %1 file(s) were not stored:").arg(refused.size()),
                               180, 0, 0);
            for (const FTPRefusal& r : refused)
                ftpform::appendLog(log, r.remotePath + QStringLiteral(": ") + r.reply, 180, 0, 0);
            said << QStringLiteral("%1 file(s) were not stored").arg(refused.size());
        }
        said += reportReplacing(log);
        status->setText(QStringLiteral("Upload finished; ") + said.join(QStringLiteral("; ")) + QLatin1Char('.'));
        if (upload)
            UploadWin::instance().show();
    } catch (...) {
        // Only the report's display is at stake; the upload itself has ended.
    }
}

QString UploadBrowseWin::stopFolderUpload(const QString& why)
{
    const QList<FTPRefusal> refused = WizSocketUtils.FTPRefusedFiles;
    // Every file had its final word before the first DELE went: what stopped
    // was the clean-up, and the album itself is on the server.
    const FTPReplacement& r = WizSocketUtils.FTPReplacing;
    const bool uploaded = WizSocketUtilsModule::queueSpent() && r.begun && r.nextStale > 0;
    QStringList notRemoved;
    if (uploaded) {
        const QSet<QString> deleted(r.deleted.begin(), r.deleted.end());
        for (qsizetype i = r.nextStale - 1; i < r.stale.size(); ++i) {
            const QString path = r.root + QLatin1Char('/') + r.stale[i];
            if (!deleted.contains(path))
                notRemoved << path;
        }
    }
    WizSocketUtilsModule::EndQueue();
    const bool upload = WizSocketUtils.FTPUploadMode && !WizSocketUtils.FTPBrowseMode;
    if (!upload && !WizSocketUtils.FTPBrowseMode)
        return why;
    QPlainTextEdit* log = upload ? UploadWin::instance().fldLog : fldLog;
    QString status = why;
    if (uploaded) {
        QString done = QStringLiteral("The album was uploaded");
        if (!refused.isEmpty())
            done += QStringLiteral(" (%1 file(s) were not stored)").arg(refused.size());
        ftpform::appendLog(log, done + QStringLiteral(", but the removal of earlier uploads' files it no longer has "
                                                      "stopped: ") + why,
                           180, 0, 0);
        ftpform::appendLog(log, QStringLiteral("Not removed from the server (the next upload tries again):"), 180, 0, 0);
        for (const QString& path : notRemoved)
            ftpform::appendLog(log, path, 180, 0, 0);
        // The status line keeps to its width; the reason is in the log below.
        status = done + QStringLiteral("; %1 earlier file(s) were not removed (see below).").arg(notRemoved.size());
    } else {
        ftpform::appendLog(log, QStringLiteral("The upload has stopped: ") + why, 180, 0, 0);
    }
    for (const FTPRefusal& f : refused)
        ftpform::appendLog(log, f.remotePath + QStringLiteral(": ") + f.reply, 180, 0, 0);
    if (!uploaded)
        reportReplacing(log);
    if (upload)
        UploadWin::instance().show();
    return status;
}
