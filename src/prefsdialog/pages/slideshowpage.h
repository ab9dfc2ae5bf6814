// Page 7, "Slideshow": the slide show with its times (shown in seconds,
// stored in milliseconds) and link picture, and the home button with its
// address and picture.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace fw {
class Canvas;
}

namespace prefs {

// Milliseconds as stored to the seconds a field shows, and back.
QString secondsText(const QString& milliseconds);
QString millisecondsText(const QString& seconds);

class SlideshowPage : public PrefsPage {
public:
    SlideshowPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QGroupBox *SSGroup = nullptr, *HomeGroup = nullptr;
    QCheckBox* fSSShow = nullptr;
    QLineEdit *fSSduration = nullptr, *fSSBlend = nullptr, *fSSPath = nullptr;
    QLabel *fSSstatic1 = nullptr, *fSSstatic2 = nullptr, *fSSstatic3 = nullptr;
    QComboBox* fSSIcon = nullptr;
    fw::Canvas* SSCanvas = nullptr;
    QCheckBox* fShowHome = nullptr;
    QLineEdit *fShowHomeURL = nullptr, *fShowHomePath = nullptr;
    QLabel* fShowHomeStatic = nullptr;
    QComboBox* fShowHomeIcon = nullptr;
    fw::Canvas* HomeCanvas = nullptr;

    void fSSShow_Action();
    void fShowHome_Action();
    void fSSIcon_Change();
    void fShowHomeIcon_Change();

private:
    // The picture-choice handler shared by both groups.
    void iconChange(QComboBox* popup, fw::Canvas* canvas, const QImage& builtIn, const QString& storedPath,
                    QLineEdit* pathField);
};

} // namespace prefs
