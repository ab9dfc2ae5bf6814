// The main window tells the truth about the album a user has: after a drop,
// after New, with many entries, with a movie selected.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextEdit>

#include "albumfixture.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "mainwindow/toolbarep.h"
#include "platform/pictures.h"
#include "settings/vars.h"
#include "support/fixture.h"

using WindowTruth = PellivoTest;

namespace {

// Brings the main window to the state every test in this file starts from.
void showWindow(Main& m)
{
    res::setFolder(QStringLiteral(PELLIVO_SOURCE_ROOT "/resources/pictures"));
    Vars::ArraysRedim(); // as the start-up defaults leave the album
    m.show();
    // Each step canvas and its arrow is shown explicitly, in addition to the window itself.
    for (fw::Canvas* c : {m.stepAddImages, m.stepAddImagesArrow, m.stepOrganize, m.stepOrganizeArrow, m.stepHeaderFooter, m.stepHeaderFooterArrow,
                          m.stepCreate, m.stepCreateArrow})
        c->show();
    // Runs the queued events so the shown widgets are laid out before sizes, visibility or
    // screenshots are read.
    QCoreApplication::processEvents();
}

bool textFits(const QLabel* label)
{
    // Only width is compared: the text measured in the label's own font must be no wider than the
    // label's content rectangle, so a clipped counter such as "10000 Pictures or Movies" fails.
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width();
}

// Writes `count` small JPEGs into `dir`, creating the folder first, and returns them as drop items
// in the order written.
QList<FolderItem> photos(const QString& dir, int count)
{
    QDir().mkpath(dir);
    QList<FolderItem> items;
    for (int i = 0; i < count; ++i) {
        // The three-digit zero padding makes name order match number order; i = 7 gives
        // "/p007.jpg" and the last of 300 is "/p299.jpg".
        const QString p = dir + QStringLiteral("/p%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        albumfixture::writeQuadrants(p, 16, 12);
        items << FolderItem(p);
    }
    return items;
}

} // namespace

TEST_F(WindowTruth, DropThenNewShowWhatTheAlbumHolds)
{
    Main& m = Main::instance();
    showWindow(m);
    EXPECT_TRUE(m.CanvasIn->backdrop().isNull());

    // After the 300-photo drop the test expects the counter to show 300 and the panel to describe
    // the last dropped file, p299.jpg.
    m.Event_DropObject(photos(tempPath(QStringLiteral("drop")), 300));
    ASSERT_EQ(albumModel.contents.size(), 300);
    EXPECT_FALSE(m.CanvasIn->backdrop().isNull()); // step 1 done
    EXPECT_TRUE(m.CanvasIn->isVisible());
    EXPECT_EQ(m.TotalAlbumPictureText->text(), QStringLiteral("300 Pictures or Movies"));
    EXPECT_TRUE(textFits(m.TotalAlbumPictureText));
    // The panel shows the path as the user knows it; the album keeps its own form.
    EXPECT_EQ(m.PathText->text(), tempPath(QStringLiteral("drop/p299.jpg")));
    EXPECT_EQ(m.PathText1->text(), m.PathText->text());
    // The album path is compared against the same Vars::GetFullPath conversion and not against a
    // literal, so the check holds whatever form that conversion produces.
    EXPECT_EQ(albumModel.paths.last(), Vars::GetFullPath(FolderItem(tempPath(QStringLiteral("drop/p299.jpg")))));
    QCoreApplication::processEvents();
    // Only the success of writing the screenshot is asserted; the image is left for inspection.
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main_after_drop_300.png"))));

    // New: nothing of the dropped album is left on show, and nothing edits.
    fw::Dialogs::get().queue(QStringLiteral("Discard"));
    // The "Discard" queued just before is the answer the scripted dialog gives if New asks about
    // the unsaved drop.
    m.MainToolbar->ToolItemNew->trigger();
    EXPECT_TRUE(albumModel.contents.isEmpty());
    EXPECT_EQ(m.TotalAlbumPictureText->text(), QStringLiteral("0 Pictures or Movies"));
    EXPECT_TRUE(m.CanvasIn->backdrop().isNull());
    EXPECT_TRUE(m.PCanvas->backdrop().isNull());
    // Every label that described the dropped picture must be empty; a failure streams the leftover
    // text.
    for (QLabel* l : {m.PathText, m.PathText1, m.WidthText, m.HeightText, m.LengthText})
        EXPECT_TRUE(l->text().isEmpty()) << qPrintable(l->text());
    EXPECT_TRUE(m.NewNameField->text().isEmpty());
    // The casts give the braced list a single element type so it can be iterated.
    for (QWidget* w : {static_cast<QWidget*>(m.DescField), static_cast<QWidget*>(m.SDescField),
                       static_cast<QWidget*>(m.NewNameField), static_cast<QWidget*>(m.rotate90Button)})
        EXPECT_FALSE(w->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main_after_new.png"))));

    // The next drop makes the panel editable again.
    m.Event_DropObject(photos(tempPath(QStringLiteral("again")), 1));
    EXPECT_TRUE(m.DescField->isEnabled());
    EXPECT_EQ(m.TotalAlbumPictureText->text(), QStringLiteral("1 Pictures or Movies"));
    // No scripted dialog message may have appeared in the whole test; a failure shows them joined
    // with '|'.
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << qPrintable(fw::Dialogs::get().messages().join('|'));
}

TEST_F(WindowTruth, CounterFitsAndRowsShowLineBreaksAsBlanks)
{
    Main& m = Main::instance();
    showWindow(m);
    const QString photo = tempPath(QStringLiteral("one.jpg"));
    albumfixture::writeQuadrants(photo, 16, 12);
    Vars::ArraysRedim();
    // Fills all six parallel arrays in step for 10000 entries without any import. Every row points
    // at the same file and carries a description containing a carriage return.
    for (int i = 0; i < 10000; ++i) {
        albumModel.contents << QStringLiteral("p%1.jpg").arg(i);
        albumModel.desc << QStringLiteral("the first boats\rgo out");
        albumModel.sdesc << QString();
        albumModel.paths << Vars::GetFullPath(FolderItem(photo));
        albumModel.options << QString();
        vars.rotation << QStringLiteral("0");
    }
    // The order list is rebuilt from the hand-filled arrays. Row 0 is then selected both in the
    // album (lb) and in the list before GetInfo runs, so the counter is read after that call.
    m.ReBuildOrderBox();
    albumModel.lb = 0;
    m.OrderBox->setListIndex(0);
    m.GetInfo();
    EXPECT_EQ(m.TotalAlbumPictureText->text(), QStringLiteral("10000 Pictures or Movies"));
    EXPECT_TRUE(textFits(m.TotalAlbumPictureText));

    // The row shows the line break as a blank; the album keeps it.
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(m.OrderBox->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->displayText(m.OrderBox->topLevelItem(0)->data(1, Qt::DisplayRole), QLocale()),
              QStringLiteral("the first boats go out"));
    EXPECT_EQ(m.OrderBox->Cell(0, 1), QStringLiteral("the first boats\rgo out"));
}

TEST_F(WindowTruth, MovieSelectionOffersItsPreviewAndNoRotation)
{
    Main& m = Main::instance();
    showWindow(m);
    const QString dir = tempPath(QStringLiteral("mixed"));
    QList<FolderItem> items = photos(dir, 1);
    // The clip's content is 64 zero bytes, yet the test expects it to be treated as a movie.
    QFile movie(dir + QStringLiteral("/clip.mp4"));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.write(QByteArray(64, '\0'));
    movie.close();
    items << FolderItem(movie.fileName());
    // As in the first test, the drop leaves the last item selected, here the movie, so its
    // controls are checked without selecting it.
    m.Event_DropObject(items);
    ASSERT_EQ(albumModel.contents.size(), 2);
    // Events are processed before visibility is read.
    QCoreApplication::processEvents();

    EXPECT_TRUE(m.PreviewMovieButton->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(m.rotate0Button), static_cast<QWidget*>(m.rotate90Button),
                       static_cast<QWidget*>(m.rotate180Button), static_cast<QWidget*>(m.rotate270Button),
                       static_cast<QWidget*>(m.StaticImageRotationText)})
        EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main_movie_selected.png"))));

    // Back on the photo, rotation is offered again and nothing covers it.
    albumModel.lb = 0;
    m.OrderBox->setListIndex(0);
    m.GetInfo();
    EXPECT_FALSE(m.PreviewMovieButton->isVisible());
    // Only the first and last rotation buttons are checked again.
    for (QWidget* w : {static_cast<QWidget*>(m.rotate0Button), static_cast<QWidget*>(m.rotate270Button)})
        EXPECT_TRUE(w->isVisible());
}
