// The server browser's transfers: one download, one upload, and the folder
// upload, which queues a local tree and works it off one step per reply.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QPlainTextEdit>

#include "framework/dialogs.h"
#include "ftp/listing.h"
#include "ftp/windows/ftpform.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/uploadrecord.h"
#include "ftp/wizsocketutils.h"
#include "platform/filetypes.h"
#include "platform/filewriter.h"

namespace {

// The remote path of a queued item: the root's name, then the item's path
// below the root, joined by "/". Empty for an item outside the root.
QString remotePath(const FolderItem& root, const FolderItem& item)
{
    if (root.isNull() || item.isNull())
        return {};
    if (item == root)
        return root.Name();
    const QString relative = QDir(root.path()).relativeFilePath(item.path());
    if (relative.isEmpty() || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return {};
    return root.Name() + QLatin1Char('/') + relative;
}

// Visible children in a fixed order. A link is followed only where it stays
// inside the root, and a folder is entered once, so the scan always ends.
QList<FolderItem> visibleChildren(const FolderItem& folder, const QString& rootCanonical, QSet<QString>& seen)
{
    QList<FolderItem> out;
    const QDir dir(folder.path());
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        if (info.fileName().startsWith(QLatin1Char('.')))
            continue; // hidden, with everything inside
        const QString canonical = info.canonicalFilePath();
        if (canonical.isEmpty())
            continue; // a broken link
        if (info.isSymLink() && canonical != rootCanonical
            && !canonical.startsWith(rootCanonical + QLatin1Char('/')))
            continue;
        if (info.isDir() && (canonical == rootCanonical || seen.contains(canonical)))
            continue;
        if (info.isDir())
            seen.insert(canonical);
        else if (!info.isFile())
            continue; // sockets, devices, pipes
        out.append(FolderItem(info.absoluteFilePath()));
    }
    return out;
}

// Why a download cannot be saved as `path` (a folder stands there, or no
// file can be made in its folder), tried the way the download writes; empty
// when it can.
QString unwritableDownload(const QString& path)
{
    const QString lead = QStringLiteral("The download cannot be saved as \u201c%1\u201d").arg(path);
    if (QFileInfo(path).isDir())
        return lead + QStringLiteral(": a folder has that name.");
    filewriter::Stream probe;
    const filewriter::Result opened = probe.open(path);
    probe.discard();
    return opened ? QString() : lead + QStringLiteral(":\r") + opened.error;
}

void refuse(const QString& path, const QString& why)
{
    WizSocketUtils.FTPRefusedFiles.append({path, why});
}

QString recordKey(const WizSocketFTPControl& control, const FolderItem& root);
QStringList namesStored(const FolderItem& root);

// The build's upload, at its first file: the record of the server folder is
// read and names what this upload stores before anything is stored.
void beginReplacing(const WizSocketFTPControl& control, const FolderItem& root)
{
    FTPReplacement& r = WizSocketUtils.FTPReplacing;
    if (!r.wanted || r.begun || root.isNull())
        return;
    uploadrecord::begin(r, recordKey(control, root), root.Name(), namesStored(root));
}

// The record's key for the build's upload of `root` on this connection.
QString recordKey(const WizSocketFTPControl& control, const FolderItem& root)
{
    return uploadrecord::key(control.HostAddress, control.RemotePort, control.Username, control.InitialDirectory,
                             root.Name(), root.path());
}

// The names below `root` this upload stores.
QStringList namesStored(const FolderItem& root)
{
    QStringList names;
    const QString prefix = root.Name() + QLatin1Char('/');
    for (const FolderItem& file : WizSocketUtils.FTPmyList) {
        const QString path = remotePath(root, file);
        if (path.startsWith(prefix))
            names << path.mid(prefix.size());
    }
    return names;
}

} // namespace

QString UploadBrowseWin::TypeLetter() const
{
    return radASCII->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
}

