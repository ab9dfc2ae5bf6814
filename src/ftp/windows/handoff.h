// The automatic upload after a build, as the FTP windows carry it out.
#pragma once

namespace ftpwin {

// Fills in ftphandoff::connectForUpload (start-up, and tests that build with
// the automatic upload on).
void installBuildHandOff();

} // namespace ftpwin
