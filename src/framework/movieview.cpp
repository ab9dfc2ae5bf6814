/*
 * Plays frames pulled from a FrameSource: a timer fires at the source's frame rate, each tick
 * shows the next frame, and a tick that finds no next frame stops the timer and marks the end.
 * position_, frame_ and atEnd_ are shared by showNext, setPosition and play, and updateBar copies
 * the position and the playing state into the bar after each change. The frame is painted
 * stretched into the area above a bar of kBarHeight pixels, whose buttons and sliders resizeEvent
 * lays out. The speaker switch and volume slider only hold a setting and refresh the speaker's
 * icon.
 */
#include "framework/movieview.h"

#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace fw {

MovieView::MovieView(QWidget* parent) : QWidget(parent)
{
    timer_ = new QTimer(this);
    // When showNext fails (end of the movie or no source), the timer stops, so playing halts on
    // the last frame shown instead of ticking on.
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!showNext())
            pause();
    });
    PlayButton = new QPushButton(QStringLiteral("Play"), this);
    StepButton = new QPushButton(QStringLiteral("Step"), this);
    PositionSlider = new QSlider(Qt::Horizontal, this);
    PositionSlider->setRange(0, 0);
    // Until a source is set there is nothing to play, step or seek; setSource turns these on.
    for (QWidget* w : {static_cast<QWidget*>(PlayButton), static_cast<QWidget*>(StepButton),
                       static_cast<QWidget*>(PositionSlider)})
        w->setEnabled(false);
    connect(PlayButton, &QPushButton::clicked, this, [this] { isPlaying() ? pause() : play(); });
    connect(StepButton, &QPushButton::clicked, this, [this] { step(); });
    // The slider counts milliseconds, so 2500 becomes 2.5 seconds.
    connect(PositionSlider, &QSlider::sliderMoved, this, [this](int ms) { setPosition(ms / 1000.0); });

    // The speaker works with or without a movie, as a player's does.
    SpeakerButton = new QToolButton(this);
    SpeakerButton->setCheckable(true);
    SpeakerButton->setAutoRaise(true);
    SpeakerButton->setFocusPolicy(Qt::NoFocus);
    VolumeSlider = new QSlider(Qt::Horizontal, this);
    VolumeSlider->setRange(0, 100);
    VolumeSlider->setValue(100);
    VolumeSlider->setToolTip(QStringLiteral("Volume"));
    connect(SpeakerButton, &QToolButton::toggled, this, [this] { updateSpeaker(); });
    connect(VolumeSlider, &QSlider::valueChanged, this, [this] { updateSpeaker(); });
    // Sets the speaker's icon and tooltip before any toggle or volume change has happened.
    updateSpeaker();
}

int MovieView::volume() const
{
    return VolumeSlider->value();
}

void MovieView::setVolume(int volume)
{
    VolumeSlider->setValue(std::clamp(volume, 0, 100));
}

bool MovieView::muted() const
{
    return SpeakerButton->isChecked();
}

void MovieView::setMuted(bool muted)
{
    SpeakerButton->setChecked(muted);
}

void MovieView::updateSpeaker()
{
    // The icon also shows silence at volume 0 with the switch off, while the tooltip follows the
    // switch alone.
    const bool silent = muted() || volume() == 0;
    SpeakerButton->setIcon(style()->standardIcon(silent ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    SpeakerButton->setToolTip(muted() ? QStringLiteral("Sound off") : QStringLiteral("Sound on"));
}

MovieView::~MovieView() = default;

void MovieView::setSource(std::unique_ptr<FrameSource> source)
{
    // The timer is stopped first so no tick reaches a replaced or cleared source; a null source
    // leaves the view black, with its controls off.
    timer_->stop();
    source_ = std::move(source);
    frame_ = QImage();
    position_ = 0;
    atEnd_ = false;
    if (source_) {
        resize(source_->size().width(), source_->size().height() + kBarHeight);
        // A rate of zero or less falls back to 25 per second, which gives 40 ms; a rate of 2000
        // gives int(0.5) = 0, raised to 1 ms.
        const double rate = source_->frameRate() > 0 ? source_->frameRate() : 25;
        timer_->setInterval(std::max(1, int(1000 / rate)));
        showNext();
    }
    for (QWidget* w : {static_cast<QWidget*>(PlayButton), static_cast<QWidget*>(StepButton),
                       static_cast<QWidget*>(PositionSlider)})
        w->setEnabled(source_ != nullptr);
    updateBar();
    update();
}

bool MovieView::showNext()
{
    if (!source_)
        return false;
    // The source writes the new frame's time here; at the end, both the position and the last
    // frame are kept.
    double time = position_;
    const QImage next = source_->nextFrame(&time);
    if (next.isNull()) {
        atEnd_ = true;
        return false;
    }
    frame_ = next;
    position_ = time;
    updateBar();
    update();
    return true;
}

void MovieView::play()
{
    if (!source_)
        return;
    // At the end a new play starts from the beginning, as a player's does.
    if (atEnd_)
        setPosition(0);
    timer_->start();
    updateBar();
}

void MovieView::pause()
{
    timer_->stop();
    updateBar();
}

bool MovieView::isPlaying() const
{
    return timer_->isActive();
}

void MovieView::step()
{
    pause();
    showNext();
}

void MovieView::setPosition(double seconds)
{
    if (!source_)
        return;
    // Clearing the end flag first makes a later play go on from here rather than restart; when the
    // seek fails, no new frame is shown.
    atEnd_ = false;
    if (source_->seek(std::max(0.0, seconds)))
        showNext();
}

void MovieView::updateBar()
{
    PlayButton->setText(isPlaying() ? QStringLiteral("Pause") : QStringLiteral("Play"));
    // Blocked so the range and value set here emit no slider signals; a position of 2.5 s sets the
    // value 2500.
    const QSignalBlocker block(PositionSlider);
    PositionSlider->setRange(0, source_ ? int(source_->duration() * 1000) : 0);
    PositionSlider->setValue(int(position_ * 1000));
}

void MovieView::resizeEvent(QResizeEvent*)
{
    // With kBarHeight 24, the controls are 20 px high, 2 px in from the bar's edges.
    const int top = height() - kBarHeight + 2, high = kBarHeight - 4;
    PlayButton->setGeometry(2, top, 56, high);
    StepButton->setGeometry(60, top, 50, high);
    // The speaker at the bar's right end; the position takes what is between.
    const int volumeWidth = 50, speaker = high;
    // At width 400 the volume slider sits at max(150, 348) = 348, the speaker at 328, and the
    // position slider is 208 px wide; in a narrow view the volume slider never starts left of 150.
    const int volumeLeft = std::max(116 + 10 + 4 + speaker, width() - 2 - volumeWidth);
    VolumeSlider->setGeometry(volumeLeft, top, volumeWidth, high);
    SpeakerButton->setGeometry(volumeLeft - speaker, top, speaker, high);
    PositionSlider->setGeometry(116, top, std::max(10, volumeLeft - speaker - 4 - 116), high);
}

void MovieView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The frame is stretched over the whole area above the bar, which stays black when there is no
    // frame.
    const QRect area(0, 0, width(), height() - kBarHeight);
    p.fillRect(area, Qt::black);
    if (!frame_.isNull())
        p.drawImage(area, frame_);
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace fw
