// The unsaved mark: every kind of change to the album sets it, and quitting
// then asks; Open, New and a save clear it. New from the menu empties the
// album whether or not a row is selected.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTextEdit>

#include "app/app.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

const QString kQuestion =
    QStringLiteral("Unsaved Changes to your album. Do you want to save the album setup before quitting?");

int questionsAsked()
{
    int n = 0;
    for (const fw::Asked& a : fw::Dialogs::get().asked())
        if (a.kind == QLatin1String("confirm") && a.text == kQuestion)
            ++n;
    return n;
}

} // namespace

class UnsavedTest : public PellivoTest {
protected:
    // An album of two real pictures, saved state: no unsaved mark.
    Main& twoPictures()
    {
        resetPellivoState();
        Main& m = Main::instance();
        m.show();
        Vars::ArraysRedim();
        dir = tempPath(QStringLiteral("pictures"));
        QDir().mkpath(dir);
        QImage pic(40, 30, QImage::Format_RGB32);
        pic.fill(Qt::darkCyan);
        QList<FolderItem> files;
        for (const char* name : {"a.jpg", "b.jpg"}) {
            pic.save(dir + QLatin1Char('/') + QLatin1String(name), "JPEG");
            files << FolderItem(dir + QLatin1Char('/') + QLatin1String(name));
        }
        m.Event_DropObject(files);
        m.lb = 0;
        m.OrderBox->setListIndex(0);
        m.GetInfo();
        m.ModifiedMBS = false;
        fw::Dialogs::get().reset();
        return m;
    }
    QString dir;
};

TEST_F(UnsavedTest, EveryKindOfChangeSetsTheMarkAndQuitAsks)
{
    struct Case {
        const char* change;
        std::function<void(Main&, const QString& dir)> act;
    };
    const Case cases[] = {
        {"files dropped", [](Main& m, const QString& d) {
             QImage(10, 10, QImage::Format_RGB32).save(d + "/c.png");
             m.Event_DropObject({FolderItem(d + "/c.png")});
         }},
        {"folder added", [](Main& m, const QString& d) {
             m.Incoming = FolderItem(d);
             m.LoadFolder();
         }},
        {"image removed", [](Main& m, const QString&) { m.BevelDelete(); }},
        {"all images removed", [](Main& m, const QString&) { m.BevelODelete(); }},
        {"image moved", [](Main& m, const QString&) { m.BevelDown(); }},
        {"image renamed", [](Main& m, const QString&) {
             m.NewNameField->setText("renamed.jpg");
             m.NewNameButton_Action(m.NewNameField);
         }},
        {"described", [](Main& m, const QString&) {
             m.DescField->setPlainText("A long description");
             m.DescField_LostFocus();
         }},
        {"short description", [](Main& m, const QString&) {
             m.SDescField->setText("short");
             m.SDescField_LostFocus();
         }},
        {"rotated", [](Main& m, const QString&) {
             m.pressRotation(1);
             m.setrotation(0); // kept as the selection moves on
             EXPECT_EQ(vars.rotation[0], QStringLiteral("1"));
         }},
        {"output folder chosen", [](Main& m, const QString& d) {
             fw::Dialogs::get().queue(d);
             m.OutButton_Action();
         }},
        {"Restore Defaults", [](Main&, const QString&) {
             fw::Dialogs::get().queue(QString()); // the file choice cancelled
             App._FileRestoreDefaults_Action();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Main& m = twoPictures();
        c.act(m, dir);
        EXPECT_TRUE(m.ModifiedMBS);
        fw::Dialogs::get().queue(QStringLiteral("Don't Save"));
        App.Event_Close();
        EXPECT_EQ(questionsAsked(), 1);
    }

    // Looking is no change: selecting, and leaving a field unchanged.
    Main& m = twoPictures();
    m.OrderBox_CellClick(1, 0);
    m.DescField_LostFocus();
    m.SDescField_LostFocus();
    EXPECT_FALSE(m.ModifiedMBS);
    App.Event_Close();
    EXPECT_EQ(questionsAsked(), 0);
}

TEST_F(UnsavedTest, SaveOpenAndNewClearTheMark)
{
    Main& m = twoPictures();
    m.albumChanged();
    const QString album = tempPath(QStringLiteral("Two.alf"));
    fw::Dialogs::get().queue(album);
    albumdoc::SaveAlbum();
    EXPECT_FALSE(m.ModifiedMBS);

    // Open asks about unsaved changes first, then clears the mark.
    m.albumChanged();
    fw::Dialogs::get().queue(album);
    fw::Dialogs::get().queue(QStringLiteral("Don't Save"));
    albumdoc::PrefsLoadAllXML();
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_FALSE(m.ModifiedMBS);
    EXPECT_EQ(m.contents.size(), 2);

    m.albumChanged();
    fw::Dialogs::get().queue(QStringLiteral("Discard"));
    App._FileNew_Action();
    EXPECT_FALSE(m.ModifiedMBS);
}

// File > New Album with no row selected empties the album, as the toolbar's does.
TEST_F(UnsavedTest, NewFromTheMenuWithNoSelectionEmptiesTheAlbum)
{
    Main& m = twoPictures();
    m.OrderBox->setListIndex(-1);
    m.lb = -1;
    ASSERT_LT(m.OrderBox->ListIndex(), 0);
    App._FileNew_Action();
    EXPECT_TRUE(m.contents.isEmpty());
    EXPECT_EQ(vars.rotation.size(), 0);
    EXPECT_EQ(m.OrderBox->ListCount(), 0);
    EXPECT_EQ(vars.AlbumName, QStringLiteral("untitled"));
}