void UploadBrowseWin::BeginDownload(const QString& name)
{
    try {
        if (busy())
            return;
        const QString type = TypeLetter();
        const QString proposed = name.section(QLatin1Char('/'), -1);
        const QString filter = type == QLatin1String("A") ? FileTypes::dialogFilter(QStringLiteral("text/plain"))
                                                          : FileTypes::anyFileFilter();
        const QString chosen = fw::Dialogs::get().saveFile(QStringLiteral("Save the downloaded file as"), proposed, filter);
        WizSocketUtils.FTPFileToDownload = chosen.isEmpty() ? FolderItem() : FolderItem(chosen);
        if (chosen.isEmpty())
            return;
        // A file that cannot be written here is told now, before the server
        // is asked for anything.
        const QString unwritable = unwritableDownload(chosen);
        if (!unwritable.isEmpty()) {
            WizSocketUtils.FTPFileToDownload = FolderItem();
            infStatus->setText(QStringLiteral("The download was not started."));
            fw::Dialogs::get().message(unwritable);
            return;
        }
        if (!ControlSocket.DoDownload(name, type))
            fw::Dialogs::get().beep();
    } catch (...) {
        // A download that fails to start writes nothing local; the server is only read.
    }
}

void UploadBrowseWin::BeginUpload()
{
    try {
        if (busy())
            return;
        const QString chosen = fw::Dialogs::get().openFile(QStringLiteral("Select the file to upload"),
                                                           FileTypes::anyFileFilter());
        WizSocketUtils.FTPFileToUpload = chosen.isEmpty() ? FolderItem() : FolderItem(chosen);
        if (chosen.isEmpty())
            return;
        QString remote = WizSocketUtils.FTPFileToUpload.Name();
        remote.replace(QLatin1Char(' '), QLatin1Char('_'));
        if (!ControlSocket.DoUpload(remote, TypeLetter()))
            fw::Dialogs::get().beep();
    } catch (...) {
        // An upload that fails to start sends nothing; no local file is changed.
    }
}

void UploadBrowseWin::BeginUpload2(const FolderItem& file)
{
    try {
        WizSocketUtils.FTPFileToUpload = file;
        if (file.isNull())
            return;
        QString remote = file.Name();
        remote.replace(QLatin1Char(' '), QLatin1Char('_'));
        if (!ControlSocket.DoUpload(remote, TypeLetter()))
            fw::Dialogs::get().beep();
    } catch (...) {
        // An upload that fails to start sends nothing; no local file is changed.
    }
}

void UploadBrowseWin::BeginUpload3(const QString& path)
{
    try {
        if (path.isEmpty())
            return;
        if (!ControlSocket.DoUpload(path, TypeLetter()))
            fw::Dialogs::get().beep();
    } catch (...) {
        // An upload that fails to start sends nothing; no local file is changed.
    }
}

// Builds the queue from a local folder: every visible file below it, and its
// folders in the order they are expanded (each after its parent), then makes
// the root on the server. Any earlier upload may have come before.
void UploadBrowseWin::StartUploadFolder(const FolderItem& root)
{
    try {
        WizSocketUtils.FTPReplacing.siteListing = false;
        // The listing that led here in upload mode is not wanted.
        DataSocket.Close();
        WizSocketUtilsModule& q = WizSocketUtils;
        q.FTPfoldertoMake = 0;
        q.FTPfolderList.clear();
        q.FTPRefusedFiles.clear();
        // A folder chosen by hand replaces nothing on the server.
        q.FTPReplacing = FTPReplacement{};
        q.FTPCurrentFTPFolder = root.Name();
        QList<FolderItem> items{FolderItem(), root};
        const QString rootCanonical = QFileInfo(root.path()).canonicalFilePath();
        QSet<QString> seen{rootCanonical};
        for (bool found = true; found;) {
            found = false;
            for (qsizetype i = 1; i < items.size(); ++i) {
                if (!items[i].Directory())
                    continue;
                items += visibleChildren(items[i], rootCanonical, seen);
                q.FTPfolderList.append(items[i]);
                items.removeAt(i);
                found = true;
                // The entry that moved into place i waits for the next pass.
            }
        }
        items.removeFirst();
        q.FTPmyList = items;
        q.FTPcurrentfileToUpload = 0;
        // The root is made right here, so the queue starts with its sub-folders.
        if (!q.FTPfolderList.isEmpty())
            q.FTPfolderList.removeFirst();
        q.FTPUploadFolderProcess = true;
        if (!ControlSocket.DoMakeDirectory(q.FTPCurrentFTPFolder)) {
            fw::Dialogs::get().beep();
            stopFolderUpload(QStringLiteral("Not connected."));
        }
    } catch (...) {
        // A folder upload that fails to start sends nothing; no local file is changed.
    }
}

