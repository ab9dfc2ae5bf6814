// "Create Thumbnails Only": the thumbnail of every album image, in the list's
// order, into the output folder's "thumbnails" folder, then that folder
// opened; no page, no full-size image, no upload.
#pragma once
#include "builder/driver.h"

namespace builder {

// The whole run. Busy (nothing done) while a build runs; no build starts
// while it runs. Cancelled when the progress window's Cancel was pressed: the
// image in work is finished, no further one is made and the folder is not
// opened.
BuildEnd CreateThumbnailsOnly();

} // namespace builder
