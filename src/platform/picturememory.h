// The memory of whole pictures. A picture of a few megabytes gets its memory
// from the system, which hands it over page by page as it is first written
// and takes it back when it is freed: a build that decodes, marks and frames
// photo after photo of one camera paid a page fault for every four kilobytes
// of every picture, several times a photo. Pictures made here take the memory
// of pictures of about their size freed lately instead, and during a build a
// few such blocks wait idle for the next picture; smaller pictures come from
// the allocator as usual. A block taken during a build comes from the system
// and goes back to it (not into a worker's arena, where the allocator would
// keep it after the build); outside a build the allocator's own reuse serves
// previews and the like, and no allocator setting of the process changes.
//
// A picture may also be made with a margin of unset pixels round it, so that
// a frame drawn later round the picture needs no second whole picture: the
// framed picture is the block the picture already lies in.
#pragma once
#include <QImage>
#include <QSize>

namespace picture::memory {

// Pictures below this many bytes are not pooled.
constexpr qint64 kPooledBytes = qint64(1) << 20;
// Freed blocks wait for the next picture, the latest first: at most this
// many, and beyond the latest one no more than kIdleBytes in all.
constexpr int kIdleBlocks = 6;
constexpr qint64 kIdleBytes = qint64(64) << 20;

// A picture of `size` in `format` whose pixels are not set (a null image when
// the memory cannot be had). With `margin` > 0 the picture lies in a block
// `margin` pixels larger on every side, which `enclosing` gives.
QImage blank(QSize size, QImage::Format format, int margin = 0);

// The picture of the whole block that `picture` lies in, when `picture` was
// made by `blank` with exactly `margin` and nothing else holds it (so its
// margin may be drawn into); else a null image. The two share the block, which
// goes back to the pool when both are gone.
QImage enclosing(const QImage& picture, int margin);

// What the pool did since the last reset (tests and benchmarks).
struct Counts {
    qint64 fresh = 0;  // blocks taken from the system
    qint64 reused = 0; // blocks taken from the idle ones
};
Counts counts();
void resetCounts();

// Gives the idle blocks back to the system.
void release();

// Freed blocks wait for the next picture only while a Keeping lives (a
// build); otherwise they go back to the system at once, and the end of the
// last Keeping gives back the idle ones.
class Keeping {
public:
    Keeping();
    ~Keeping();
    Keeping(const Keeping&) = delete;
    Keeping& operator=(const Keeping&) = delete;
};

} // namespace picture::memory
