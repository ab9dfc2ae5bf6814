// The batch import window: a folder tree (by default the photo library's
// folder) scanned into a list with check boxes and a preview; the ticked
// files are added to the album with automatic descriptions from the
// description options panel. Reached through iphotowin::instance().
#pragma once
#include <QImage>

#include "framework/single.h"
#include "framework/window.h"
#include "imagelist/previewaside.h"
#include "import/optionspanel.h"
#include "platform/folderitem.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace fw {
class BevelButton;
class Canvas;
class ListBox;
}

class iphotowin : public SinglePanelWindow<iphotowin> {
public:
    iphotowin();

    int lb = 0; // the previewed row

    QLabel* InstructionText = nullptr;
    QPushButton *iphotobutton = nullptr, *browsebutton = nullptr;
    fw::BevelButton *BevelDelete = nullptr, *BevelPrevious = nullptr, *BevelNext = nullptr,
                    *BevelCheckAll = nullptr;
    QPushButton *AddButton = nullptr, *CancelButton = nullptr;
    QGroupBox* PreviewGroup = nullptr;
    fw::Canvas* Pcanvas = nullptr;
    fw::ListBox* FileList = nullptr;
    QLabel *HeightCaption = nullptr, *WidthCaption = nullptr, *heightText = nullptr, *widthText = nullptr;
    QLabel* MessageText = nullptr;
    QLabel *TotalImagesCaption = nullptr, *TotalImagesText = nullptr;

    // ---- list, preview, commands ----
    void Event_Open();
    void FileList_Change();
    void getinfo();
    void BevelDelete_Action();
    void BevelPrevious_Action();
    void BevelNext_Action();
    void BevelCheckAll_Action();
    bool isTicked(int row) const;

    // ---- scanning and adding ----
    void iphotobutton_Action();
    void browsebutton_Action();
    QString GetListofFiles(const FolderItem& folder);
    void AddButton_Action();
    void CancelButton_Action();
    // The photo library's folder: "iPhoto Library" in the Pictures folder.
    static QString defaultLibrary();
    bool scanning() const { return scanning_; }


protected:
    bool busy() const override { return scanning_; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void fillRows(const QStringList& files);
    bool scanning_ = false;
    previewaside::Lane previews; // the preview of the row shown, when decoded aside
};
