// Movies through FFmpeg: a movie's display size and the picture of its first
// frame. Only local files are opened, and only in the usual movie containers,
// so a file dressed up as a movie (a playlist, a concat list) cannot make the
// library read other files or the network.
#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

#include "framework/movieview.h"

namespace movie {

// True when the movie library can be used.
bool available();

// Width and height the movie is shown at (pixel aspect and display rotation
// applied); an invalid size when the file is not a readable movie.
QSize displaySize(const QString& path);

// The frame at time 0, scaled to the display size and turned as the movie's
// display rotation says; a null image when the file is not a readable movie.
QImage firstFrame(const QString& path);

// Reads a movie frame by frame for the movie view, under the same rules of
// which files are opened. Frames come at the display size, turned as the
// movie asks; sound is not read.
class Reader : public fw::FrameSource {
public:
    // Null when the file is not a readable movie.
    static std::unique_ptr<Reader> open(const QString& path);
    ~Reader() override;

    QSize size() const override;
    double duration() const override;
    double frameRate() const override;
    QImage nextFrame(double* time) override;
    bool seek(double seconds) override;

    struct State;

private:
    explicit Reader(std::unique_ptr<State> state);
    std::unique_ptr<State> d;
};

} // namespace movie
