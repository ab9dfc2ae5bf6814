// "Create Thumbnails Only": the thumbnail of every album image in the output
// folder's "thumbnails" folder, nothing else, then that folder opened.
#pragma once

namespace prefs {

// The whole run; nothing while a build runs, and no build starts while it runs.
void createThumbnailsOnly();

} // namespace prefs
