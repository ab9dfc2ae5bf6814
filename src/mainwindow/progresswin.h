// The progress window of an album build: what is being made, a bar, the
// thumbnail just made, and Cancel, which stops the build at its next check.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QImage;
class QLabel;
class QSize;
class QProgressBar;
class QPushButton;
class QTimer;
namespace fw {
class Canvas;
}

class ProgressWin : public fw::Window, public fw::Single<ProgressWin> {
public:
    ProgressWin();

    QProgressBar* BuildProgressBar = nullptr;
    fw::Canvas* PCanvas = nullptr;
    QLabel* HeadingText = nullptr;
    QLabel* UpdateText = nullptr;
    QLabel* subUpdateText = nullptr;
    QLabel* CreditText = nullptr;
    QPushButton* CancelButton = nullptr;

    void Event_Open();
    void CancelButton_Action();

    // What the build is making (the first line) and the step it takes (the
    // second). Each line keeps its text until the build writes the next one:
    // the window paints a few times a second, and a line emptied between two
    // steps would be all a user ever saw of it.
    void setStep(const QString& text);
    void setDetail(const QString& text);
    // Shows `picture`, the thumbnail just made, at `size`, made smaller (its
    // shape kept) where it would reach past the window's edges; a null
    // picture empties the canvas.
    void showPicture(const QImage& picture, const QSize& size);

    // Show, Hide and a repaint. A cancelled build shows nothing: progress
    // written after Cancel does not bring the window back. Painting the
    // window costs more than a step of a build of small photos, so a shown
    // window paints at most once every `paintIntervalMs`: after a paint its
    // updates are held that long, and a Refresh meanwhile is painted when the
    // interval is up, so the last state always shows. Its controls take every
    // change at once all the same. An interval of 0 paints every Refresh.
    void Show();
    void Hide();
    void Refresh();
    static inline int paintIntervalMs = 200;
    // Closes the window when one is open.
    static void Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void paintNow();
    void releaseUpdates();

    QTimer* held_ = nullptr;   // runs while the window's updates are held
    bool pending_ = false;     // a Refresh came while they were held
};
