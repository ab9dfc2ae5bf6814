/*
 * Lays out a fixed-size preview window with size labels, a movie view and two buttons, and opens a
 * movie in the single shared instance through openMovie. The window is resized to each movie and
 * keeps its buttons pinned to its bottom edge on every resize. On close it pauses playback,
 * releases the single instance and deletes itself, so the next preview builds a fresh window.
 * Movie Options hands off to the separate movie preferences window.
 */
#include "prefsdialog/movpreview.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "framework/movieview.h"
#include "platform/movie.h"
#include "prefsdialog/movpref.h"
#include "settings/appstate.h"

MovPreview::MovPreview() : fw::Window(QStringLiteral("Movie Preview"), 583, 353)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    auto label = [this](const QString& text, int left, int width) {
        auto* l = new QLabel(text, this);
        l->setGeometry(left, 5, width, 20);
        return l;
    };
    HeightCaption = label(QStringLiteral("Height :"), 9, 61);
    HeightText = label(QString(), 71, 50);
    WidthCaption = label(QStringLiteral("Width :"), 130, 54);
    WidthText = label(QString(), 192, 50);
    PixelsCaption = label(QStringLiteral("in pixels"), 248, 61);
    PreviewPlayer = new fw::MovieView(this);
    PreviewPlayer->setGeometry(20, 35, 502, 276);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setGeometry(15, 323, 69, 20);
    MovieOptionsButton = new QPushButton(QStringLiteral("Movie Options"), this);
    MovieOptionsButton->setGeometry(96, 323, 119, 20);
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Action(); });
    connect(MovieOptionsButton, &QPushButton::clicked, this, [this] { MovieOptionsButton_Action(); });
    setFixedSize(583, 353);
}

bool MovPreview::openMovie(const QString& path)
{
    // In JPEG-only mode there are no movie services.
    if (appState.quick == 0)
        return false;
    // Both the reader and the display size are checked before instance() is reached, so a file
    // that fails creates no window and leaves an open one unchanged.
    std::unique_ptr<movie::Reader> reader = movie::Reader::open(path);
    const QSize size = movie::displaySize(path);
    if (!reader || !size.isValid())
        return false;
    MovPreview& w = instance();
    // A 320 by 240 movie gives a 370 by 340 window; resizeEvent then moves the buttons to y 310.
    w.setFixedSize(size.width() + 50, size.height() + 100);
    w.HeightText->setText(QString::number(size.height()));
    w.WidthText->setText(QString::number(size.width()));
    w.PreviewPlayer->setSource(std::move(reader));
    w.show();
    w.raise();
    return true;
}

void MovPreview::resizeEvent(QResizeEvent* event)
{
    fw::Window::resizeEvent(event);
    // The buttons stay at the bottom, under the movie and its controller bar.
    const int top = height() - 30;
    CloseButton->move(15, top);
    MovieOptionsButton->move(96, top);
}

void MovPreview::CloseButton_Action()
{
    close();
}

void MovPreview::MovieOptionsButton_Action()
{
    MovPref::showWindow();
}

void MovPreview::closeEvent(QCloseEvent* event)
{
    event->accept();
    PreviewPlayer->pause();
    hide();
    // The next preview makes a new window.
    release();
    deleteLater();
}
