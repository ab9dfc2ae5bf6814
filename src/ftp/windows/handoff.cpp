#include "ftp/windows/handoff.h"

#include "ftp/ftphandoff.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"

#include <QLabel>

namespace ftpwin {

namespace {

bool startConnection()
{
    StartUploadWin& settings = StartUploadWin::forOpenAlbum();
    // An account with a field missing leaves the dialog open at that field.
    if (!settings.SetFTPDefaults())
        return false;
    settings.hide();
    UploadWin& progress = UploadWin::instance();
    progress.startUpload();
    if (!UploadBrowseWin::instance().Connect()) {
        progress.infStatus->setText(QStringLiteral("The connection to the server could not be started."));
        return false;
    }
    return true;
}

bool connectForUpload()
{
    // The account and folder of the album open now, never those the
    // hidden dialog kept from an earlier album.
    StartUploadWin& settings = StartUploadWin::forOpenAlbum();
    // This build's upload replaces any earlier one still under way: the
    // build has refilled the upload list already.
    WizSocketUtils.FTPUploadFolderProcess = false;
    if (!settings.passwordPending())
        return startConnection();
    // The keyring has not given the password yet: the upload is queued now
    // and starts once it has answered, or ends there with the reason.
    settings.hide();
    UploadWin& progress = UploadWin::instance();
    progress.startUpload();
    progress.infStatus->setText(QStringLiteral("Asking the keyring for the FTP password..."));
    settings.whenPasswordKnown([] {
        if (!WizSocketUtils.FTPUploadFolderProcess)
            return; // cancelled meanwhile
        // The queue waits aside while an older connection is let go.
        WizSocketUtils.FTPUploadFolderProcess = false;
        const bool started = startConnection();
        WizSocketUtils.FTPUploadFolderProcess = true;
        if (!started) {
            WizSocketUtilsModule::EndQueue();
            if (UploadWin::exists())
                UploadWin::instance().infStatus->setText(QStringLiteral("The upload did not start."));
        }
    });
    return true;
}

} // namespace

void installBuildHandOff()
{
    ftphandoff::connectForUpload = connectForUpload;
}

} // namespace ftpwin
