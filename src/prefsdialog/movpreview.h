// "Movie Preview": plays an album movie frame by frame and shows its size;
// its Movie Options button shows the movie preferences window.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QLabel;
class QPushButton;

namespace fw {
class MovieView;
}

class MovPreview : public fw::Window, public fw::Single<MovPreview> {
public:
    MovPreview();

    // Opens the movie at `path` in the single preview window: sized to the
    // movie (+50 wide, +100 high), its size in the labels, then shown. False,
    // with nothing set, when the file does not open as a movie.
    static bool openMovie(const QString& path);

    QLabel *HeightCaption = nullptr, *HeightText = nullptr, *WidthCaption = nullptr, *WidthText = nullptr,
           *PixelsCaption = nullptr;
    fw::MovieView* PreviewPlayer = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* MovieOptionsButton = nullptr;

    void CloseButton_Action();
    void MovieOptionsButton_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
