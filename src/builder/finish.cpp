// The end of a build: the album's start page in the browser, and the output
// folder handed to the FTP upload.
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "builder/driver.h"
#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// The remote folders an automatic upload makes, parents first: the output
// folder, its "images" and "thumbnails" (the album's pages link into them),
// "comments" when visitors' comments are on (its files stay off the upload,
// which would wipe them), and every folder a queued file lies in.
QList<FolderItem> uploadFolders(const FolderItem& out)
{
    QStringList relative{QString(), QStringLiteral("images"), QStringLiteral("thumbnails")};
    if (vars.UserComments)
        relative << QStringLiteral("comments");
    const QDir root(out.path());
    for (const FolderItem& file : WizSocketUtils.FTPmyList) {
        QString folder = QFileInfo(root.relativeFilePath(file.path())).path();
        if (folder.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(folder))
            continue; // outside the output folder: the upload reports it
        for (; folder != QLatin1String(".") && !folder.isEmpty(); folder = QFileInfo(folder).path())
            if (!relative.contains(folder))
                relative << folder;
    }
    std::stable_sort(relative.begin(), relative.end(), [](const QString& a, const QString& b) {
        return (a.isEmpty() ? 0 : a.count(QLatin1Char('/')) + 1) < (b.isEmpty() ? 0 : b.count(QLatin1Char('/')) + 1);
    });
    QList<FolderItem> folders;
    for (const QString& r : relative)
        folders << (r.isEmpty() ? out : FolderItem(root.filePath(r)));
    return folders;
}

} // namespace

void builder::ShowURLonX(const FolderItem& page)
{
    // A proper file URL: folders holding "#", "%" or "?" still open the right page.
    if (page.isNull() || !page.Exists()) {
        fw::Dialogs::get().message(QStringLiteral("An error in ShowURLonX occured, the preview page can not be shown"));
        return;
    }
    // A PHP page opened from the disk is shown as its source or downloaded:
    // only a web server that runs PHP makes it a page.
    if (page.Name().endsWith(QLatin1String(".php"), Qt::CaseInsensitive)) {
        fw::Dialogs::get().message(phpPreviewMessage(page));
        return;
    }
    fw::Dialogs::get().openUrl(QUrl::fromLocalFile(page.path()).toString());
}

QString builder::phpPreviewMessage(const FolderItem& page)
{
    return QStringLiteral("The album's pages are PHP pages (") + page.Name()
        + QStringLiteral("): the Simple Login and the User Comments need a web server that runs PHP, and a browser "
                         "cannot show them from the disk.")
        + appState.KCr
        + QStringLiteral("Upload the album to a PHP server and view it there.");
}

void builder::FTPStartUploading()
{
    WizSocketUtils.FTPfoldertoMake = 0;
    WizSocketUtils.FTPUploadFolderProcess = false;
    WizSocketUtils.FTPcurrentfileToUpload = 0;
    WizSocketUtils.FTPfolderToUpload = FolderItem();
    WizSocketUtils.FTPfolderList.clear();
    const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
    if (out.isNull()) {
        fw::Dialogs::get().message(QStringLiteral("error in StartUploadFolder"));
        return;
    }
    WizSocketUtils.FTPfolderToUpload = out;
    WizSocketUtils.FTPCurrentFTPFolder = out.Name();
    WizSocketUtils.FTPfolderList = uploadFolders(out);
    WizSocketUtils.FTPRefusedFiles.clear();
    // The album's upload replaces what its earlier uploads put into the
    // server folder and this build no longer writes.
    WizSocketUtils.FTPReplacing = FTPReplacement{};
    WizSocketUtils.FTPReplacing.wanted = true;
    WizSocketUtils.FTPUploadFolderProcess = true;
    // The root is made by the queue's first step once the connection is up,
    // so it is asked for once and nothing is refused here.
}
