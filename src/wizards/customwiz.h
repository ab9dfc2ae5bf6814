// The custom template wizard: the user loads an HTML page, drags the six
// marker comments into it, and saves it as a page template, saves it and
// makes it the album's template, or builds the album once with it as a
// preview. Reached through CustomWiz::instance(); modeless; closing
// discards it.
#pragma once
#include <QImage>
#include <QString>
#include <array>
#include <functional>

#include "framework/single.h"
#include "framework/window.h"

class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
namespace fw {
class BevelButton;
class Canvas;
}
namespace wizardform {
class HoverHelp;
}

class CustomWiz : public fw::Window, public fw::Single<CustomWiz> {
public:
    CustomWiz();

    // ---- properties ----
    QString filename; // base name of the selected page
    QString Body1, Body2, Body3, Body4, Body5, Body6, Body7;
    bool FailedtoValidateCustom = false;

    // ---- controls, in creation (tab) order ----
    fw::Canvas *QTitle = nullptr, *QHead = nullptr, *Qbody = nullptr, *QHeader = nullptr, *QTable = nullptr,
               *QFooter = nullptr;
    QLabel* Step1text = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* VCUButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLineEdit* PagePathField = nullptr;
    QLabel* HiddenText = nullptr;
    QPushButton* VCButton = nullptr;
    QPushButton* PreviewButton = nullptr;
    QLabel* Step2text = nullptr;
    fw::BevelButton *TitleBevel = nullptr, *HeadBevel = nullptr, *BodyBevel = nullptr, *HeaderBevel = nullptr,
                    *TableBevel = nullptr, *FooterBevel = nullptr;
    QPlainTextEdit* PageField = nullptr;

    // The six tiles, left to right, and the marker each one drags.
    std::array<fw::Canvas*, 6> tiles() const { return {QTitle, QHead, Qbody, QHeader, QTable, QFooter}; }
    static QString markerText(int tile);
    QString hoverSentence(const QWidget* control) const;

    // ---- events (customwiz.cpp) ----
    void Event_Open();
    void Event_Resized();
    void OpenButton_Action();
    void CancelButton_Action();
    void VCButton_Action() { LoadCustom1(); }
    void VCUButton_Action() { LoadCustom2(); }
    void PreviewButton_Action() { loadcustom3(); }

    // ---- the marker tiles (customwiz_tiles.cpp) ----
    // A press on tile `tile` (0..5): the marker drag, or the request for a
    // page when the page text is empty. Always false.
    bool tile_MouseDown(int tile);
    void PageField_DropObject() {}
    // Runs a drag of `data`; replaceable so tests see what a drag carries.
    std::function<void(QMimeData* data)> runDrag;

    // ---- check, save and preview (customwiz_save.cpp) ----
    void LoadCustom1();
    void LoadCustom2();
    void loadcustom3();
    void CheckCustom(const QString& text);
    // The page text with the page's own line ends, as it is saved.
    QString pageText() const;
    // True while Preview builds the album.
    bool previewing() const { return previewing_; }

    static CustomWiz& Show();

    // Called after "Create, and Use Template" has made the saved page the
    // album's template, so a settings dialog that opened the wizard can show
    // the new choice (its own Save would otherwise put the old one back).
    std::function<void()> templateUsed;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void CreateTiles();
    void setBusy(bool busy);
    bool saveTo(const QString& path);
    QString lineEnd_ = QStringLiteral("\n"); // the loaded page's line end
    wizardform::HoverHelp* help_ = nullptr;
    bool opened_ = false;
    bool previewing_ = false;
    bool closeWanted_ = false;
};
