// Album build benchmark.
//
//   build_album [--count N] [--width W --height H] [--dir FOLDER] [--no-vips]
//               [--full-size] [--profile] [--jobs-only] [--mark] [--thumbs-only]
//
// Makes N photo-like JPEG files with EXIF data (default 200 of 4000 x 3000,
// 12 megapixels) in FOLDER/photos once, builds an album of them headless under
// the offscreen platform with the default settings (images 600 on the longer
// side, thumbnails 200 high), and prints images per second and the peak
// resident memory of the build. For comparison it then runs vipsthumbnail on
// the same photos at the same two sizes and qualities and prints its figures.
// The photos are made by a child process so the build's peak memory is its own.
// --full-size builds with full-size images turned a quarter and not resized
// (the heaviest case for memory); --profile prints the CPU time of each stage
// of one image's pixel work instead of building; --jobs-only runs the whole
// pixel work of the first ten photos on this thread and nothing else (for
// instruction counts beside `djpeg -scale`, which a busy machine does not
// disturb); --mark builds with a text watermark and a frame on images and
// thumbnails; --thumbs-only makes only the thumbnails (the Create Thumbnails
// run) and sets vipsthumbnail making only the thumbnails beside it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <ctime>

#include "builder/imagepipeline.h"
#include "builder/thumbsonlyrun.h"
#include "compare.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "photos.h"
#include "platform/picture.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace {

struct Options {
    int count = 200;
    int width = 4000;
    int height = 3000;
    QString dir = QDir::tempPath() + QStringLiteral("/pellivo-bench");
    bool vips = true;
    bool generateOnly = false;
    bool profile = false;
    bool jobsOnly = false;
    bool fullSize = false; // full-size images turned, not resized: whole pictures in work
    bool mark = false;     // a text watermark and a frame on images and thumbnails
    bool thumbsOnly = false; // the thumbnails-only run instead of a build
    bench::PhotoSet photos() const { return {dir, count, width, height}; }
};

QString photoPath(const Options& o, int i)
{
    return bench::photoPath(o.photos(), i);
}

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = args.value(i + 1);
        if (a == QLatin1String("--count")) { o.count = next.toInt(); ++i; }
        else if (a == QLatin1String("--width")) { o.width = next.toInt(); ++i; }
        else if (a == QLatin1String("--height")) { o.height = next.toInt(); ++i; }
        else if (a == QLatin1String("--dir")) { o.dir = next; ++i; }
        else if (a == QLatin1String("--no-vips")) { o.vips = false; }
        else if (a == QLatin1String("--generate")) { o.generateOnly = true; }
        else if (a == QLatin1String("--profile")) { o.profile = true; }
        else if (a == QLatin1String("--jobs-only")) { o.jobsOnly = true; }
        else if (a == QLatin1String("--full-size")) { o.fullSize = true; }
        else if (a == QLatin1String("--mark")) { o.mark = true; }
        else if (a == QLatin1String("--thumbs-only")) { o.thumbsOnly = true; }
    }
    o.count = std::max(o.count, 1);
    return o;
}

// ---- measuring ----

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// CPU time of each stage of one entry's pixel work, on this thread alone.
void profile(const Options& o)
{
    const int n = std::min(o.count, 10);
    double read = 0, scale = 0, encode = 0, whole = 0;
    for (int i = 0; i < n; ++i) {
        const QString path = photoPath(o, i);
        double t0 = threadCpuMs();
        QSize asRead;
        const QImage img = imagework::readPicture(path, true, QSize(600, 450), &asRead);
        double t1 = threadCpuMs();
        const QImage scaled = imagework::resample(img, QSize(600, 450));
        const QImage thumb = imagework::resample(scaled, QSize(266, 200));
        double t2 = threadCpuMs();
        picture::encodeJpeg(scaled, 60);
        picture::encodeJpeg(thumb, 75);
        double t3 = threadCpuMs();
        imagework::Job job;
        job.path = path;
        job.jpegReader = true;
        job.full = imagework::FullImage::Scaled;
        job.imageSize = 600;
        imagework::run(job);
        double t4 = threadCpuMs();
        read += t1 - t0; scale += t2 - t1; encode += t3 - t2; whole += t4 - t3;
    }
    std::printf("per image, CPU ms: decode %.1f (to %s), resample %.1f, encode %.1f; whole job %.1f\n", read / n,
                qPrintable(QStringLiteral("%1x%2").arg(imagework::readPicture(photoPath(o, 0), true, QSize(600, 450), nullptr).width()).arg(imagework::readPicture(photoPath(o, 0), true, QSize(600, 450), nullptr).height())),
                scale / n, encode / n, whole / n);
}

