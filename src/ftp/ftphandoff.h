// How the end of a build reaches the FTP windows, which sit above the
// builder: the windows fill this in at start-up.
#pragma once
#include <functional>

namespace ftphandoff {

// Checks the album's FTP account (the user is told what is missing), opens
// the connection and shows the progress window; true when the upload may be
// queued. The settings dialog is hidden in either case. Empty where no FTP
// windows are installed: then no automatic upload starts.
inline std::function<bool()> connectForUpload;

} // namespace ftphandoff
