// "Edit Text Window": one text edited with room to spare, with the seven
// description markers and the selected image's Exif/IPTC field markers to
// insert at the caret. The text comes and goes through vars.tmpEditText:
// the caller puts its text there, gets the window through
// EditTextWin::instance() (whose opening reads it), shows it with
// ShowModal() and reads vars.tmpEditText back, which "Close" leaves as it was.
#pragma once
#include <QStringList>

#include "framework/single.h"
#include "framework/window.h"
#include "platform/folderitem.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

class EditTextWin : public fw::Window, public fw::Single<EditTextWin> {
public:
    EditTextWin();

    // The image selected in the main window when the window opened; null
    // when its path names no file.
    FolderItem CurrentPicFile;

    QTextEdit* TextField = nullptr;
    QLabel* exifText = nullptr;
    QComboBox* exifpop = nullptr;
    QPushButton* EXIFinsertButton = nullptr;
    QComboBox* MarkerPop = nullptr;
    QPushButton* InsertButton = nullptr;
    QPushButton* CloseButton = nullptr; // "Close"
    QPushButton* ToAllButton = nullptr;
    QPushButton* SaveCloseButton = nullptr; // "Save && Close"

    // The marker of description-marker item `index` ("" for none).
    static QString descriptionMarker(int index);
    // The Exif marker of field `name`.
    static QString exifMarker(const QString& name);

    void Event_Open();
    void InsertButton_Action();
    void EXIFinsertButton_Action();
    void SaveCloseButton_Action();
    void CloseButton_Action();
    void ToAllButton_Action();

    // Shows the window modally; returns once one of its buttons closed it.
    void ShowModal();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Inserts `marker` at the caret; a selection stays, behind the marker.
    void insertAtCaret(const QString& marker);
    // Closes the window for good; the next instance() makes a new one.
    void finish();
};
