// Album build benchmark.
//
//   build_album [--small | --mark] [--count N] [--width W --height H]
//               [--dir FOLDER] [--no-vips | --build-only | --vips-batched-only]
//               [--full-size] [--profile] [--jobs-only] [--thumbs-only] [--outside]
//
// Makes N photo-like JPEG files with EXIF data in FOLDER/photos once, builds
// an album of them headless under the offscreen platform with the default
// settings (images 600 on the longer side, thumbnails 200 high), and prints
// images per second and the peak resident memory of the build. The photos are
// made by a child process so the build's peak memory is its own.
//
// Modes:
//   (none)    200 camera photos of 4000 x 3000 (12 megapixels);
//   --small   1000 photos of 800 x 600: the per-photo cost of the interface
//             thread (files, pages, progress) rather than the pixel work;
//   --mark    camera photos with a text watermark and a frame on images and
//             thumbnails, which need the whole decoded picture.
// Beside the build each mode prints its decode floor: djpeg decoding the same
// photos at the scale the build decodes them at (the full decode where the
// build needs every pixel), one process per photo on every core. Outside
// --mark it also runs vipsthumbnail at the same two sizes and qualities, the
// fast way (the photos split into one list per core, one process each) and
// one process per photo, and compares picture quality (--no-vips leaves
// vipsthumbnail out, --vips-batched-only its slow process-per-photo form,
// --build-only every comparison).
//
// --full-size builds with full-size images turned a quarter and not resized
// (the heaviest case for memory); --profile prints the CPU time of each stage
// of one image's pixel work, decoded at the build's scale, instead of building; --jobs-only runs the whole
// pixel work of the first ten photos on this thread and nothing else (for
// instruction counts beside `djpeg -scale`, which a busy machine does not
// disturb); --thumbs-only makes only the thumbnails (the Create Thumbnails
// run) and sets vipsthumbnail making only the thumbnails beside it;
// --outside times picture work outside a build (an import preview and an
// entry's pixel work on the interface thread) before and after one build in
// the same process.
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

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "builder/imagepipeline.h"
#include "builder/thumbsonlyrun.h"
#include "compare.h"
#include "import/importform.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "outside.h"
#include "photos.h"
#include "platform/filewriter.h"
#include "platform/picture.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace {

struct Options {
    int count = 200;
    int width = 4000;
    int height = 3000;
    QString dir;
    bool vips = true;      // vipsthumbnail and picture quality beside the build
    bool vipsPerPhoto = true; // vipsthumbnail a process per photo as well (slow)
    bool floor = true;     // the decode floor beside the build
    bool generateOnly = false;
    bool profile = false;
    bool jobsOnly = false;
    bool fullSize = false; // full-size images turned, not resized: whole pictures in work
    bool small = false;    // many small photos: the interface thread's cost per photo
    bool mark = false;     // a text watermark and a frame on images and thumbnails
    bool thumbsOnly = false; // the thumbnails-only run instead of a build
    bool outside = false;    // picture work outside a build, before and after one
    bench::PhotoSet photos() const { return {dir, count, width, height}; }
};

QString photoPath(const Options& o, int i)
{
    return bench::photoPath(o.photos(), i);
}

Options parse(const QStringList& args)
{
    Options o;
    // The mode first: its photo set is the default the other options change.
    if (args.contains(QLatin1String("--small"))) {
        o.small = true;
        o.count = 1000;
        o.width = 800;
        o.height = 600;
    }
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = args.value(i + 1);
        if (a == QLatin1String("--count")) { o.count = next.toInt(); ++i; }
        else if (a == QLatin1String("--width")) { o.width = next.toInt(); ++i; }
        else if (a == QLatin1String("--height")) { o.height = next.toInt(); ++i; }
        else if (a == QLatin1String("--dir")) { o.dir = next; ++i; }
        else if (a == QLatin1String("--no-vips")) { o.vips = false; }
        else if (a == QLatin1String("--build-only")) { o.vips = o.floor = false; }
        else if (a == QLatin1String("--generate")) { o.generateOnly = true; }
        else if (a == QLatin1String("--profile")) { o.profile = true; }
        else if (a == QLatin1String("--jobs-only")) { o.jobsOnly = true; }
        else if (a == QLatin1String("--vips-batched-only")) { o.vipsPerPhoto = false; }
        else if (a == QLatin1String("--full-size")) { o.fullSize = true; }
        else if (a == QLatin1String("--mark")) { o.mark = true; }
        else if (a == QLatin1String("--thumbs-only")) { o.thumbsOnly = true; }
        else if (a == QLatin1String("--outside")) { o.outside = true; }
    }
    o.count = std::max(o.count, 1);
    // Photos of another size get a folder of their own, so the camera photos
    // (which build_probe uses too) are not made again.
    if (o.dir.isEmpty()) {
        o.dir = QDir::tempPath() + QStringLiteral("/pellivo-bench");
        if (o.width != 4000 || o.height != 3000)
            o.dir += QStringLiteral("-%1x%2").arg(o.width).arg(o.height);
    }
    return o;
}

