#include "ftp/windows/handoff.h"

#include "ftp/ftphandoff.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"

namespace ftpwin {

namespace {

bool connectForUpload()
{
    StartUploadWin& settings = StartUploadWin::instance();
    const bool ok = settings.SetFTPDefaults();
    if (ok) {
        UploadBrowseWin::instance().DoConnect();
        settings.hide();
        UploadWin::instance().show();
        return true;
    }
    settings.hide();
    return false;
}

} // namespace

void installBuildHandOff()
{
    ftphandoff::connectForUpload = connectForUpload;
}

} // namespace ftpwin
