// The picture steps of the build: output image sizes, JPEG or copy, file
// settings, thumbnails, movie detection and stills, and the read-ahead
// pipeline that does the pixel work on worker threads.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>

#include "app/app.h"
#include "builder/builderrors.h"
#include "builder/imagepipeline.h"
#include "builder/imgscale.h"
#include "builder/moviesteps.h"
#include "builder/thumbnail.h"
#include "framework/dialogs.h"
#include "framework/numbers.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "platform/movie.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "support/fixture.h"

namespace {

// A picture with structure in it, so scaling and turning show in the pixels.
QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w, h, Qt::white);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::blue);
    return img;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ImageMagick's view of a file: "<width>x<height> <quality>".
QString identify(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h %Q"), path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Mean absolute difference of two pictures of one size, per channel (0..255).
double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                + std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

class ImagesTest : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        out = tempPath(QStringLiteral("out"));
        QDir().mkpath(out + QStringLiteral("/images"));
        QDir().mkpath(out + QStringLiteral("/thumbnails"));
        albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
        Vars::ArraysRedim();
        fw::Dialogs::get().reset();
    }

    // Adds an album entry for `source` under the output `name`.
    void add(const QString& name, const QString& source, const QString& rotation = QStringLiteral("0"))
    {
        Main& m = Main::instance();
        albumModel.contents << name;
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << Vars::GetFullPath(FolderItem(source));
        albumModel.options << QString();
        vars.rotation << rotation;
    }

    QString jpeg(const QString& name, int w, int h, int quality = 90)
    {
        const QString path = tempPath(name);
        EXPECT_TRUE(picture::writeJpeg(pattern(w, h), path, quality));
        return path;
    }

    QString out;
};

} // namespace

