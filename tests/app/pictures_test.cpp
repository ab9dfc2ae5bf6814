#include <QDir>
#include <QGridLayout>
#include <QLabel>

#include "framework/screenshot.h"
#include "platform/pictures.h"
#include "support/fixture.h"

using PicturesTest = PellivoTest;

namespace {
void writePng(const QString& path, const QList<QRgb>& pixels)
{
    QImage img(int(pixels.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < pixels.size(); ++x)
        img.setPixel(x, 0, pixels[x]);
    ASSERT_TRUE(img.save(path, "PNG"));
}
} // namespace

// Every catalogue entry loads from the compiled-in pictures, at the size of
// the control or page element that shows it.
TEST_F(PicturesTest, EveryEntryLoads)
{
    ASSERT_EQ(res::catalogue().size(), 103);
    for (const res::Entry& e : res::catalogue())
        EXPECT_FALSE(res::byName(QLatin1String(e.name)).isNull()) << e.name << " " << e.file;

    const struct {
        QImage picture;
        int w, h;
    } sizes[] = {
        {res::l350d(), 26, 100}, {res::l350dt(), 26, 100}, {res::number2Pict(), 16, 23},
        {res::BvlDelete(), 35, 31}, {res::newupPict(), 35, 32}, {res::check(), 24, 25},
        {res::film(), 32, 32}, {res::SSiconPic(), 35, 36}, {res::film2(), 43, 47},
        {res::Aleft(), 35, 35}, {res::arrow10up(), 35, 35}, {res::regular(), 150, 150},
        {res::img112(), 22, 22}, {res::twfooter(), 100, 25}, {res::leftAssit(), 19, 19},
        {res::assit(), 32, 32}, {res::pellivonew(), 150, 128}, {res::pellivocreated(), 250, 75},
    };
    for (const auto& s : sizes)
        EXPECT_EQ(s.picture.size(), QSize(s.w, s.h));
}

// A picture is read once and the same picture is handed out again.
TEST_F(PicturesTest, SecondRequestReturnsCachedPicture)
{
    const QImage first = res::check();
    const QImage second = res::check();
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(res::readCount(QStringLiteral("check")), 1);
    // film.pct and film.pict are two pictures with two slots.
    EXPECT_NE(res::SSiconPic().cacheKey(), res::film().cacheKey());
}

// Plain pictures keep white; transparent ones drop exactly their white
// pixels; a masked picture takes its alpha from the partner (black opaque,
// white clear, grey between), opaque where the partner does not reach.
TEST_F(PicturesTest, TransparentAndMaskedModes)
{
    const QString dir = tempPath(QStringLiteral("pics"));
    QDir().mkpath(dir);
    res::setFolder(dir);
    writePng(dir + "/up.pct", {0xffffffff, 0xffff0000});          // BvlUp, plain
    writePng(dir + "/check.pct", {0xffffffff, 0xfffefefe, 0xff00ff00}); // transparent
    writePng(dir + "/Barpage.pct", {0xffff0000, 0xffff0000, 0xffff0000}); // masked
    writePng(dir + "/Barpage1.pict", {0xff000000, 0xff808080});   // its partner, narrower

    const struct {
        QImage picture;
        int x;
        int alpha;
        QRgb colour;
    } cases[] = {
        {res::BvlUp(), 0, 255, 0xffffff}, {res::BvlUp(), 1, 255, 0xff0000},
        {res::check(), 0, 0, 0},          {res::check(), 1, 255, 0xfefefe},
        {res::check(), 2, 255, 0x00ff00}, {res::Barpage(), 0, 255, 0xff0000},
        {res::Barpage(), 1, 127, 0xff0000}, {res::Barpage(), 2, 255, 0xff0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        ASSERT_FALSE(c.picture.isNull());
        const QRgb px = c.picture.pixel(c.x, 0);
        EXPECT_EQ(qAlpha(px), c.alpha);
        if (c.alpha)
            EXPECT_EQ(px & 0xffffff, c.colour);
    }
    // The partner keeps its own slot and plain pixels.
    EXPECT_EQ(qAlpha(res::Barpage1().pixel(1, 0)), 255);
    // The mask is made once.
    res::Barpage();
    EXPECT_EQ(res::readCount(QStringLiteral("Barpage1")), 1);
}

// A missing file gives no picture and is tried again on every call; once it
// is there it loads. Without a picture folder no file is touched.
TEST_F(PicturesTest, MissingFilesAndFolder)
{
    const QString dir = tempPath(QStringLiteral("pics"));
    QDir().mkpath(dir);
    res::setFolder(dir);
    EXPECT_TRUE(res::arrow3up().isNull());
    EXPECT_TRUE(res::arrow3up().isNull());
    EXPECT_EQ(res::readCount(QStringLiteral("arrow3up")), 2);
    QFile(dir + "/arrow3up.jpg").open(QIODevice::WriteOnly); // not a picture
    EXPECT_TRUE(res::arrow3up().isNull());
    QImage(4, 4, QImage::Format_RGB32).save(dir + "/arrow3up.jpg", "JPEG");
    EXPECT_EQ(res::arrow3up().size(), QSize(4, 4));
    EXPECT_EQ(res::readCount(QStringLiteral("arrow3up")), 4);

    res::resetForTests();
    res::setFolder(tempPath(QStringLiteral("absent")));
    EXPECT_TRUE(res::Aleft().isNull());
    EXPECT_EQ(res::readCount(QStringLiteral("Aleft")), 0);
    res::setFolder(QString());
    EXPECT_TRUE(res::Aleft().isNull());
}

// A contact sheet of every picture, for looking at.
TEST_F(PicturesTest, ContactSheet)
{
    QWidget sheet;
    sheet.setStyleSheet(QStringLiteral("background: #d8dde3; font-size: 9px;"));
    auto* grid = new QGridLayout(&sheet);
    int i = 0;
    for (const res::Entry& e : res::catalogue()) {
        auto* cell = new QWidget(&sheet);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(2, 2, 2, 2);
        auto* picture = new QLabel(cell);
        picture->setPixmap(QPixmap::fromImage(res::byName(QLatin1String(e.name))));
        picture->setAlignment(Qt::AlignCenter);
        auto* name = new QLabel(QLatin1String(e.name), cell);
        name->setAlignment(Qt::AlignCenter);
        column->addWidget(picture, 1);
        column->addWidget(name);
        grid->addWidget(cell, i / 12, i % 12);
        ++i;
    }
    sheet.adjustSize();
    EXPECT_TRUE(fw::saveScreenshot(&sheet, screenshotPath(QStringLiteral("pictures-contact-sheet.png"))));
}
