// The Entry Page Creator: composes the entry page of an album (title, texts
// above and below, one album image with its preview, which of them link to
// the index page) and writes it with Preview/Create. Reached through
// EntryWin::instance(); modeless; closing discards it.
#pragma once
#include "framework/single.h"
#include "framework/window.h"
#include "wizards/entrypage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace fw {
class Canvas;
}
namespace wizardform {
class HoverHelp;
}

class EntryWin : public fw::Window, public fw::Single<EntryWin> {
public:
    EntryWin();

    // ---- controls, in tab order ----
    QLineEdit* TitleField = nullptr;
    QCheckBox* AboveBox = nullptr;
    QTextEdit* AboveField = nullptr;
    QComboBox* ImagePop = nullptr;
    QCheckBox* ImageBox = nullptr;
    QTextEdit* BelowField = nullptr;
    QCheckBox* BelowBox = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QLabel *AboveLabel = nullptr, *ImageLabel = nullptr, *BelowLabel = nullptr;
    fw::Canvas* PreviewCanvas = nullptr;
    QGroupBox* PreviewGroup = nullptr;
    QLabel *TitleLabel = nullptr, *AlbumNeededText = nullptr, *MsgText = nullptr;
    fw::Canvas* FilmCanvas = nullptr;

    // ---- events ----
    void Event_Open();
    void ImagePop_Change();
    void SaveButton_Action();
    void CancelButton_Action();

    // What the window holds now, as the entry page writer takes it.
    entrypage::Choice choice() const;
    // The hint a control shows in MsgText (empty for controls without one).
    QString hintOf(const QWidget* control) const;

    // Shows the window, creating it when none is open.
    static EntryWin& Show();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    wizardform::HoverHelp* hints_ = nullptr;
};
