#include "mainwindow/progresswin.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "framework/controls.h"
#include "framework/locks.h"
#include "settings/vars.h"

namespace {
QFont progressSmallFont()
{
    QFont f;
    f.setPointSizeF(f.pointSizeF() > 1 ? f.pointSizeF() - 1 : f.pointSizeF());
    return f;
}

QLabel* label(QWidget* parent, const QString& text, bool small)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (small)
        l->setFont(progressSmallFont());
    return l;
}
} // namespace

ProgressWin::ProgressWin()
    : fw::Window(QStringLiteral("Current Progress ..."), 600, 200)
{
    // A document window with a minimise button, no close box and a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint);
    setFixedSize(600, 200);

    BuildProgressBar = new QProgressBar;
    BuildProgressBar->setRange(0, 100);
    BuildProgressBar->setValue(0);
    BuildProgressBar->setTextVisible(false);
    fw::place(BuildProgressBar, this, 13, 79, 312, 21);

    PCanvas = new fw::Canvas;
    PCanvas->setFocusPolicy(Qt::NoFocus);
    fw::place(PCanvas, this, 356, 14, 100, 100);

    HeadingText = label(this, QStringLiteral("Creating Web Album..."), false);
    HeadingText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HeadingText->setStyleSheet(QStringLiteral("color: black"));
    fw::place(HeadingText, this, 13, 7, 312, 56);

    UpdateText = label(this, QString(), true);
    fw::place(UpdateText, this, 13, 109, 312, 20);
    subUpdateText = label(this, QString(), true);
    fw::place(subUpdateText, this, 13, 135, 312, 20);

    CreditText = label(this, QStringLiteral("Pellivo Web Albums \u00b7 by Pellivo"), true);
    CreditText->setAlignment(Qt::AlignCenter);
    fw::place(CreditText, this, 94, 169, 242, 20);

    CancelButton = new QPushButton(QStringLiteral("Cancel"));
    CancelButton->setAutoDefault(false);
    CancelButton->setDefault(false);
    fw::place(CancelButton, this, 13, 169, 69, 20);
    // The flag is set on the click itself, so the build stops at its very
    // next check rather than after another turn of the event loop. Closing
    // (deleting) the window is queued: it must not happen inside the
    // button's own click.
    connect(CancelButton, &QPushButton::clicked, this, [] { vars.cancelEverything = true; });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); },
            Qt::QueuedConnection);

    setTabOrder(BuildProgressBar, CancelButton);

    held_ = new QTimer(this);
    held_->setSingleShot(true);
    connect(held_, &QTimer::timeout, this, [this] {
        if (pending_ && isVisible())
            paintNow();
        else
            releaseUpdates();
    });

    Event_Open();
    // The window is visible once made, except for progress written after a cancel.
    Show();
}

void ProgressWin::Event_Open()
{
    placeCentredAboveMiddle();
}

void ProgressWin::setStep(const QString& text)
{
    UpdateText->setText(text);
}

void ProgressWin::setDetail(const QString& text)
{
    subUpdateText->setText(text);
}

void ProgressWin::showPicture(const QImage& picture, const QSize& size)
{
    // The picture keeps the margin it has above it from the window's right
    // and bottom edges too.
    const int margin = PCanvas->y();
    const QSize room(width() - PCanvas->x() - margin, height() - 2 * margin);
    QSize shown = size.isValid() ? size : PCanvas->size();
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)); // a sliver stays a line
    PCanvas->resize(shown);
    const bool smaller = !picture.isNull() && (picture.width() > shown.width() || picture.height() > shown.height());
    PCanvas->setBackdrop(smaller ? picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation) : picture);
}

void ProgressWin::CancelButton_Action()
{
    vars.cancelEverything = true;
    Close();
}

void ProgressWin::Show()
{
    if (vars.cancelEverything)
        return;
    releaseUpdates();
    show();
}

void ProgressWin::Hide()
{
    releaseUpdates();
    hide();
}

void ProgressWin::Refresh()
{
    if (!isVisible())
        return;
    if (paintIntervalMs <= 0)
        repaint();
    else if (held_->isActive())
        pending_ = true;
    else
        paintNow();
}

// Paints the whole window as its controls stand now, and holds its updates
// for the interval. Not before the window is on the screen: until then the
// system's first paint of it is still to come.
void ProgressWin::paintNow()
{
    pending_ = false;
    setUpdatesEnabled(true);
    repaint();
    if (!testAttribute(Qt::WA_Mapped))
        return;
    setUpdatesEnabled(false);
    held_->start(paintIntervalMs);
}

// The window paints as any window does again (the changes held meanwhile
// with it).
void ProgressWin::releaseUpdates()
{
    held_->stop();
    pending_ = false;
    setUpdatesEnabled(true);
}

void ProgressWin::Close()
{
    if (exists())
        destroyInstance();
}

void ProgressWin::closeEvent(QCloseEvent* event)
{
    // Only Cancel and the build close the window, never its title bar.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}
