// The About window: what the program does, its logo, whether movies can be
// read, the running version, and the maker's two other products. Return and
// Escape close nothing; Close or a click on the window itself closes it.
#pragma once
#include <QDialog>

#include "framework/single.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace fw {
class Canvas;
}

class AboutWin : public QDialog, public fw::Single<AboutWin> {
public:
    AboutWin();

    QLabel* DescriptionText = nullptr;
    fw::Canvas* LogoCanvas = nullptr;
    QPushButton* CloseButton1 = nullptr;
    QLabel* QuickText = nullptr;
    QGroupBox* OtherProductsGroup = nullptr;
    QLabel* NomveraText = nullptr;
    QLabel* InklaceText = nullptr;
    QPushButton* NomveraButton = nullptr;
    QPushButton* InklaceButton = nullptr;
    QLabel* VersionText = nullptr;

    void Event_Open();
    void CloseButton1_Action();
    bool Event_MouseDown();
    void NomveraButton_Action();
    void InklaceButton_Action();

    // The product description shown at the top.
    static QString description();

    // Neither Return nor Escape closes the window.
    void reject() override {}
    void accept() override {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
