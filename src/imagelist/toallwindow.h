// "Apply To All images": gives every image of the album the long, the short
// or both descriptions standing in the main window's advanced fields when
// "Apply" is pressed. Non-modal, one at a time (modal only when opened while
// another modal window holds the screen, so that it can be used); each new
// window starts on "Both Long and Short".
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace fw {
class Canvas;
}

class ToAllWindow : public fw::Window, public fw::Single<ToAllWindow> {
public:
    ToAllWindow();

    QLabel *ExplanationText = nullptr, *ReplaceText = nullptr;
    QComboBox* ReplacePop = nullptr;
    fw::Canvas *FilmCanvasLeft = nullptr, *FilmCanvasMiddle = nullptr, *FilmCanvasRight = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* SaveButton1 = nullptr; // "Apply", the default button

    // Shows the window, creating it when none is open, and brings it forward.
    static ToAllWindow& Show();

    void SaveButton1_Action();
    void CancelButton1_Action();

    // True while "Apply" works through the album.
    bool applying() const { return applying_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool applying_ = false;
};
