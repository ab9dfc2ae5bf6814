// Page 13, "Album Options": the album type (regular, horizontal or vertical
// frames) and the framesets' border, scrolling and thumbnail-frame size.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace fw {
class Canvas;
}

namespace prefs {

class AlbumTypePage : public PrefsPage {
public:
    AlbumTypePage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QRadioButton *fRadioBasic = nullptr, *fRadioHorz = nullptr, *fRadioVert = nullptr;
    fw::Canvas *CanvasBasic = nullptr, *CanvasHorz = nullptr, *CanvasVert = nullptr;
    QCheckBox *fFBorderBox = nullptr, *fFMaxBox = nullptr;
    QComboBox* FScrollPop = nullptr;
    QLineEdit *fFBottomField = nullptr, *fFLeftField = nullptr;

    // The rule of type 0 (Regular), 1 (Horizontal) or 2 (Vertical).
    void applyType(int type);
    void fFMaxBox_Action();
    // A mouse release on the picture of `type`.
    void chooseByPicture(int type);

protected:
    // A disabled picture gets no mouse events of its own; its press and
    // release come to the page, and still choose its type.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace prefs