// One step of the queue: make the next folder, else start the next file.
// Indexes are checked against the lists as they are now.
void UploadBrowseWin::UploadFolder()
{
    try {
        WizSocketUtilsModule& q = WizSocketUtils;
        if (!q.FTPUploadFolderProcess || q.FTPcurrentfileToUpload < 0)
            return;
        const FolderItem root = q.FTPfolderToUpload;
        if (q.FTPfoldertoMake >= 0 && q.FTPfoldertoMake < q.FTPfolderList.size()) {
            const FolderItem folder = q.FTPfolderList[q.FTPfoldertoMake];
            if (++q.FTPfoldertoMake >= q.FTPfolderList.size()) {
                q.FTPfolderList.clear();
                q.FTPfoldertoMake = 0;
            }
            const QString path = remotePath(root, folder);
            if (path.isEmpty() || !ControlSocket.DoMakeDirectory(path))
                fw::Dialogs::get().beep();
            return;
        }
        if (q.FTPcurrentfileToUpload == 0 && !siteChecked())
            return;
        if (q.FTPcurrentfileToUpload == 0) {
            startProgress();
            beginReplacing(ControlSocket, root);
        }
        // Files that cannot be stored from here are reported, not waited for.
        while (q.FTPcurrentfileToUpload >= 0 && q.FTPcurrentfileToUpload < q.FTPmyList.size()) {
            const FolderItem file = q.FTPmyList[q.FTPcurrentfileToUpload++];
            noteFileDequeued(file);
            const QString path = remotePath(root, file);
            const QFileInfo info(file.path());
            if (path.isEmpty()) {
                refuse(file.path(), QStringLiteral("lies outside the folder being uploaded"));
                continue;
            }
            if (!info.isFile() || !info.isReadable()) {
                refuse(path, QStringLiteral("could not be read here"));
                continue;
            }
            q.FTPFileToUpload = file;
            if (ControlSocket.DoUpload(path, TypeLetter()))
                return;
            refuse(path, QStringLiteral("could not be started"));
        }
    } catch (...) {
        // Starting the next upload changes no local file; a failure leaves the rest unsent.
    }
}

