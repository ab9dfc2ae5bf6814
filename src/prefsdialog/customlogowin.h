// "Custom Logo Setup": a JPEG picture and a link address that replace the
// product's logo in the logo bar. Save stores them at once and shows the
// picture in the settings dialog's logo preview; Cancel falls back to the
// product's logo when no custom picture is held.
#pragma once
#include <QDialog>

#include "framework/single.h"
#include "platform/folderitem.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fw {
class Canvas;
}

class CustomLogoWin : public QDialog, public fw::Single<CustomLogoWin> {
public:
    CustomLogoWin();

    // Shows the window (a new one, filled from the settings, when none is open).
    static CustomLogoWin& openWindow();

    FolderItem imageFile; // the logo file; null when none is known

    QLabel* StaticTextx[4] = {};
    QPushButton* selectButton = nullptr;
    fw::Canvas* chosenMark = nullptr;
    QLineEdit* addressField = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelbutton = nullptr;

    void Event_Open();
    void selectButton_Action();
    void saveButton_Action();
    void cancelbutton_Action();

    void reject() override; // Escape is Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void closeWindow();
};
