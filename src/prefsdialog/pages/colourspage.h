// Page 0, "Page Properties": the five page colours with swatches and pickers,
// the optional background picture, and a preview of colours or picture.
#pragma once
#include <QImage>

#include "prefsdialog/pages/prefspage.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fw {
class Canvas;
}

namespace prefs {

class Swatch;

// `picture` drawn at its own size from the top-left corner, column after
// column, over a white picture of `size`; a picture with no pixels gives the
// white picture alone.
QImage tiled(const QImage& picture, QSize size);

class ColoursPage : public PrefsPage {
public:
    ColoursPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QGroupBox* PagePropertiesGroup = nullptr;
    QLineEdit* iBGImagePath = nullptr;
    QPushButton *BGImageButton = nullptr, *RemoveBGButton = nullptr;
    Swatch *BGRectangle = nullptr, *tcRectangle = nullptr, *linkRectangle = nullptr,
           *vlinkRectangle = nullptr, *alinkRectangle = nullptr;
    QPushButton *BGButton = nullptr, *TCButton = nullptr, *LinkButton = nullptr, *VlinkButton = nullptr,
                *ALinkButton = nullptr;
    Swatch* MainBGRectangle = nullptr;
    QLabel *BGText = nullptr, *BGLinkText = nullptr, *BGVlinkText = nullptr, *BGALinkText = nullptr;
    fw::Canvas* BGCanvas = nullptr;

    void BGButton_Action();
    void TCButton_Action();
    void LinkButton_Action();
    void VlinkButton_Action();
    void ALinkButton_Action();
    void BGImageButton_Action();
    void RemoveBGButton_Action();
    void LoadBGImage();

private:
    // A text or link colour pick: the pending colour, its swatch and its sample label.
    void pickTextColour(QString& pending, Swatch* swatch, QLabel* sample);
    void showSamples();
    void showPicture(const QImage& picture, const QString& colonPath);
};

} // namespace prefs
