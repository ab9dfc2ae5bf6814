// The Add Images window: one image or movie with a typed description, or a
// whole folder, added to the album with automatic descriptions from the
// description options panel. Reached through AddImages::instance(); shown
// modelessly.
#pragma once
#include <QImage>
#include <QList>

#include "framework/single.h"
#include "framework/window.h"
#include "imagelist/previewaside.h"
#include "import/optionspanel.h"
#include "platform/folderitem.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
namespace fw {
class Canvas;
}

class AddImages : public SinglePanelWindow<AddImages> {
public:
    AddImages();

    // ---- properties ----
    QString name;   // name of the chosen file
    QString paths;  // colon path of the chosen file

    // ---- controls ----
    QRadioButton *ImageRadio = nullptr, *FolderRadio = nullptr;
    QPushButton *ImageButton = nullptr, *FolderButton = nullptr;
    QLabel *InstructionText = nullptr, *PathCaption = nullptr, *DescCaption = nullptr;
    QLineEdit* Namefield = nullptr;
    QTextEdit* DescField = nullptr;
    QGroupBox* PreviewGroup = nullptr;
    fw::Canvas* PCanvas = nullptr;
    QPushButton *CancelButton = nullptr, *ICButton = nullptr, *INButton = nullptr;
    QLabel* MessageText = nullptr;

    // ---- methods and events ----
    void Getinfo();
    QImage CreateIndMovie1stFrame(const FolderItem& file);
    bool IsaMovie(const FolderItem& file);
    static QString CheckAVI(const QString& name);
    void Event_Open();
    void Event_DropObject(const QList<FolderItem>& items);
    void ImageRadio_Action();
    void FolderRadio_Action();
    void CancelButton_Action();
    void ImageButton_Action();
    void FolderButton_Action();
    void ICButton_Action();
    void INButton_Action();

    // The default button (Return presses it).
    QPushButton* defaultButton() const;
    // Makes `button` the window's only default button.
    void makeDefault(QPushButton* button);
    // The help line's text for a control; empty for controls without help.
    static QString hoverHelp(const QString& control);


protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void insert(bool closeAfter);
    void choose(const FolderItem& file);
    QString startFolder() const;

    previewaside::Lane previews; // the preview of the chosen file, when decoded aside
};