double peakMegabytes(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The process's CPU time (all threads, user and system) and minor page
// faults (pages the system had to hand over).
struct ProcessWork {
    double userS = 0, systemS = 0;
    long faults = 0;
    static ProcessWork now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return {usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6,
                usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6, usage.ru_minflt};
    }
};

double buildAlbum(const Options& o)
{
    bench::setUpAlbum(o.photos(), o.fullSize);
    if (o.mark) {
        vars.WaterMarkPop = 3;
        WaterVars.W1Text = QStringLiteral("<!--PellivoFileName--> \u00a9 Pellivo");
        WaterVars.W1Size = 48;
        WaterVars.W1Position = 8;
        WaterVars.W1Bevel = true;
        WaterVars.ShowFrame = true;
    }

    QElapsedTimer t;
    t.start();
    bench::runBuild();
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    bench::checkAlbum(o.photos());
    return seconds;
}

QStringList photoPaths(const Options& o, int n)
{
    QStringList paths;
    for (int i = 0; i < std::min(n, o.count); ++i)
        paths << photoPath(o, i);
    return paths;
}

QStringList filesIn(const QString& dir, const QStringList& sources, const QString& suffix)
{
    QStringList out;
    for (const QString& s : sources)
        out << dir + QLatin1Char('/') + QFileInfo(s).completeBaseName() + suffix;
    return out;
}

// The job of the benchmark album's entries, as the build makes it.
imagework::Job benchJob(const QString& path)
{
    imagework::Job job;
    job.path = path;
    job.jpegReader = true;
    job.full = imagework::FullImage::Scaled;
    job.imageSize = 600;
    job.imageMode = 2;
    job.quality = 60;
    job.thumbSize = 200;
    return job;
}

