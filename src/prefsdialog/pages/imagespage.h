// Page 15, "Image Options": thumbnails per row and the table border, the
// full-size images' border, size and quality, the thumbnails' border,
// alignment and size, the watermark choice, the index-page preview and the
// thumbnails-only run.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fw {
class Canvas;
}

namespace prefs {

class ImagesPage : public PrefsPage {
public:
    ImagesPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;
    // DrawSampleImg: the sample index table for the pop-ups' choices.
    void drawPreview() override;

    QComboBox *fRowPop = nullptr, *fTbBdrPop = nullptr, *fImgBdrPop = nullptr, *fImgQualPop = nullptr,
              *fImgHtWdMax = nullptr, *fTmbBdrPop = nullptr, *fTmbAlnPop = nullptr, *fWaterMarkPop = nullptr;
    QCheckBox *fImgHeightBox = nullptr, *fThumbBox = nullptr;
    QLineEdit *fImgHeightField = nullptr, *fThumbField = nullptr;
    QLabel* fImgHtstatic = nullptr;
    QPushButton* CreateThumbnailsButton = nullptr;
    fw::Canvas* SCanvas = nullptr;
    QGroupBox* previewGroup = nullptr; // "Preview Index Page", which holds SCanvas

    void fImgHeightBox_Action();
    void fThumbBox_Action();
    void CreateThumbnailsButton_Action();
};

// The preview picture (15 cells wide, 154 pixels high) for table border item
// `table`, thumbnail border item `thumb` and alignment item `align`, on a grid
// of `cell` pixels (the tiles' own 22, or their cell made smaller); blank when
// one item is -1.
QImage samplePicture(int table, int thumb, int align, int cell = 22);

} // namespace prefs
