// The custom arrows window: choosing, cancelling and saving the three pictures.
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "prefsdialog/customarrows.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/fixture.h"

using CustomArrowsTest = PellivoTest;

TEST_F(CustomArrowsTest, SavesThePictures)
{
    const QString dir = tempPath(QStringLiteral("arrows"));
    QDir().mkpath(dir);
    for (const char* n : {"l.png", "u.png", "r.png"})
        QImage(7, 9, QImage::Format_RGB32).save(dir + "/" + n);
    CustomArrows& w = CustomArrows::instance();
    w.showWindow();
    fw::Dialogs::get().queue(dir + "/l.png");
    w.LeftChoose->click();
    fw::Dialogs::get().queue(dir + "/u.png");
    w.UpChoose->click();
    fw::Dialogs::get().queue(dir + "/r.png");
    w.RightChoose->click();
    fw::saveScreenshot(&w, PellivoTest::screenshotPath(QStringLiteral("customarrows.png")));
    w.CancelButton->click();
    EXPECT_EQ(vars.CustomUpArrow, "");
    w.showWindow();
    EXPECT_EQ(w.UpField->text(), "");
    fw::Dialogs::get().queue(dir + "/u.png");
    w.UpChoose->click();
    w.SaveButton->click();
    EXPECT_EQ(vars.CustomUpArrow, Vars::GetFullPath(FolderItem(dir + "/u.png")));
    EXPECT_EQ(albumModel.CustomUpWidth, 7);
    EXPECT_EQ(albumModel.CustomUpHeight, 9);
    EXPECT_FALSE(w.isVisible());
}