// The job of the benchmark album's entries, as the build makes it.
imagework::Job benchJob(const QString& path, bool mark = false)
{
    imagework::Job job;
    job.path = path;
    job.jpegReader = true;
    job.full = imagework::FullImage::Scaled;
    job.imageSize = 600;
    job.imageMode = 2;
    job.quality = 60;
    job.thumbSize = 200;
    // A watermark is drawn on the whole decoded picture.
    job.pixelsOnly = mark;
    return job;
}

// ---- measuring ----

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// CPU time of each stage of one entry's pixel work, on this thread alone,
// decoded at the scale the build decodes the photo at.
void profile(const Options& o)
{
    const int n = std::min(o.count, 10);
    double read = 0, scale = 0, encode = 0, whole = 0;
    QSize decoded;
    for (int i = 0; i < n; ++i) {
        const QString path = photoPath(o, i);
        const imagework::Job job = benchJob(path);
        double t0 = threadCpuMs();
        const QImage img = imagework::readPicture(path, true, imagework::decodeAtLeast(job, {o.width, o.height}), nullptr);
        double t1 = threadCpuMs();
        const QSize imageSize = img.size().scaled(job.imageSize, job.imageSize, Qt::KeepAspectRatio);
        const QImage scaled = imagework::resample(img, imageSize);
        const QImage thumb = imagework::resample(
            scaled, QSize(std::max(1, int(std::lround(double(imageSize.width()) * job.thumbSize / imageSize.height()))),
                          job.thumbSize));
        double t2 = threadCpuMs();
        picture::encodeJpeg(scaled, job.quality);
        picture::encodeJpeg(thumb, 75);
        double t3 = threadCpuMs();
        imagework::run(job);
        double t4 = threadCpuMs();
        read += t1 - t0; scale += t2 - t1; encode += t3 - t2; whole += t4 - t3;
        decoded = img.size();
    }
    std::printf("per image, CPU ms: decode %.1f (to %dx%d), resample %.1f, encode %.1f; whole job %.1f\n", read / n,
                decoded.width(), decoded.height(), scale / n, encode / n, whole / n);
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
    if (o.mark)
        bench::markImagesAndThumbnails();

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

// vipsthumbnail making `sizes` (pairs of --size and output pattern) for the
// photos listed in `list`: the fast way, the photos split into one list per
// core with one process each, and one process per photo and size.
struct VipsTimes {
    double batched = -1, perPhoto = -1;
};

VipsTimes timeVips(const QString& list, int count, const QList<QPair<QString, QString>>& sizes, bool perPhoto)
{
    const int cores = QThread::idealThreadCount();
    const int perProcess = (count + cores - 1) / cores;
    const auto q = [](const QString& s) { return bench::shellQuote(s); };
    const auto commands = [&](const QString& split) {
        QStringList parts;
        for (const auto& [size, out] : sizes)
            parts << QStringLiteral("xargs -P %1 %2 vipsthumbnail --size %3 -o %4 < %5")
                         .arg(cores)
                         .arg(split, size, q(out), q(list));
        // One thread per process: the processes share the cores out.
        return QStringLiteral("export VIPS_CONCURRENCY=1; ") + parts.join(QStringLiteral(" && "));
    };
    VipsTimes t;
    t.batched = bench::runShell(commands(QStringLiteral("-n %1").arg(perProcess)));
    if (perPhoto)
        t.perPhoto = bench::runShell(commands(QStringLiteral("-n 1")));
    return t;
}

void printVips(const VipsTimes& t, int count, double seconds)
{
    const int cores = QThread::idealThreadCount();
    std::printf("vipsthumbnail, %d processes of %d photos: %.2f s, %.1f images/s\n", cores,
                (count + cores - 1) / cores, t.batched, count / t.batched);
    if (t.perPhoto < 0) {
        std::printf("ratio: pellivo / vips %.2f\n", seconds / t.batched);
        return;
    }
    std::printf("vipsthumbnail, a process per photo:   %.2f s, %.1f images/s\n", t.perPhoto, count / t.perPhoto);
    std::printf("ratios: pellivo / vips %.2f (a process per photo: %.2f)\n", seconds / t.batched,
                seconds / t.perPhoto);
}

// djpeg decoding the photos as the build decodes them, one process per photo
// on every core: djpeg takes one file a process, so one process at a time
// would mostly time the small photos' process starts.
void printDecodeFloor(const Options& o, double seconds)
{
    const QStringList all = photoPaths(o, o.count);
    const QString list = bench::writeList(all, o.dir + QStringLiteral("/photos.txt"));
    const int cores = QThread::idealThreadCount();
    const auto q = [](const QString& s) { return bench::shellQuote(s); };

    // The DCT scale the build decodes the photos at.
    const imagework::Job job = benchJob(all[0], o.mark);
    const QImage decoded = picture::readJpeg(all[0], imagework::decodeAtLeast(job, {o.width, o.height}));
    const int eighths = std::clamp(int(std::lround(8.0 * decoded.width() / o.width)), 1, 8);
    const QString scale = QStringLiteral("%1/8").arg(eighths);
    const QString how = eighths == 8 ? QStringLiteral("full decode") : QStringLiteral("-scale ") + scale;

    double djpegCpu = 0;
    const double floorAll = bench::runShell(
        QStringLiteral("xargs -P %1 -n 1 djpeg -scale %2 -outfile /dev/null < %3").arg(cores).arg(scale, q(list)),
        &djpegCpu);
    std::printf("decode floor, djpeg %s (%dx%d), a process per photo on %d cores: %.2f s (%.1f ms CPU each)\n",
                qPrintable(how), decoded.width(), decoded.height(), cores, floorAll, djpegCpu * 1e3 / o.count);
    std::printf("ratio: pellivo / floor %.2f\n", seconds / floorAll);
    if (o.mark)
        return;

    // One core: the CPU time of one entry's whole pixel work against djpeg's
    // decode alone. Both are warm (the pellivo job's first round is not
    // counted), and djpeg's process start, timed on a picture of one block,
    // is taken off its figure.
    const QStringList sample = photoPaths(o, 10);
    for (const QString& path : sample)
        imagework::run(benchJob(path));
    const double t0 = threadCpuMs();
    for (const QString& path : sample)
        imagework::run(benchJob(path));
    const double jobMs = (threadCpuMs() - t0) / double(sample.size());
    const QString tiny = o.dir + QStringLiteral("/one-block.jpg");
    QImage block(8, 8, QImage::Format_RGB32);
    block.fill(Qt::gray);
    picture::writeJpeg(block, tiny, 90);
    const auto djpegMs = [&](const QStringList& files) {
        QStringList quoted;
        for (const QString& f : files)
            quoted << q(f);
        double cpu = 0;
        bench::runShell(QStringLiteral("for f in %1; do djpeg -scale %2 -outfile /dev/null \"$f\"; done")
                            .arg(quoted.join(QLatin1Char(' ')), scale),
                        &cpu);
        return cpu * 1e3 / double(files.size());
    };
    // The process start is timed three times: how far those runs lie apart
    // is the noise of what is taken off.
    double starts[3];
    for (double& start : starts)
        start = djpegMs(QStringList(sample.size(), tiny));
    std::sort(std::begin(starts), std::end(starts));
    const double startMs = starts[1], noiseMs = starts[2] - starts[0];
    const double decodeMs = djpegMs(sample) - startMs;
    if (decodeMs <= noiseMs) {
        // A small photo decodes faster than djpeg starts: what is left after
        // the start is taken off lies within the start's own spread (or below
        // nothing), and a ratio against it means nothing.
        std::printf("one core, CPU per photo: pellivo job %.1f ms, djpeg %s %.1f ms after its process start "
                    "(%.1f ms, spread %.1f ms) is taken off: within the start's noise, no ratio (see "
                    "count-instructions)\n",
                    jobMs, qPrintable(how), decodeMs, startMs, noiseMs);
        return;
    }
    std::printf("one core, CPU per photo: pellivo job %.1f ms, djpeg %s %.1f ms (%.1f ms process start taken off, "
                "spread %.1f ms), ratio %.2f\n",
                jobMs, qPrintable(how), decodeMs, startMs, noiseMs, jobMs / decodeMs);
}

// vipsthumbnail and picture quality beside the build's.
void compareWithVips(const Options& o, double seconds)
{
    const QString dir = o.dir;
    const QString list = bench::writeList(photoPaths(o, o.count), dir + QStringLiteral("/photos.txt"));
    const auto vipsOut = [&](const QString& sub) {
        QDir(dir + sub).removeRecursively();
        QDir().mkpath(dir + sub);
        return dir + sub;
    };
    const QString vi = vipsOut(QStringLiteral("/vips-images")), vt = vipsOut(QStringLiteral("/vips-thumbs"));
    const VipsTimes vips = timeVips(list, o.count,
                                    {{QStringLiteral("600x600"), vi + QStringLiteral("/%s.jpg[Q=60]")},
                                     {QStringLiteral("x200"), vt + QStringLiteral("/%s.jpg[Q=75]")}},
                                    o.vipsPerPhoto);
    printVips(vips, o.count, seconds);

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
    printVips(timeVips(list, o.count, {{QStringLiteral("x200"), vt + QStringLiteral("/%s.jpg[Q=75]")}}, o.vipsPerPhoto),
              o.count, seconds);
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
    if (o.outside) {
        const auto preview = [](const QString& path) {
            importform::uprightPreview(
                FolderItem(path), [](int w, int h) { return QSize(w, h).scaled(400, 300, Qt::KeepAspectRatio); },
                [](const QString& p, QSize target) { return picture::read(p, target); });
        };
        bench::outsideBuild(photoPaths(o, 10), preview, [](const QString& path) { imagework::run(benchJob(path)); },
                            [&] { buildAlbum(o); });
        return 0;
    }
    const double before = peakMegabytes(RUSAGE_SELF);
    const quint64 syncsBefore = filewriter::fileSyncCount(), batchesBefore = filewriter::batchSyncCount(),
                  entriesBefore = filewriter::folderEntriesRead();
    const double cpuBefore = threadCpuMs();
    const ProcessWork workBefore = ProcessWork::now();
    const double seconds = buildAlbum(o);
    const double interfaceMs = threadCpuMs() - cpuBefore;
    const ProcessWork workAfter = ProcessWork::now();
    const double peak = peakMegabytes(RUSAGE_SELF);
    std::printf("photos: %d of %d x %d (%.1f MP)%s\n", o.count, o.width, o.height, o.width * o.height / 1e6,
                o.mark ? ", text watermark and frame on images and thumbnails" : "");
    std::printf("pellivo build:  %.2f s, %.1f images/s, peak memory %.0f MB (%.0f MB before the build)\n", seconds,
                o.count / seconds, peak, before);
    std::printf("interface thread: %.1f ms CPU per photo (writing files and pages, waiting)\n", interfaceMs / o.count);
    std::printf("whole build, per photo: %.1f ms user CPU, %.1f ms system CPU, %.0f page faults\n",
                (workAfter.userS - workBefore.userS) * 1e3 / o.count,
                (workAfter.systemS - workBefore.systemS) * 1e3 / o.count,
                double(workAfter.faults - workBefore.faults) / o.count);
    std::printf("file writer, per photo: %.2f files synced one by one, %.3f file-system syncs, %.1f folder entries "
                "read\n",
                double(filewriter::fileSyncCount() - syncsBefore) / o.count,
                double(filewriter::batchSyncCount() - batchesBefore) / o.count,
                double(filewriter::folderEntriesRead() - entriesBefore) / o.count);

    if (o.floor)
        printDecodeFloor(o, seconds);
    if (o.vips && !o.mark)
        compareWithVips(o, seconds);
    return 0;
}
