// The benchmark's photos and album: photo-like JPEG files with Exif data,
// made once in a folder, and an album of them built headless under the
// offscreen platform with the default settings.
#pragma once
#include <QString>

namespace bench {

struct PhotoSet {
    QString dir;
    int count = 200;
    int width = 4000;
    int height = 3000;
};

QString photoPath(const PhotoSet& o, int i);
// True when every photo is there at its size.
bool photosReady(const PhotoSet& o);
// Makes the photos that are missing, on every core; 0 when all were made.
int generate(const PhotoSet& o);

// Sets up the album of the photos in the main window: output "album" in the
// set's folder, images 600 on the longer side (or, with `fullSize`, full-size
// images turned a quarter), no slide show.
void setUpAlbum(const PhotoSet& o, bool fullSize);
// Presses Create and serves the event loop until the build thread ends.
void runBuild();
// A text watermark (with the file's name) and a frame on images and
// thumbnails: the build then needs every photo's whole picture.
void markImagesAndThumbnails();
// Says on stderr what the build left out and the messages it showed.
void checkAlbum(const PhotoSet& o);
// Resident memory of this process in megabytes, summed over its mappings.
double residentMegabytes();

} // namespace bench