// vipsthumbnail, djpeg's decode floor and picture quality beside the build's.
void compareWithOthers(const Options& o, double seconds)
{
    const QString dir = o.dir;
    const QStringList all = photoPaths(o, o.count);
    const QString list = bench::writeList(all, dir + QStringLiteral("/photos.txt"));
    const int cores = QThread::idealThreadCount();
    const auto q = [](const QString& s) { return bench::shellQuote(s); };

    // The DCT scale the build decodes the photos at.
    const QImage decoded = picture::readJpeg(all[0], imagework::decodeAtLeast(benchJob(all[0]), {o.width, o.height}));
    const int eighths = std::clamp(int(std::lround(8.0 * decoded.width() / o.width)), 1, 8);
    const QString scale = QStringLiteral("%1/8").arg(eighths);

    // vipsthumbnail: one process per size, then one per photo and size on every core.
    const auto vipsOut = [&](const QString& sub) {
        QDir(dir + sub).removeRecursively();
        QDir().mkpath(dir + sub);
        return dir + sub;
    };
    const QString vi = vipsOut(QStringLiteral("/vips-images")), vt = vipsOut(QStringLiteral("/vips-thumbs"));
    const double once = bench::runShell(QStringLiteral("xargs vipsthumbnail --size 600x600 -o %1 < %2 && xargs vipsthumbnail --size x200 -o %3 < %2")
                                            .arg(q(vi + QStringLiteral("/%s.jpg[Q=60]")), q(list), q(vt + QStringLiteral("/%s.jpg[Q=75]"))));
    const double parallel = bench::runShell(
        QStringLiteral("export VIPS_CONCURRENCY=1; xargs -P %1 -n 1 vipsthumbnail --size 600x600 -o %2 < %3 && xargs -P %1 -n 1 vipsthumbnail --size x200 -o %4 < %3")
            .arg(cores)
            .arg(q(vi + QStringLiteral("/%s.jpg[Q=60]")), q(list), q(vt + QStringLiteral("/%s.jpg[Q=75]"))));
    // djpeg at the build's scale: one at a time, then all cores at once.
    double djpegCpu = 0;
    const double floorOne = bench::runShell(
        QStringLiteral("xargs -n 1 djpeg -scale %1 -outfile /dev/null < %2").arg(scale, q(list)), &djpegCpu);
    const double floorAll = bench::runShell(
        QStringLiteral("xargs -P %1 -n 1 djpeg -scale %2 -outfile /dev/null < %3").arg(cores).arg(scale, q(list)));

    // One core: the CPU time of one entry's whole pixel work against djpeg's.
    const QStringList sample = photoPaths(o, 10);
    timespec t0{}, t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    for (const QString& path : sample)
        imagework::run(benchJob(path));
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    const double jobMs = ((t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6) / double(sample.size());
    double sampleCpu = 0;
    bench::runShell(QStringLiteral("for f in %1; do djpeg -scale %2 -outfile /dev/null \"$f\"; done")
                        .arg([&] { QStringList l; for (const QString& s : sample) l << q(s); return l.join(QLatin1Char(' ')); }(), scale),
                    &sampleCpu);
    const double djpegMs = sampleCpu * 1e3 / double(sample.size());

    std::printf("decode scale:   %s (%dx%d)\n", qPrintable(scale), decoded.width(), decoded.height());
    std::printf("vipsthumbnail once per size:   %.2f s, %.1f images/s\n", once, o.count / once);
    std::printf("vipsthumbnail xargs -P %d:      %.2f s, %.1f images/s\n", cores, parallel, o.count / parallel);
    std::printf("djpeg -scale %s one at a time: %.2f s (%.1f ms CPU each)\n", qPrintable(scale), floorOne,
                djpegCpu * 1e3 / o.count);
    std::printf("djpeg -scale %s all cores:     %.2f s\n", qPrintable(scale), floorAll);
    std::printf("ratios: pellivo / vips once %.2f, / vips parallel %.2f, / djpeg all cores %.2f\n", seconds / once,
                seconds / parallel, seconds / floorAll);
    std::printf("one core, CPU per photo: pellivo job %.1f ms, djpeg -scale %s %.1f ms, ratio %.2f\n", jobMs,
                qPrintable(scale), djpegMs, jobMs / djpegMs);

    // Picture quality on the first photos.
    const QString work = dir + QStringLiteral("/psnr");
    const QStringList few = photoPaths(o, 10);
    const QString album = dir + QStringLiteral("/album");
    std::printf("PSNR-Y against ImageMagick Lanczos (%lld photos): pellivo %.3f dB images, %.3f dB thumbnails; "
                "vipsthumbnail %.3f dB images, %.3f dB thumbnails\n",
                qlonglong(few.size()), bench::meanPsnr(few, filesIn(album + QStringLiteral("/images"), few, QStringLiteral(".jpg")), work),
                bench::meanPsnr(few, filesIn(album + QStringLiteral("/thumbnails"), few, QStringLiteral(".jpg")), work),
                bench::meanPsnr(few, filesIn(vi, few, QStringLiteral(".jpg")), work),
                bench::meanPsnr(few, filesIn(vt, few, QStringLiteral(".jpg")), work));
}

// The thumbnails-only run beside vipsthumbnail making the same thumbnails.
int thumbnailsOnly(const Options& o)
{
    bench::setUpAlbum(o.photos(), false);
    QElapsedTimer t;
    t.start();
    const builder::BuildEnd end = builder::CreateThumbnailsOnly();
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    const QString thumbs = o.dir + QStringLiteral("/album/thumbnails");
    const int made = int(QDir(thumbs).entryList(QDir::Files).size());
    if (end != builder::BuildEnd::Completed || made != o.count)
        std::fprintf(stderr, "bench: the run ended %d with %d thumbnails of %d\n", int(end), made, o.count);
    for (const QString& msg : fw::Dialogs::get().messages())
        std::fprintf(stderr, "bench: message: %s\n", qPrintable(msg));
    std::printf("photos: %d of %d x %d (%.1f MP)\n", o.count, o.width, o.height, o.width * o.height / 1e6);
    std::printf("pellivo thumbnails only:       %.2f s, %.1f images/s\n", seconds, o.count / seconds);
    if (!o.vips)
        return 0;
    const QString list = bench::writeList(photoPaths(o, o.count), o.dir + QStringLiteral("/photos.txt"));
    const QString vt = o.dir + QStringLiteral("/vips-thumbs");
    QDir(vt).removeRecursively();
    QDir().mkpath(vt);
    const int cores = QThread::idealThreadCount();
    const auto q = [](const QString& s) { return bench::shellQuote(s); };
    const QString target = q(vt + QStringLiteral("/%s.jpg[Q=75]"));
    const double once = bench::runShell(QStringLiteral("xargs vipsthumbnail --size x200 -o %1 < %2").arg(target, q(list)));
    const double parallel = bench::runShell(
        QStringLiteral("export VIPS_CONCURRENCY=1; xargs -P %1 -n 1 vipsthumbnail --size x200 -o %2 < %3")
            .arg(cores)
            .arg(target, q(list)));
    std::printf("vipsthumbnail one process:     %.2f s, %.1f images/s\n", once, o.count / once);
    std::printf("vipsthumbnail xargs -P %d:      %.2f s, %.1f images/s\n", cores, parallel, o.count / parallel);
    std::printf("ratios: pellivo / vips one process %.2f, / vips parallel %.2f\n", seconds / once, seconds / parallel);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const Options o = parse(args);
    if (o.generateOnly)
        return bench::generate(o.photos());

    if (!bench::photosReady(o.photos())) {
        std::printf("making %d photos of %d x %d in %s ...\n", o.count, o.width, o.height, qPrintable(o.dir));
        std::fflush(stdout);
        const int rc = QProcess::execute(QString::fromLocal8Bit(argv[0]),
                                         {QStringLiteral("--generate"), QStringLiteral("--count"),
                                          QString::number(o.count), QStringLiteral("--width"),
                                          QString::number(o.width), QStringLiteral("--height"),
                                          QString::number(o.height), QStringLiteral("--dir"), o.dir});
        if (rc != 0) {
            std::fprintf(stderr, "build_album: the photos could not be made\n");
            return 1;
        }
    }

    QApplication app(argc, argv);
    if (o.jobsOnly) {
        for (int i = 0; i < std::min(o.count, 10); ++i)
            imagework::run(benchJob(photoPath(o, i)));
        return 0;
    }
    if (o.thumbsOnly)
        return thumbnailsOnly(o);
    if (o.profile) {
        profile(o);
        return 0;
    }
    const double before = peakMegabytes(RUSAGE_SELF);
    const double cpuBefore = threadCpuMs();
    const ProcessWork workBefore = ProcessWork::now();
    const double seconds = buildAlbum(o);
    const double interfaceMs = threadCpuMs() - cpuBefore;
    const ProcessWork workAfter = ProcessWork::now();
    const double peak = peakMegabytes(RUSAGE_SELF);
    std::printf("photos: %d of %d x %d (%.1f MP)\n", o.count, o.width, o.height, o.width * o.height / 1e6);
    std::printf("pellivo build:  %.2f s, %.1f images/s, peak memory %.0f MB (%.0f MB before the build)\n", seconds,
                o.count / seconds, peak, before);
    std::printf("interface thread: %.1f ms CPU per photo (writing files and pages, waiting)\n", interfaceMs / o.count);
    std::printf("whole build, per photo: %.1f ms user CPU, %.1f ms system CPU, %.0f page faults\n",
                (workAfter.userS - workBefore.userS) * 1e3 / o.count,
                (workAfter.systemS - workBefore.systemS) * 1e3 / o.count,
                double(workAfter.faults - workBefore.faults) / o.count);

    if (o.vips)
        compareWithOthers(o, seconds);
    return 0;
}