TEST_F(ImagesTest, OutputImageSizes)
{
    struct Case {
        int mode;
        QSize source;
        QSize expected;
    };
    const Case cases[] = {
        // longer side
        {2, {4000, 3000}, {600, 450}},
        {2, {3000, 4000}, {450, 600}},
        {2, {1000, 1000}, {600, 600}},
        {2, {601, 300}, {600, 299}},
        {2, {500, 400}, {500, 400}},
        // height
        {0, {800, 400}, {800, 400}},
        {0, {1200, 900}, {800, 600}},
        // width
        {1, {800, 400}, {600, 300}},
        {1, {400, 900}, {400, 900}},
        // unknown side rule: nothing to make
        {5, {800, 600}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageTargetSize(c.source, 600, c.mode), c.expected)
            << "mode " << c.mode << " " << c.source.width() << "x" << c.source.height();

    EXPECT_EQ(fw::intAtStart(QStringLiteral("600px")), 600);
    EXPECT_EQ(fw::intAtStart(QStringLiteral("600.9")), 600);
    EXPECT_EQ(fw::intAtStart(QStringLiteral(" 75")), 75);
    EXPECT_EQ(fw::intAtStart(QStringLiteral("px600")), 0);
    EXPECT_EQ(fw::intAtStart(QString()), 0);
}

TEST_F(ImagesTest, ThumbnailSizes)
{
    struct Case {
        int mode;
        bool box;
        QSize source;
        QSize expected;
    };
    const Case cases[] = {
        {0, false, {800, 600}, {266, 200}},
        {0, false, {300, 150}, {300, 150}},
        {1, false, {800, 600}, {200, 150}},
        {1, false, {150, 400}, {150, 400}},
        {2, false, {600, 800}, {150, 200}},
        {0, true, {800, 600}, {200, 150}},
        {0, true, {250, 150}, {200, 120}},
        {1, true, {120, 90}, {120, 90}},
        {0, true, {150, 300}, {100, 200}},
        {3, false, {800, 600}, {200, 200}},
        {3, false, {20, 10}, {200, 200}},
        {2, false, {1000, 1000}, {200, 200}},
        {1, false, {300, 100}, {200, 66}},
        {0, false, {300, 100}, {300, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thumbnailSize(c.source, 200, c.mode, c.box), c.expected)
            << "mode " << c.mode << " box " << c.box << " " << c.source.width() << "x" << c.source.height();
    // A size of 0 or below would make an empty picture: the standard size stands in.
    EXPECT_EQ(thumbnailSize({800, 600}, 0, 2, false), QSize(200, 200));
    EXPECT_EQ(thumbnailSize({800, 600}, -50, 0, false), QSize(200, 200));
}

TEST_F(ImagesTest, ImgscaleWritesTheScaledJpegAtTheAlbumQuality)
{
    struct Case {
        int mode;
        QString size;
        int quality;
        QString expected; // identify's "<w>x<h> <quality>"
        int qualityAfter;
    };
    const Case cases[] = {
        {2, QStringLiteral("600"), 85, QStringLiteral("600x450 85"), 85},
        {2, QStringLiteral("600px"), 10, QStringLiteral("600x450 60"), 60},
        {1, QStringLiteral("300"), 25, QStringLiteral("300x225 25"), 25},
        {0, QStringLiteral("1000"), 60, QStringLiteral("800x600 60"), 60}, // never enlarged
    };
    add(QStringLiteral("a.jpg"), jpeg(QStringLiteral("a.jpg"), 800, 600));
    for (const Case& c : cases) {
        vars.ImgHtWdMax = c.mode;
        vars.ImgHeightField = c.size;
        vars.imageQuality = c.quality;
        Imgscale(pattern(800, 600), QStringLiteral("a.jpg"), 0);
        EXPECT_EQ(identify(out + QStringLiteral("/images/a.jpg")), c.expected) << c.size.toStdString();
        EXPECT_EQ(vars.imageQuality, c.qualityAfter);
        EXPECT_EQ(QString::number(vars.tempWi) + QLatin1Char('x') + QString::number(vars.tempHe),
                  c.expected.section(QLatin1Char(' '), 0, 0));
    }
    EXPECT_EQ(vars.stdwidth, 600); // the last longer-side run
    EXPECT_EQ(FolderItem(out + QStringLiteral("/images/a.jpg")).MacType(), QStringLiteral("JPEG"));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(ImagesTest, ImgscaleWithoutASizeReportsAndWritesNothing)
{
    add(QStringLiteral("a.jpg"), jpeg(QStringLiteral("a.jpg"), 80, 60));
    for (const char* size : {"big", "0"}) {
        vars.ImgHeightField = QLatin1String(size);
        Imgscale(pattern(80, 60), QStringLiteral("a.jpg"), 0);
        EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/a.jpg")));
    }
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList(2, QStringLiteral("Problems making image a.jpg Some or All of thumbnails were not made")));
}

TEST_F(ImagesTest, SavePicturesCopiesOrWritesJpeg)
{
    // A PNG source: a copy keeps its bytes, a JPEG write changes them.
    const QString png = tempPath(QStringLiteral("p.png"));
    ASSERT_TRUE(pattern(64, 48).save(png));
    const FolderItem source(png);
    // A ".jpg" output shows which way was taken: the source's PNG bytes, or
    // JPEG written from the picture.
    const FolderItem output(out + QStringLiteral("/images/p.jpg"));
    struct Case {
        bool fileCopy;
        QString rotation;
        bool force;
        int watermark;
        bool copied;
    };
    const Case cases[] = {
        {true, QStringLiteral("0"), false, 0, true},
        {true, QStringLiteral("0"), false, 2, true},  // thumbnail-only watermark
        {true, QStringLiteral("0"), true, 0, false},  // from Imgscale
        {true, QStringLiteral("1"), false, 0, false}, // turned
        {true, QStringLiteral("0"), false, 1, false}, // full-size watermark
        {true, QStringLiteral("0"), false, 3, false},
        {false, QStringLiteral("0"), false, 0, false},
    };
    for (const Case& c : cases) {
        vars.FileCopy = c.fileCopy;
        vars.WaterMarkPop = c.watermark;
        SavePictures(source, output, pattern(64, 48), c.rotation, c.force);
        const QByteArray written = bytesOf(output.path());
        EXPECT_EQ(written == bytesOf(png), c.copied) << c.rotation.toStdString() << c.force << c.watermark;
        EXPECT_EQ(picture::looksLikeJpeg(written), !c.copied);
        EXPECT_EQ(output.MacType() == QStringLiteral("JPEG"), !c.copied);
        QFile::remove(output.path());
    }
    // A picture written (not copied) under a ".png" name is PNG, as named.
    const FolderItem pngOutput(out + QStringLiteral("/images/q.png"));
    vars.FileCopy = false;
    vars.WaterMarkPop = 0;
    SavePictures(source, pngOutput, pattern(64, 48), QStringLiteral("1"), false);
    EXPECT_TRUE(bytesOf(pngOutput.path()).startsWith("\x89PNG"));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(ImagesTest, SavePicturesReplacesAStaleOutputAndAppliesFileSettings)
{
    const QString src = jpeg(QStringLiteral("s.jpg"), 64, 48);
    const FolderItem output(out + QStringLiteral("/images/s.jpg"));
    for (bool force : {false, true}) {
        QFile stale(output.path());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write("stale content from an earlier build");
        stale.close();
        WaterVars.nonvisual_modifiedbox = true;
        WaterVars.nonvisual_modified = QStringLiteral("2004-05-06 07:08:09");
        WaterVars.nonvisual_commentbox = force;
        WaterVars.nonvisual_comment = QStringLiteral("Taken on the coast");
        SavePictures(FolderItem(src), output, pattern(64, 48), QStringLiteral("0"), force);
        const QByteArray written = bytesOf(output.path());
        EXPECT_TRUE(picture::looksLikeJpeg(written));
        EXPECT_EQ(written == bytesOf(src), !force);
        EXPECT_EQ(output.ModificationDate(), QDateTime(QDate(2004, 5, 6), QTime(7, 8, 9)));
        EXPECT_EQ(output.Comment(), force ? QStringLiteral("Taken on the coast") : QString());
        output.setComment(QString());
    }
}

TEST_F(ImagesTest, SavePicturesCopiesAMovieWhateverItIsAskedAndRefusesNoOutput)
{
    const QString movie = tempPath(QStringLiteral("clip.avi"));
    QFile f(movie);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not really a movie, but named like one");
    f.close();
    vars.imageQuality = 10;
    const FolderItem output(out + QStringLiteral("/images/clip.avi"));
    SavePictures(FolderItem(movie), output, pattern(10, 10), QStringLiteral("1"), true);
    EXPECT_EQ(bytesOf(output.path()), bytesOf(movie));
    EXPECT_EQ(vars.imageQuality, 10);
    EXPECT_TRUE(output.MacType().isEmpty());

    // A name the file layer refuses: nothing is written anywhere, and it is reported.
    SavePictures(FolderItem(movie), FolderItem(out).Child(QStringLiteral("../escape.jpg")), pattern(10, 10),
                 QStringLiteral("0"), true);
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("escape.jpg"))));
    EXPECT_EQ(fw::Dialogs::get().messages(),
              (QStringList{QStringLiteral("p = empty"), QStringLiteral("Error in Save Picture")}));
}

TEST_F(ImagesTest, ChangeFileSuffixNames)
{
    EXPECT_EQ(ChangeFileSuffix(0), QString()); // no entries
    const QStringList names{"a.JPG", "a.jpeg", "photo.tif", "a.b.tif", "sunset", "x.jpe", "a.b.jpg"};
    for (const QString& n : names)
        add(n, tempPath(n));
    const QStringList copyOff{"a.JPG", "a.jpeg", "photo.jpg", "a.jpg", "sunset.jpg", "x.jpe", "a.jpg"};
    vars.FileCopy = false;
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(ChangeFileSuffix(i), copyOff[i]) << names[i].toStdString();
    vars.FileCopy = true;
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(ChangeFileSuffix(i), names[i]);
    EXPECT_EQ(ChangeFileSuffix(99), QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in ChangeFileSuffix")});
}

TEST_F(ImagesTest, MovieDetectionByNameAndType)
{
    EXPECT_EQ(CheckAVI(QStringLiteral("a.b.c.avi")), QStringLiteral("avi"));
    EXPECT_EQ(CheckAVI(QStringLiteral("mp4")), QStringLiteral("mp4"));
    EXPECT_EQ(CheckAVI(QStringLiteral("name.")), QString());
    EXPECT_EQ(CheckAVI(QString()), QString());
    EXPECT_EQ(CheckAVI(QStringLiteral("Clip.AvI")), QStringLiteral("AvI"));

    const QDir dir(tempPath());
    dir.mkdir(QStringLiteral("trip.avi"));
    dir.mkdir(QStringLiteral("trip"));
    const struct {
        const char* name;
        bool movie;
    } cases[] = {
        {"clip.AVI", true}, {"clip.avi", true},     {"clip.Avi", true},    {"movie.mp4", true},
        {"movie.MP4", true}, {"holiday.mov", true}, {"holiday.m4v", false}, {"a.b.c.avi", true},
        {"mp4", true},       {"trip.avi", true},    {"trip", false},        {"photo.jpg", false},
        {"old.mpg", true},   {"x.qt", true},        {"notes.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsaMovie(FolderItem(dir.filePath(QLatin1String(c.name)))), c.movie) << c.name;
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_FALSE(IsaMovie(FolderItem()));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in IsAMovie")});
}

// A short movie made by ffmpeg's own test source, and ffmpeg's own picture of
// its first frame (turned as a player shows it).
class MovieStillTest : public ImagesTest {
protected:
    bool makeMovie(const QString& path, const QStringList& extra = {})
    {
        QStringList args{"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                         "-pix_fmt", "yuv420p"};
        return run(QStringLiteral("ffmpeg"), args + extra + QStringList{path});
    }
    QImage ffmpegFirstFrame(const QString& movie)
    {
        const QString png = movie + QStringLiteral(".first.png");
        if (!run(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-i", movie, "-frames:v", "1", png}))
            return {};
        return QImage(png);
    }
};

// FFmpeg (and the many libraries it brings) stays out of the process until a
// movie is read: asking at start-up whether movies are possible does not load it.
TEST_F(MovieStillTest, TheMovieLibrariesLoadWithTheFirstMovie)
{
    const auto mapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libavcodec.so");
    };
    if (mapped())
        GTEST_SKIP() << "a movie was read earlier in this process";
    EXPECT_TRUE(movie::available());
    EXPECT_FALSE(mapped());
    const QString mp4 = tempPath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(makeMovie(mp4));
    EXPECT_EQ(movie::displaySize(mp4), QSize(320, 240));
    EXPECT_TRUE(mapped());
}

TEST_F(MovieStillTest, FirstFrameEqualsFfmpegsOwn)
{
    const QString mp4 = tempPath(QStringLiteral("clip.mp4"));
    const QString turned = tempPath(QStringLiteral("turned.mov"));
    const QString avi = tempPath(QStringLiteral("clip.avi"));
    ASSERT_TRUE(makeMovie(mp4));
    // A movie that asks to be shown turned a quarter.
    ASSERT_TRUE(run(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-i", mp4, "-c", "copy",
                                               "-metadata:s:v:0", "rotate=90", turned}));
    ASSERT_TRUE(makeMovie(avi, {"-c:v", "mpeg4"}));
    for (const QString& path : {mp4, turned, avi}) {
        const QImage still = CreateIndMovie1stFrame(FolderItem(path), QStringLiteral("x"), FolderItem(out));
        const QImage reference = ffmpegFirstFrame(path);
        ASSERT_FALSE(reference.isNull()) << path.toStdString();
        EXPECT_EQ(still.size(), reference.size()) << path.toStdString();
        EXPECT_LT(meanDifference(still, reference), 3.0) << path.toStdString();
        EXPECT_EQ(movie::displaySize(path), reference.size());
    }
    EXPECT_EQ(movie::displaySize(turned), QSize(240, 320));
    // The output name and folder make no difference.
    EXPECT_EQ(CreateIndMovie1stFrame(FolderItem(mp4), QStringLiteral("other"), FolderItem()),
              CreateIndMovie1stFrame(FolderItem(mp4), QStringLiteral("x"), FolderItem(out)));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(MovieStillTest, NoStillInJpegOnlyModeOrFromAFakeOrAPlaylist)
{
    const QString mp4 = tempPath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(makeMovie(mp4));
    appState.quick = 0;
    EXPECT_TRUE(CreateIndMovie1stFrame(FolderItem(mp4), QString(), FolderItem()).isNull());
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    appState.quick = 1;

    // A playlist dressed as a movie would make the library read another file.
    const QString playlist = tempPath(QStringLiteral("party.mov"));
    QFile f(playlist);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + QFile::encodeName(mp4)
             + "\n#EXT-X-ENDLIST\n"));
    f.close();
    const QString concat = tempPath(QStringLiteral("list.avi"));
    QFile g(concat);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("ffconcat version 1.0\nfile '" + QFile::encodeName(mp4) + "'\n");
    g.close();
    for (const QString& path : {playlist, concat}) {
        EXPECT_TRUE(movie::firstFrame(path).isNull()) << path.toStdString();
        EXPECT_FALSE(movie::displaySize(path).isValid());
        EXPECT_TRUE(CreateIndMovie1stFrame(FolderItem(path), QString(), FolderItem()).isNull());
    }
    EXPECT_EQ(fw::Dialogs::get().messages().count(QStringLiteral("Error on the createIndMovie1stFrame")), 2);
}

TEST_F(ImagesTest, ThumbnailStepWritesShowsAndRemembersTheLargest)
{
    add(QStringLiteral("a.jpg"), jpeg(QStringLiteral("a.jpg"), 80, 60));
    add(QStringLiteral("b.jpg"), jpeg(QStringLiteral("b.jpg"), 80, 60));
    vars.TmbHtWdMax = 0;
    vars.ThumbField = QStringLiteral("200");
    Main& m = Main::instance();
    CreateThumbnail(pattern(800, 600), FolderItem(out + QStringLiteral("/thumbnails/a.jpg")), 0);
    CreateThumbnail(pattern(300, 900), FolderItem(out + QStringLiteral("/thumbnails/b.jpg")), 1);
    EXPECT_EQ(identify(out + QStringLiteral("/thumbnails/a.jpg")), QStringLiteral("266x200 75"));
    EXPECT_EQ(identify(out + QStringLiteral("/thumbnails/b.jpg")), QStringLiteral("66x200 75"));
    EXPECT_EQ(albumModel.FMaxWidth, 266);
    EXPECT_EQ(albumModel.FMaxHeight, 200);
    EXPECT_EQ(FolderItem(out + QStringLiteral("/thumbnails/b.jpg")).MacCreator(), QStringLiteral("ogle"));
    ASSERT_EQ(WizSocketUtils.FTPmyList.size(), 2);
    EXPECT_EQ(WizSocketUtils.FTPmyList[1].Name(), QStringLiteral("b.jpg"));

    // A thumbnail that cannot be written says so once, through the build's
    // limit, and counts its entry.
    CreateThumbnail(pattern(80, 60), FolderItem(out + QStringLiteral("/missing/a.jpg")), 0);
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Unable to create the JPEG thumbnail")});
    EXPECT_EQ(builder::failedEntryCount(), 1);
    EXPECT_EQ(WizSocketUtils.FTPmyList.size(), 2);
}

TEST_F(ImagesTest, PipelineGivesTheSamePicturesAsDoingTheWorkInFull)
{
    const QString path = jpeg(QStringLiteral("big.jpg"), 4000, 3000, 92);
    imagework::Job job;
    job.path = path;
    job.jpegReader = true;
    job.turn = 90;
    job.full = imagework::FullImage::Scaled;
    job.imageSize = 600;
    job.imageMode = 2;
    job.quality = 75;
    const imagework::Result r = imagework::run(job);
    ASSERT_TRUE(r.read);
    EXPECT_EQ(r.asRead, QSize(4000, 3000));
    EXPECT_EQ(r.turned.logical, QSize(3000, 4000));
    EXPECT_LT(r.turned.pixels.width(), 3000); // decoded smaller than the file
    EXPECT_EQ(r.image.size(), QSize(450, 600));
    EXPECT_EQ(r.thumb.size(), QSize(150, 200));
    // The same as a full decode turned and scaled.
    const QImage full = picture::rotate(picture::readJpeg(path), 90);
    EXPECT_LT(meanDifference(r.image, imagework::resample(full, {450, 600})), 4.0);
    EXPECT_EQ(picture::readJpegData(r.imageJpeg).size(), QSize(450, 600));

    // Read ahead on a worker, taken back in order; a changed job is done again.
    imagework::Pipeline pipeline;
    pipeline.prefetch(3, job);
    const imagework::Result ahead = pipeline.take(3, job, {});
    EXPECT_EQ(ahead.imageJpeg, r.imageJpeg);
    pipeline.prefetch(4, job);
    imagework::Job other = job;
    other.turn = 0;
    EXPECT_EQ(pipeline.take(4, other, {}).image.size(), QSize(600, 450));
    // Without a picture in the file there is nothing to make.
    other.path = tempPath(QStringLiteral("missing.jpg"));
    EXPECT_FALSE(pipeline.take(5, other, {}).read);
}

TEST_F(ImagesTest, PipelineWaitServesTheCallerAndEndsWithTheResult)
{
    const QString path = jpeg(QStringLiteral("big.jpg"), 4000, 3000, 92);
    imagework::Job job;
    job.path = path;
    job.jpegReader = true;
    job.full = imagework::FullImage::AsIs; // a whole decode and encode: never ready at once
    {
        imagework::Pipeline pipeline;
        int served = 0;
        const imagework::Result r = pipeline.take(0, job, [&served] { ++served; });
        EXPECT_GT(served, 0);
        EXPECT_EQ(picture::readJpegData(r.imageJpeg).size(), QSize(4000, 3000));
        pipeline.prefetch(1, job);
    } // ending the pipeline stops the job still running

    // A decode told to stop gives nothing; the header was still read once.
    std::atomic<bool> stop{true};
    picture::Decode how;
    how.stop = &stop;
    EXPECT_TRUE(picture::readJpeg(path, how).isNull());
    EXPECT_EQ(how.fileSize, QSize(4000, 3000));
    EXPECT_TRUE(imagework::run(job, &stop).thumbJpeg.isEmpty());
    EXPECT_FALSE(imagework::run(job, &stop).read);
}
