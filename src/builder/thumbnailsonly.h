// The thumbnails-only run's two builder routines, which the settings
// dialog's "Create Thumbnails Only" command drives: first
// folderCreateThumbnails(), then ImgCreateThumbnail(i) for every album entry
// in order, with the progress window shown. They make only the thumbnails in
// the output folder's "thumbnails" sub-folder (no pages, no full-size images,
// no watermark) and add nothing to the upload list. Failures are reported
// under the build's limit of three messages (builder/builderrors.h), whose
// count the command resets.
#pragma once

namespace builder {

// Makes the output folder's "thumbnails" sub-folder (an existing one is kept).
void folderCreateThumbnails();

// Makes the thumbnail of album entry `index` with the album's thumbnail size
// rules: "thumbnails/<output name>" ("<output name>.jpg" for a movie's first
// frame), JPEG at quality 75. A missing source is looked for through the
// album view; when it stays missing nothing is made.
void ImgCreateThumbnail(int index);

} // namespace builder
