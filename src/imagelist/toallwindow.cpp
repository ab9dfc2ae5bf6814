#include "imagelist/toallwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/guard.h"
#include "framework/locks.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"

ToAllWindow::ToAllWindow() : fw::Window(QStringLiteral("Apply To All images"), 441, 139)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setMinMax(441, 139, 441, 139);

    ExplanationText = new QLabel(QStringLiteral("Apply the current images long or short (or both) to all images. "
                                                "This will replace the other images descriptions."));
    ExplanationText->setTextFormat(Qt::PlainText);
    ExplanationText->setWordWrap(true);
    ExplanationText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fw::place(ExplanationText, this, 12, 8, 417, 36);
    ReplaceText = new QLabel(QStringLiteral("Select which to replace"));
    ReplaceText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    fw::place(ReplaceText, this, 44, 50, 170, 22);
    ReplacePop = new QComboBox;
    ReplacePop->addItems({QStringLiteral("Long Description"), QStringLiteral("Short Description"),
                          QStringLiteral("Both Long and Short")});
    ReplacePop->setCurrentIndex(2);
    fw::place(ReplacePop, this, 220, 50, 180, 22);

    fw::Canvas** canvases[] = {&FilmCanvasLeft, &FilmCanvasMiddle, &FilmCanvasRight};
    const int lefts[] = {156, 204, 252};
    for (int i = 0; i < 3; ++i) {
        *canvases[i] = new fw::Canvas;
        (*canvases[i])->setBackdrop(res::film());
        (*canvases[i])->setFocusPolicy(Qt::NoFocus);
        fw::place(*canvases[i], this, lefts[i], 92, 32, 32);
    }
    CancelButton1 = new QPushButton(QStringLiteral("Cancel"));
    CancelButton1->setAutoDefault(false);
    fw::place(CancelButton1, this, 12, 100, 80, 24);
    SaveButton1 = new QPushButton(QStringLiteral("Apply"));
    SaveButton1->setDefault(true);
    fw::place(SaveButton1, this, 349, 100, 80, 24);
    connect(CancelButton1, &QPushButton::clicked, this, [this] { CancelButton1_Action(); });
    connect(SaveButton1, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });
    setTabOrder(ReplacePop, SaveButton1);
    setTabOrder(SaveButton1, CancelButton1);
}

ToAllWindow& ToAllWindow::Show()
{
    ToAllWindow& w = instance();
    // Opened while a modal window holds the screen (the text editor over the
    // watermark editor), the window would open blocked by it: it then holds
    // the screen itself, above that window, until it closes. Otherwise it is
    // an ordinary window beside the main window.
    const Qt::WindowModality wanted = QApplication::activeModalWidget() && QApplication::activeModalWidget() != &w
                                          ? Qt::ApplicationModal
                                          : Qt::NonModal;
    if (w.windowModality() != wanted) {
        w.hide(); // a shown window takes a new modality only when shown again
        w.setWindowModality(wanted);
    }
    w.bringForward();
    return w;
}

void ToAllWindow::SaveButton1_Action()
{
    // Apply yields after every image; a second Apply or a close meanwhile
    // would run into the loop under way.
    if (applying_)
        return;
    applying_ = true;
    SaveButton1->setEnabled(false);
    CancelButton1->setEnabled(false);
    bool done = false;
    fw::guardMessage(QStringLiteral("The descriptions could not be applied to all images."), [this, &done] {
        Main& m = Main::instance();
        const QString shortText = m.SDescField->text();
        const QString longText = imagelist::areaText(m.DescField);
        albumModel.lb = m.OrderBox->ListIndex();
        if (albumModel.contents.isEmpty())
            return;
        const int choice = ReplacePop->currentIndex();
        bool changed = false;
        const auto set = [&changed](QString& target, const QString& text) {
            if (target != text) {
                target = text;
                changed = true;
            }
        };
        // The count is read anew for every image: images removed or added
        // while this runs shorten or lengthen the loop.
        for (int i = 0; i < albumModel.contents.size(); ++i) {
            if (choice == 0 || choice == 2)
                set(imagelist::at(albumModel.desc, i), longText);
            if (choice == 1 || choice == 2)
                set(imagelist::at(albumModel.sdesc, i), shortText);
            QCoreApplication::processEvents();
        }
        if (changed)
            m.albumChanged();
        m.OrderBox->DeleteAllRows();
        m.update();
        m.ReBuildOrderBox();
        m.OrderBox->setListIndex(albumModel.lb);
        m.GetInfo();
        done = true;
    });
    applying_ = false;
    SaveButton1->setEnabled(true);
    CancelButton1->setEnabled(true);
    if (done)
        close();
}

void ToAllWindow::CancelButton1_Action()
{
    close();
}

void ToAllWindow::closeEvent(QCloseEvent* event)
{
    if (applying_) {
        event->ignore();
        return;
    }
    fw::Window::closeEvent(event);
    // A new window starts from its layout.
    release();
    deleteLater();
}
