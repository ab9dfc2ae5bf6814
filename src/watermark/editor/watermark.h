// "WaterMark Configuration": the editor of the watermark and frame settings,
// seven tabs over a live preview that the album build's own renderer draws.
// Opening copies the settings into the controls, Save copies them back; the
// preview renders a copy of the controls away from the interface thread, so
// the settings hold the editor's values only after Save: Cancel, the close
// box and Ctrl+W leave them as they were.
#pragma once
#include <QImage>
#include <QPointer>
#include <array>

#include "framework/single.h"
#include "framework/window.h"
#include "imagelist/previewaside.h"
#include "platform/folderitem.h"
#include "watermark/editor/pages.h"

class QTimer;

namespace watermark {

class watermark : public fw::Window, public fw::Single<watermark> {
public:
    watermark();
    ~watermark() override;

    // ---- properties the handlers share ----
    bool WindowOpening = false;
    QImage TempPic;   // the preview picture PreviewCanvas draws
    QImage iWipicture; // the watermark image chosen in the editor
    QImage iFramePicture;  // the frame image chosen on the Frames tab
    FolderItem iFramePath; // its file; null when none
    // Large chosen pictures are decoded on the preview workers; true while
    // one is on its way (Save waits for it).
    previewaside::Lane markPictures, framePictures;
    bool markPending = false, framePending = false;

    // ---- controls (the tabs' controls live in their page objects) ----
    QStackedWidget* TopStripPanel = nullptr;
    QTabWidget* EditorTabs = nullptr;
    TopStrip top;
    TextLinePage line1, line2; // line 2's controls carry line 1's names
    ImagePage image;
    BordersPage borders;
    FramesPage frames;
    NonvisualPage nonvisual;
    QLabel* TipsText = nullptr; // the tips
    std::array<QGroupBox*, 7> GroupBoxx{};
    std::array<QLabel*, 25> StaticTextx{};
    fw::Canvas* PreviewCanvas = nullptr;
    QCheckBox* CustomCanvas = nullptr;
    QLabel* CustomCanvastext1 = nullptr;
    QLabel* CustomCanvastext2 = nullptr;
    QLineEdit* CanvasX = nullptr;
    QLineEdit* CanvasY = nullptr;
    QLabel* CanvasColorText = nullptr;
    Swatch* CanvasColorRect = nullptr;
    QPushButton* CanvasColorButton = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QRadioButton* BrightnessRadio = nullptr;   // "Use Brightness"
    QRadioButton* TransparencyRadio = nullptr; // "Use Transparency"
    QPushButton* SaveButton1 = nullptr;
    QFrame* HCenterLine = nullptr;
    QFrame* VCenterLine = nullptr;

    TextLinePage& line(int n) { return n == 1 ? line1 : line2; }

    // ---- the window ----
    void Event_Open();
    void Event_Resized();
    bool Event_KeyDown(const QKeyEvent& key);
    void CancelButton1_Action();
    void SaveButton1_Action();
    // Shown modally (the menu command) or without blocking (the settings
    // dialog, which brings an open editor forward).
    void ShowModal();
    void Show();

    // ---- binding (binding.cpp) ----
    void LoadControls();
    void SaveAllControls();
    // The controls as settings: Save's rows into `w` and `f`; the preview's
    // differences when `preview` (size lists kept, hidden slider read).
    void copyControls(WaterVarsModule& w, FrameVarsModule& f, bool preview);

    // ---- preview (preview.cpp) ----
    // Asks for a render; changes that come quickly are drawn once.
    void updatecanvas();
    void updateControls();
    void PreviewCanvas_Paint(QPainter& g);
    void TransparencyRadio_Action();
    void BrightnessRadio_Action();
    void CanvasColorButton_Action();
    void CustomCanvas_Action();
    // Tests: returns once no render is asked for or running.
    void waitForPreview();
    int rendersDone() const { return rendersDone_; }

    // ---- text lines (textlines.cpp); n is 1 or 2 ----
    void WaterField_TextChange(int n);
    void EditTextButton_Action(int n);
    void CopyrightButton1_Action(int n);
    void FontsPop_Open(int n);
    void rerenderUnlessOpening();
    void ColorButton_Action(int n);
    void BevelColorRect_MouseUp(int n);
    void RotationSlider_ValueChanged(int n);
    void RotationText_Commit(int n); // Return or lost focus
    void TransSlider_ValueChanged(int n);
    void TransField_Commit(int n);
    void w1specialPop_Change(int n);
    void CustomBox1_Action(int n);

    // ---- image, borders, frames, nonvisual (otherhandlers.cpp) ----
    void imgSelectButton_Action();
    void RemoveImageButton_Action();
    void ImgTranSlider_ValueChanged();
    void BorderBox_Action(int edge);
    void BorderColorBoxbutton_Action(int edge);
    void ShowFrameBox_Action();
    void FrameColorButton_Action(Swatch* swatch);
    void SingleImagePopup_Open();
    void SingleImagePopup_Change();
    void singleImageButton_Action();
    void takeFramePicture(const FolderItem& file);
    // The date check of a date field left for `why`.
    void NonvisualDate_LostFocus(QLineEdit* field, Qt::FocusReason why = Qt::OtherFocusReason);
    // False, with the field's message and the focus back in it, when the
    // field holds no date.
    bool checkNonvisualDate(QLineEdit* field);
    void NonvisualCalendar_Action(QLineEdit* field);
    void LoadWatermarkFiles();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void buildSideBoxes();
    void buildBottomBar();
    void connectHandlers();
    void finish();
    void newBackdrop(int width, int height);
    void startRender();
    void renderFinished(quint64 serial, const QImage& picture, const WaterVarsModule& anchors,
                        const QStringList& messages);

    QTimer* resizeSettle_ = nullptr;
    QTimer* renderTimer_ = nullptr;
    bool rendering_ = false;
    bool renderAgain_ = false;
    quint64 renderSerial_ = 0;
    int rendersDone_ = 0;
    int anchors_[6] = {0, 0, 0, 0, 0, 0}; // the last render's PicX .. PicY3
};

} // namespace watermark