bool UploadBrowseWin::siteChecked()
{
    WizSocketUtilsModule& q = WizSocketUtils;
    FTPReplacement& r = q.FTPReplacing;
    if (r.siteChecked || !r.wanted || r.begun || q.FTPfolderToUpload.isNull())
        return true;
    const FolderItem root = q.FTPfolderToUpload;
    if (WizSocketUtils.FTPReplacing.siteListing) {
        const int reply = ControlSocket.listingReply;
        // Both the listing and the server's last word on it are awaited.
        if (ControlSocket.Busy() || reply == 0 || (reply < 300 && !siteDataEnded_))
            return false;
        WizSocketUtils.FTPReplacing.siteListing = false;
        DataSocket.Close();
        // 450 and 550: no such folder, so nothing in it to replace.
        if (reply >= 300 && reply != 450 && reply != 550) {
            stopFolderUpload(QStringLiteral("The server folder \u201c%1\u201d could not be listed, so the upload "
                                            "cannot tell what it would replace there (reply %2).")
                                 .arg(root.Name() + (siteFolder_.isEmpty() ? QString() : QLatin1Char('/') + siteFolder_))
                                 .arg(reply));
            ControlSocket.DoDisconnect(false);
            return false;
        }
        QSet<QString> subFolders;
        if (siteFolder_.isEmpty())
            for (const QString& n : namesStored(root))
                if (n.contains(QLatin1Char('/')))
                    subFolders.insert(n.section(QLatin1Char('/'), 0, 0));
        const QString prefix = siteFolder_.isEmpty() ? QString() : siteFolder_ + QLatin1Char('/');
        for (const ftplisting::Entry& e : ftplisting::parseListing(QString::fromUtf8(siteBytes_))) {
            if (e.name.contains(QLatin1Char('/')))
                continue; // a server that lists paths: not a name in this folder
            if (!e.folder)
                siteFiles_ << prefix + e.name;
            else if (subFolders.contains(e.name) && !siteQueue_.contains(e.name))
                siteQueue_ << e.name;
        }
        siteBytes_.clear();
    } else {
        siteFiles_.clear();
        siteQueue_.clear();
        siteFolder_.clear();
        // The root first: it names the album's folders that are there already.
        WizSocketUtils.FTPReplacing.siteListing = true;
        siteDataEnded_ = false;
        if (ControlSocket.DoListFolder(root.Name()))
            return false;
        WizSocketUtils.FTPReplacing.siteListing = false;
        r.siteChecked = true;
        stopFolderUpload(QStringLiteral("The server folder \u201c%1\u201d could not be listed.").arg(root.Name()));
        return false;
    }
    if (!siteQueue_.isEmpty()) {
        siteFolder_ = siteQueue_.takeFirst();
        WizSocketUtils.FTPReplacing.siteListing = true;
        siteDataEnded_ = false;
        if (ControlSocket.DoListFolder(root.Name() + QLatin1Char('/') + siteFolder_))
            return false;
        WizSocketUtils.FTPReplacing.siteListing = false;
        stopFolderUpload(QStringLiteral("The server folder \u201c%1/%2\u201d could not be listed.").arg(root.Name(), siteFolder_));
        return false;
    }
    r.siteChecked = true;
    // Files this album's uploads put there are replaced without a word.
    const QStringList recorded = uploadrecord::read(recordKey(ControlSocket, root));
    const QSet<QString> ours(recorded.begin(), recorded.end());
    const QSet<QString> there(siteFiles_.begin(), siteFiles_.end());
    QStringList foreign;
    for (const QString& n : namesStored(root))
        if (there.contains(n) && !ours.contains(n))
            foreign << n;
    if (foreign.isEmpty())
        return true;
    constexpr int kNamed = 5;
    QString names = foreign.mid(0, kNamed).join(QStringLiteral(", "));
    if (foreign.size() > kNamed)
        names += QStringLiteral(" and %1 more").arg(foreign.size() - kNamed);
    const QString answer = fw::Dialogs::get().confirm(
        QStringLiteral("The server folder \u201c%1\u201d holds %2 file(s) that this upload would replace, and that no "
                       "earlier upload of this album put there: %3.")
            .arg(root.Name())
            .arg(foreign.size())
            .arg(names),
        QStringLiteral("They may belong to a web site or to another album. Replace them, or cancel the upload?"),
        {QStringLiteral("Cancel"), QStringLiteral("Replace")}, 0);
    // The question waits for the user while the session idles: a server
    // that ended it meanwhile has ended the upload, and nothing goes on the
    // record that was never stored.
    if (!q.FTPUploadFolderProcess || !ControlSocket.IsConnected())
        return false;
    if (answer == QLatin1String("Replace"))
        return true;
    stopFolderUpload(QStringLiteral("The upload was cancelled before any file was stored; the files on the server "
                                    "are as they were."));
    ControlSocket.DoDisconnect(false);
    return false;
}
