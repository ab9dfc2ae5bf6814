// The framework's movie view: shows a movie frame by frame from a frame
// source, with a controller bar (play/pause, one frame forward, position,
// and the speaker: a mute switch and the volume).
// It does not start by itself and does not loop. The frames come from a
// source the caller gives it, so the view knows no movie library.
#pragma once
#include <QImage>
#include <QSize>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace fw {

// Where a movie view takes its frames from.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The size frames are shown at.
    virtual QSize size() const = 0;
    // Length in seconds (0 when unknown) and frames per second (> 0).
    virtual double duration() const = 0;
    virtual double frameRate() const = 0;
    // The next frame, its time in seconds in `time`; a null image at the end.
    virtual QImage nextFrame(double* time) = 0;
    // Goes to `seconds`; the next frame is the one shown at that time.
    virtual bool seek(double seconds) = 0;
};

class MovieView : public QWidget {
public:
    explicit MovieView(QWidget* parent = nullptr);
    ~MovieView() override;

    // Takes the movie and shows its first frame; the view sizes itself to the
    // movie with its controller bar under it.
    void setSource(std::unique_ptr<FrameSource> source);
    bool hasMovie() const { return source_ != nullptr; }
    static constexpr int kBarHeight = 24;

    void play();
    void pause();
    bool isPlaying() const;
    // One frame forward (pauses first).
    void step();
    // Goes to `seconds` and shows the frame there.
    void setPosition(double seconds);
    double position() const { return position_; }
    const QImage& currentFrame() const { return frame_; }

    // The speaker's setting, kept while the view lives: the volume 0 to 100
    // (100 at start) and the mute switch. Frames carry no sound here, so
    // they set what a sound would be played at.
    int volume() const;
    void setVolume(int volume);
    bool muted() const;
    void setMuted(bool muted);

    QPushButton* PlayButton = nullptr;
    QPushButton* StepButton = nullptr;
    QSlider* PositionSlider = nullptr;
    QToolButton* SpeakerButton = nullptr; // checked: muted
    QSlider* VolumeSlider = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    bool showNext();
    void updateBar();
    void updateSpeaker();

    std::unique_ptr<FrameSource> source_;
    QTimer* timer_ = nullptr;
    QImage frame_;
    double position_ = 0;
    bool atEnd_ = false;
};

} // namespace fw
