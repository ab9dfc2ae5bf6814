// The end of a build: the album's start page in the browser, and the output
// folder handed to the FTP upload.
#include <QUrl>

#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "settings/vars.h"

void Main::ShowURLonX(const FolderItem& page)
{
    // A proper file URL: folders holding "#", "%" or "?" still open the right page.
    if (page.isNull() || !page.Exists()) {
        fw::Dialogs::get().message(QStringLiteral("An error in ShowURLonX occured, the preview page can not be shown"));
        return;
    }
    fw::Dialogs::get().openUrl(QUrl::fromLocalFile(page.path()).toString());
}

void Main::FTPStartUploading()
{
    WizSocketUtils.FTPfoldertoMake = 0;
    WizSocketUtils.FTPUploadFolderProcess = false;
    WizSocketUtils.FTPcurrentfileToUpload = 0;
    WizSocketUtils.FTPfolderToUpload = FolderItem();
    WizSocketUtils.FTPfolderList.clear();
    const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(OutField ? OutField->text() : QString());
    if (out.isNull()) {
        fw::Dialogs::get().message(QStringLiteral("error in StartUploadFolder"));
        return;
    }
    WizSocketUtils.FTPfolderToUpload = out;
    WizSocketUtils.FTPCurrentFTPFolder = out.Name();
    WizSocketUtils.FTPfolderList = {out, out.Child(QStringLiteral("images")), out.Child(QStringLiteral("thumbnails"))};
    // The comments files stay off the upload, since an upload would wipe the
    // visitors' comments; the pages need the folder they append into.
    if (vars.UserComments)
        WizSocketUtils.FTPfolderList.append(out.Child(QStringLiteral("comments")));
    WizSocketUtils.FTPRefusedFiles.clear();
    WizSocketUtils.FTPUploadFolderProcess = true;
    // The control connection is not up right after the hand-off, so the
    // request to make the root folder is refused with a beep; the upload
    // makes it as the first folder of the list.
    fw::Dialogs::get().beep();
}
