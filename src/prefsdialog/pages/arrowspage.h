// Page 16, "Arrows/templates": where the navigation bar stands, its border and
// arrow set with a preview of both bar rows; the logo bar with its preview;
// the built-in or a custom page template; the windows opened from here.
#pragma once
#include "imagelist/previewaside.h"
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fw {
class Canvas;
}

namespace prefs {

class ArrowsPage : public PrefsPage {
public:
    ArrowsPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    // ---- navigation bar and arrows ----
    QLabel *NavBarLocationText = nullptr, *ChooseArrowsText = nullptr;
    QComboBox *fNavPop = nullptr, *fNavBorderPop = nullptr, *fArrowPop = nullptr;
    QPushButton* CustomArrowsButton = nullptr;
    fw::Canvas *fLeftCanvas = nullptr, *fUpCanvas = nullptr, *fRightCanvas = nullptr;
    fw::Canvas *LeftCanvas2 = nullptr, *UpCanvas2 = nullptr, *RightCanvas2 = nullptr;
    QLabel *CustomArrowtext = nullptr, *CustomArrowtext2 = nullptr, *VText = nullptr;

    void fNavPop_Change();
    void fArrowPop_Change();
    void CustomArrowsButton_Action();

    // ---- logo and template ----
    QComboBox* fLogoPop = nullptr;
    fw::Canvas* fCreatedCanvas = nullptr;
    QPushButton* CustomLogoButton = nullptr;
    QGroupBox* TemplateGroup = nullptr;
    QCheckBox *fBasicBox = nullptr, *fCustomBox = nullptr;
    QPushButton* CustomTemplateButton = nullptr;
    QLineEdit* fCustomPathField = nullptr;
    QPushButton *TemplateButtons = nullptr, *FTPButton = nullptr;

    void fLogoPop_Change();
    void fBasicBox_Action();
    void fCustomBox_Action();
    void CustomTemplateButton_Action();
    void TemplateButtons_Action();
    void FTPButton_Action();
    void CustomLogoButton_Action();
    // Shows the custom logo of the file at `path`, whose header declares
    // `size`, whole in fCreatedCanvas (made smaller where it would not fit):
    // a white stand-in until the preview workers have decoded a large one.
    void showCustomLogo(const QString& path, QSize size);
    previewaside::Lane logoPreview;

    // A window opened from here stored a template choice (the template
    // wizard): the page's controls take it, so the dialog's Save keeps it.
    void templateChosen(bool custom, const QString& colonPath);

private:
    void createArrowControls();
    void createLogoTemplateControls();
    // Moves the left, up and right previews of both rows to these lefts.
    void movePreviews(int left, int up, int right);
};

} // namespace prefs
