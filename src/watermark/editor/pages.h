// The watermark editor's tabs and top strip: each page object builds its
// page and holds its controls under their names; the window binds their
// events (watermark.cpp) and reads them in the binding and the preview.
#pragma once
#include <QString>
#include <array>

#include "watermark/editor/swatch.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace watermark {

// A pixel font size for a control (the form's sizes are points at 72 dpi).
void setSize(QWidget* control, int size);

// Line 1's tab "Text 1" and box "Text1"; line 2 has the same controls, the
// counterparts of these names (WaterField2, ...).
struct TextLinePage {
    int n = 1;
    QGroupBox* group = nullptr; // GroupBoxx(1) or GroupBoxx(0)
    QLabel* caption = nullptr;  // StaticTextx(19) or (16)
    QLineEdit* WaterField = nullptr;
    QPushButton* EditTextButton = nullptr; // "..."
    QComboBox* PositionPop = nullptr;      // position
    QComboBox* FontsPop = nullptr;
    QComboBox* SizePop = nullptr;
    QToolButton* BoldBox = nullptr;
    QToolButton* ItalicBox = nullptr;
    QToolButton* UnderlineBox = nullptr;
    QLabel* ColorText1 = nullptr;
    Swatch* ColorRect = nullptr;
    QPushButton* ColorButton = nullptr;
    QToolButton* CopyrightButton1 = nullptr;
    QLabel* rotationLabel = nullptr; // StaticTextx(18) or (17)
    QSlider* RotationSlider = nullptr; // rotation + 90
    QLineEdit* RotationText = nullptr;
    QLabel* TransTextField = nullptr;
    QSlider* TransSlider = nullptr; // level
    QLineEdit* TransField = nullptr;
    QCheckBox* w1TileBox = nullptr;
    QComboBox* ScalePop1 = nullptr;
    QLabel* effectLabel = nullptr; // StaticTextx(23) or (24)
    QComboBox* w1specialPop = nullptr;
    Swatch* BevelColorRect = nullptr;
    // the custom-position box beside the preview
    QGroupBox* box = nullptr; // GroupBoxx(2) or GroupBoxx(4)
    QCheckBox* CustomBox1 = nullptr;
    QLabel* xLabel = nullptr;
    QLabel* yLabel = nullptr;
    QLineEdit* Text1X = nullptr;
    QLineEdit* Text1Y = nullptr;

    QWidget* build(int line);
};

struct ImagePage {
    QLabel* IntroText = nullptr;
    QLabel* SelectImageText = nullptr;
    QPushButton* imgSelectButton = nullptr;
    fw::Canvas* ImageCanvas = nullptr;
    QComboBox* ImgPosPop = nullptr;
    QCheckBox* ImgScale = nullptr;
    QComboBox* ImgScalePop = nullptr;
    QCheckBox* wiTileBox = nullptr;
    QCheckBox* wiInvertBox = nullptr;
    QLineEdit* wiPathText = nullptr;
    QPushButton* RemoveImageButton = nullptr;
    QSlider* ImgTranSlider = nullptr;
    QLabel* ImgTranSliderText = nullptr;
    QGroupBox* PositionGroup = nullptr;
    QCheckBox* CustomBox3 = nullptr;
    QLabel* xLabel = nullptr;
    QLineEdit* Text3X = nullptr;
    QLabel* yLabel = nullptr;
    QLineEdit* Text3Y = nullptr;

    QWidget* build();
};

// The four edge rows, indexed top, left, right, bottom (the form's order).
enum Edge { Top, Left, Right, Bottom };
struct BorderRow {
    QCheckBox* box = nullptr;
    QLabel* text1 = nullptr; // "Color"
    Swatch* colorBox = nullptr;
    QPushButton* button = nullptr;
    QLabel* text2 = nullptr; // "Height"
    QLineEdit* heightText = nullptr;
    QLabel* text3 = nullptr; // "pixels"
};
struct BordersPage {
    std::array<BorderRow, 4> rows;
    QWidget* build();
};

struct FramesPage {
    QCheckBox* ShowFrameBox = nullptr;
    std::array<QLabel*, 4> framestatic{};
    QSlider* bWidthSlider1 = nullptr;
    QLabel* bWidthSliderText = nullptr;
    QSlider* MatteWidthSlider11 = nullptr;
    QLabel* MatteWidthSliderText = nullptr;
    Swatch* MatteFillRect = nullptr;
    QPushButton* MatteColorButton1 = nullptr;
    QSlider* bTransSlider = nullptr;
    QLabel* bTransSliderText = nullptr;
    std::array<QRadioButton*, 2> FrameTypeRadio{};
    Swatch* borderRect = nullptr;
    QPushButton* BorderColorButton = nullptr;
    QComboBox* SingleImagePopup = nullptr;
    QPushButton* singleImageButton = nullptr;
    QGroupBox* frameGroupbox = nullptr;
    QRadioButton* singleImageScaleRadio1 = nullptr;
    QRadioButton* singleImageTileRadio1 = nullptr;

    QWidget* build();
};

struct NonvisualPage {
    QLabel* IntroText = nullptr;
    QCheckBox* fNonvisual_only = nullptr;
    QCheckBox* fNonvisual_createdbox = nullptr;
    QLineEdit* fNonvisual_created = nullptr;
    QPushButton* fNonvisual_createdbutton = nullptr;
    QCheckBox* fNonvisual_modifiedbox = nullptr;
    QLineEdit* fNonvisual_modified = nullptr;
    QPushButton* fNonvisual_modifiedbutton = nullptr;
    QCheckBox* fNonvisual_commentsbox = nullptr;
    QPlainTextEdit* fNonvisual_comments = nullptr;

    QWidget* build();
};

// Page 2 of the top strip: the preset toolbar, built but never shown.
struct TopStrip {
    QToolButton* NewBevelbutton = nullptr;
    QToolButton* SaveBevelButton = nullptr;
    QToolButton* ManageBevelButton = nullptr;
    QComboBox* WatermarkListPop = nullptr;
    QToolButton* LoadBevelButton = nullptr;

    QWidget* buildToolbar();
};

// The item lists the form shares.
QStringList positionItems();
QStringList sizeItems();
QStringList scaleItems(int line); // line 2 and the image start with "No Scale"

} // namespace watermark
