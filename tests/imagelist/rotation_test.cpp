// Rotation codes: the four buttons as one group, the turned preview, the
// nearest-neighbour scaling, and the sense of a quarter turn pinned against
// ImageMagick's own reading of the Exif orientation.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>
#include <QProcess>
#include <QStandardPaths>

#include "albumfixture.h"
#include "framework/dialogs.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "watermark/orientation.h"

using Rotation = PellivoTest;

namespace {

// The pixel at (x, y) is rgb(x % 256, y % 256, (7x + 13y) % 256). For example, (98, 48) is rgb(98,
// 48, 30), so in images under 256 pixels wide every position can be told apart.
QImage gradient(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    return img;
}

// Gives the texts of the checked buttons in button order, separated by spaces, for example "0
// 180"; it gives an empty string when none is checked.
QString pressed(const Main& m)
{
    QString s;
    for (auto* b : {m.rotate0Button, m.rotate90Button, m.rotate180Button, m.rotate270Button})
        if (b->isChecked())
            s += b->text() + QLatin1Char(' ');
    return s.trimmed();
}

// The colour family of a pixel: r, g, b, w (white) or ? .
char family(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    // White is tested first because a white pixel would otherwise fail every single-channel test
    // only by chance of the order.
    if (r > 200 && g > 200 && b > 200)
        return 'w';
    if (r > 150 && g < 100 && b < 100)
        return 'r';
    if (g > 150 && r < 100 && b < 100)
        return 'g';
    if (b > 150 && r < 100 && g < 100)
        return 'b';
    return '?';
}

// Samples the centre of each quadrant rather than the edges, in the order top-left, top-right,
// bottom-left, bottom-right. For 160 x 100 the samples are (40,25), (120,25), (40,75) and
// (120,75).
QString corners(const QImage& img)
{
    const int w = img.width(), h = img.height();
    return QString() + family(img.pixel(w / 4, h / 4)) + family(img.pixel(3 * w / 4, h / 4)) +
           family(img.pixel(w / 4, 3 * h / 4)) + family(img.pixel(3 * w / 4, 3 * h / 4));
}

} // namespace

