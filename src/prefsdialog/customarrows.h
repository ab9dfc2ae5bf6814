// "Custom Arrows Selection": the user picks the previous, up and next arrow
// pictures of the custom arrow set; Save stores them, Cancel stores nothing.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QLineEdit;
class QPushButton;

class CustomArrows : public fw::Window, public fw::Single<CustomArrows> {
public:
    CustomArrows();

    void showWindow();

    QLineEdit* LeftField = nullptr;
    QLineEdit* UpField = nullptr;
    QLineEdit* RightField = nullptr;
    QPushButton* LeftChoose = nullptr;
    QPushButton* UpChoose = nullptr;
    QPushButton* RightChoose = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Choose_Action(QLineEdit* field);
    void SaveButton_Action();
    void CancelButton_Action();
};
