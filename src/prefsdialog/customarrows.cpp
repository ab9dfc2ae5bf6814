#include "prefsdialog/customarrows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/dialogs.h"
#include "framework/locks.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/colonpath.h"
#include "settings/vars.h"

CustomArrows::CustomArrows() : fw::Window(QStringLiteral("Custom Arrows Selection"), 420, 170)
{
    setWindowModality(Qt::ApplicationModal);
    setMinMax(420, 170, 420, 170);
    const char* captions[] = {"Left (previous):", "Up (index):", "Right (next):"};
    QLineEdit** fields[] = {&LeftField, &UpField, &RightField};
    QPushButton** buttons[] = {&LeftChoose, &UpChoose, &RightChoose};
    for (int r = 0; r < 3; ++r) {
        auto* label = new QLabel(QString::fromLatin1(captions[r]), this);
        fw::place(label, this, 15, 17 + 35 * r, 110, 20, "LT");
        *fields[r] = new QLineEdit(this);
        fw::place(*fields[r], this, 125, 15 + 35 * r, 190, 24, "LT");
        *buttons[r] = new QPushButton(QStringLiteral("Choose..."), this);
        fw::place(*buttons[r], this, 320, 14 + 35 * r, 85, 26, "LT");
        QLineEdit* field = *fields[r];
        connect(*buttons[r], &QPushButton::clicked, this, [this, field] { Choose_Action(field); });
    }
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    fw::place(CancelButton, this, 225, 130, 85, 26, "LT");
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    fw::place(SaveButton, this, 320, 130, 85, 26, "LT");
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Action(); });
}

void CustomArrows::showWindow()
{
    Main& m = Main::instance();
    LeftField->setText(m.CustomLeftArrow);
    UpField->setText(vars.CustomUpArrow);
    RightField->setText(m.CustomRightArrow);
    placeCentredAboveMiddle();
    show();
    raise();
}

void CustomArrows::Choose_Action(QLineEdit* field)
{
    const QString chosen = fw::Dialogs::get().openFile(QStringLiteral("Choose an arrow picture"));
    if (!chosen.isEmpty())
        field->setText(Vars::GetFullPath(FolderItem(chosen)));
}

void CustomArrows::SaveButton_Action()
{
    Main& m = Main::instance();
    struct Slot {
        QLineEdit* field;
        QString* path;
        int* width;
        int* height;
        fw::Canvas* canvas;
    };
    const Slot arrows[] = {
        {LeftField, &m.CustomLeftArrow, &m.CustomLeftWidth, &m.CustomLeftHeight, m.Leftcustomcanvas},
        {UpField, &vars.CustomUpArrow, &m.CustomUpWidth, &m.CustomUpHeight, m.Upcustomcanvas},
        {RightField, &m.CustomRightArrow, &m.CustomRightWidth, &m.CustomRightHeight, m.Rightcustomcanvas},
    };
    for (const Slot& s : arrows) {
        *s.path = s.field->text();
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(*s.path);
        const QImage pic = (!file.isNull() && file.Exists()) ? picture::read(file.path()) : QImage();
        *s.width = pic.width();
        *s.height = pic.height();
        if (s.canvas)
            s.canvas->setBackdrop(pic);
    }
    close();
}

void CustomArrows::CancelButton_Action()
{
    close();
}
