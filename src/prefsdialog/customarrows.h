// "Custom Arrows Selection": the user names three pictures of his own as the
// left, up and right arrows of the navigation bar, previewed at their own
// sizes in one row. Save stores the paths and the pictures' sizes as the
// album's custom arrow set; Cancel stores nothing.
#pragma once
#include <QDialog>

#include "framework/single.h"
#include "imagelist/previewaside.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fw {
class Canvas;
}

class CustomArrows : public QDialog, public fw::Single<CustomArrows> {
public:
    CustomArrows();

    // The accessor's show: a new window runs its open step first; an open one
    // comes to the front with the user's unsaved choices kept.
    static CustomArrows& openWindow();

    QGroupBox* ArrowsGroup = nullptr;
    QLabel *RightCaption = nullptr, *UpCaption = nullptr, *LeftCaption = nullptr;
    QLineEdit *LeftEditField = nullptr, *UpeditField = nullptr, *RightEditField = nullptr;
    QPushButton *LeftButton = nullptr, *UpButton = nullptr, *RightButton = nullptr;
    fw::Canvas *LeftCanvas = nullptr, *UpCanvas = nullptr, *RightCanvas = nullptr;
    QPushButton *CancelButton = nullptr, *SaveButton = nullptr;

    void Event_Open();
    void LeftButton_Action();
    void UpButton_Action();
    void RightButton_Action();
    void relocate();
    void SaveButton_Action();
    void CancelButton_Action();

    void reject() override; // Escape is not Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void choose(fw::Canvas* canvas, QLineEdit* field, const char* filterNames);
    void showArrow(fw::Canvas* canvas, const QString& path, QSize size);

    previewaside::Lane previews[3]; // left, up, right
    void closeWindow();
};