TEST_F(Rotation, ScaleitSamplesTheNearestPixel)
{
    QImage half = gradient(100, 50);
    const QImage source = half;
    // At scale 0.5, target pixel (49, 24) takes source pixel (98, 48), which is twice its
    // coordinates, with no blending.
    Main::scaleit(half, 0.5);
    ASSERT_EQ(half.size(), QSize(50, 25));
    EXPECT_EQ(half.pixel(49, 24), source.pixel(98, 48));
    EXPECT_EQ(half.pixel(0, 0), source.pixel(0, 0));

    QImage twice = gradient(3, 3);
    const QImage small = twice;
    // At scale 2, each source pixel becomes a 2 x 2 block, so target (x, y) equals source (x/2,
    // y/2).
    Main::scaleit(twice, 2);
    ASSERT_EQ(twice.size(), QSize(6, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(twice.pixel(x, y), small.pixel(x / 2, y / 2)) << x << "," << y;
}

// Four failures give two messages, then a suppression notice in place of the third, then the
// fourth message. TooManyErrors ends at 3.
TEST_F(Rotation, ScaleitFailureGoesThroughTheMessageLimit)
{
    QImage empty;
    for (int i = 0; i < 4; ++i)
        Main::scaleit(empty, 0.5);
    EXPECT_EQ(fw::Dialogs::get().messages(),
              (QStringList{QStringLiteral("Error in Scaleit"), QStringLiteral("Error in Scaleit"),
                           QStringLiteral("TooManyErrors additional messages supressed"),
                           QStringLiteral("Error in Scaleit")}));
    EXPECT_EQ(vars.TooManyErrors, 3);
}

TEST_F(Rotation, ButtonsTurnThePreviewAsOneGroup)
{
    Main& m = Main::instance();
    vars.holdpic = gradient(173, 130);
    struct Case {
        int code;
        QSize canvas;
        const char* pressed;
    };
    // A 173 x 130 preview turned a quarter would be 130 x 173. It shows at 97 x 129, with both
    // sides scaled by about 0.746. Half turns keep 173 x 130. Only the button for the code is
    // pressed each time.
    const Case cases[] = {{1, QSize(97, 129), "90"}, {0, QSize(173, 130), "0"}, {2, QSize(173, 130), "180"},
                          {3, QSize(97, 129), "270"}};
    for (const Case& c : cases) {
        m.pressRotation(c.code);
        EXPECT_EQ(m.PCanvas->size(), c.canvas) << c.code;
        EXPECT_EQ(m.PCanvas->backdrop().size(), c.canvas) << c.code;
        EXPECT_EQ(pressed(m), QString::fromLatin1(c.pressed));
    }
    // Upside down: the first pixel is the source's last.
    m.pressRotation(2);
    // A half turn maps the top-left pixel to the source's bottom-right pixel, (172, 129).
    EXPECT_EQ(m.PCanvas->backdrop().pixel(0, 0), vars.holdpic.pixel(172, 129));

    // A short portrait preview turns without scaling.
    vars.holdpic = gradient(39, 130);
    // 39 x 130 turned a quarter becomes 130 x 39 at full size.
    m.pressRotation(1);
    EXPECT_EQ(m.PCanvas->size(), QSize(130, 39));
}

TEST_F(Rotation, WithoutAPreviewOnlyZeroIsPressed)
{
    Main& m = Main::instance();
    m.rotate0Button->setChecked(false);
    m.rotate180Button->setChecked(true);
    // With no preview, code 1 presses 0 and not 90, while 180 stays checked.
    m.pressRotation(1);
    EXPECT_EQ(pressed(m), QStringLiteral("0 180")); // the others keep their state
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(Rotation, APressTurnsTheShownImageAtOnce)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A", "B"});
    vars.rotation[0] = QStringLiteral("0");
    vars.holdpic = gradient(173, 130);
    albumModel.lb = 0;
    m.OrderBox->setListIndex(0);
    m.DescField->setPlainText(albumModel.desc[0]);
    m.SDescField->setText(albumModel.sdesc[0]);
    // The press stores code 2 for the shown image, and the refresh then writes it to column 4.
    m.pressRotation(2);
    m.refreshOrderBox();
    EXPECT_EQ(vars.rotation[0], QStringLiteral("2"));
    EXPECT_EQ(m.OrderBox->Cell(0, 4), QStringLiteral("2"));
}

TEST_F(Rotation, StoredCodesSetTheButtons)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A"});
    vars.holdpic = gradient(173, 130);
    struct Case {
        const char* code;
        const char* pressed;
        QSize canvas;
    };
    // The unknown code "x" presses 0. Only the quarter turn "3" changes the canvas size.
    for (const Case& c : {Case{"3", "270", QSize(97, 129)}, Case{"2", "180", QSize(173, 130)},
                          Case{"x", "0", QSize(173, 130)}, Case{"0", "0", QSize(173, 130)}}) {
        // The canvas is reset each case so that an earlier quarter turn does not set the starting
        // size.
        m.PCanvas->resize(173, 130);
        vars.rotation[0] = QString::fromLatin1(c.code);
        m.setrotation2(0);
        EXPECT_EQ(pressed(m), QString::fromLatin1(c.pressed)) << c.code;
        EXPECT_EQ(m.PCanvas->size(), c.canvas) << c.code;
    }
    // An unknown code is stored as "0" at the next commit.
    vars.rotation[0] = QStringLiteral("x");
    m.setrotation2(0);
    // setrotation writes the pressed button's code, so "x" becomes "0".
    m.setrotation(0);
    EXPECT_EQ(vars.rotation[0], QStringLiteral("0"));

    // A turn needs a preview: without one every button is released.
    vars.holdpic = QImage();
    vars.rotation[0] = QStringLiteral("1");
    // Code 1 with no preview releases all four buttons and reports a single message.
    m.setrotation2(0);
    EXPECT_EQ(pressed(m), QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in Set Rotation2")});
}

// The edit panel shows each of the eight Exif orientations standing as
// ImageMagick's auto-orient stands it, and a further turn turns that
// standing photo, as the build does.
TEST_F(Rotation, TheEditPanelStandsPhotosAsImageMagickShowsThem)
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    // The test is skipped when either tool is missing from the path.
    if (exiftool.isEmpty() || convert.isEmpty())
        GTEST_SKIP() << "exiftool and convert are needed";
    Main& m = Main::instance();
    Vars::ArraysRedim();
    QList<QImage> references;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QString photo = tempPath(QStringLiteral("o%1.jpg").arg(orientation));
        const QString upright = tempPath(QStringLiteral("o%1-upright.png").arg(orientation));
        // A 160 x 100 photo whose quadrants have the colour families that corners() tells apart.
        ASSERT_TRUE(albumfixture::writeQuadrants(photo, 160, 100));
        // The # suffix makes exiftool write the orientation number as given, from 1 to 8.
        ASSERT_EQ(QProcess::execute(exiftool, {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                               QStringLiteral("-Orientation#=%1").arg(orientation), photo}),
                  0);
        // ImageMagick's -auto-orient output is the upright reference that the panel must match.
        ASSERT_EQ(QProcess::execute(convert, {photo, QStringLiteral("-auto-orient"), upright}), 0);
        references << QImage(upright);
        albumModel.contents << QFileInfo(photo).fileName();
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << Vars::GetFullPath(FolderItem(photo));
        albumModel.options << QString();
        // Each photo's starting rotation code comes from firstRotation on the file, as it would
        // when the photo is added.
        vars.rotation << imagelist::firstRotation(FolderItem(photo));
    }
    m.ReBuildOrderBox();
    // tall checks that the shown image and the reference agree on portrait against landscape.
    const auto tall = [](const QImage& img) { return img.height() > img.width(); };
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row + 1);
        albumModel.lb = row;
        m.OrderBox->setListIndex(row);
        m.GetInfo();
        const QImage shown = m.PCanvas->backdrop();
        EXPECT_EQ(tall(shown), tall(references[row]));
        EXPECT_EQ(corners(shown).toStdString(), corners(references[row]).toStdString());
        // Every reference quadrant must fall in a known colour family, or the corner comparison
        // would prove nothing.
        EXPECT_EQ(corners(references[row]).count(QLatin1Char('?')), 0);
        // A quarter turn more on the buttons.
        m.pressRotation((vars.rotation[row].toInt() + 1) % 4);
        EXPECT_EQ(corners(m.PCanvas->backdrop()).toStdString(),
                  corners(picture::rotate(references[row], 90)).toStdString());
    }
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join('|').toStdString();
}
