/*
 * Times shell commands by wall clock and by the CPU of the processes they start, writes path lists
 * for xargs, and scores pictures by PSNR of luma against an ImageMagick Lanczos resize.
 * psnrAgainstLanczos makes its reference through runShell and reuses it from the work folder
 * afterwards; meanPsnr averages it over pairs and leaves out those that could not be measured.
 */
#include "compare.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cmath>

#include "platform/picture.h"

namespace bench {

namespace {

double childCpuSeconds()
{
    // RUSAGE_CHILDREN holds only children already waited for, so the figure moves once a command
    // has finished.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double luma(QRgb p)
{
    return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
}

} // namespace

QString shellQuote(const QString& path)
{
    // Each ' becomes '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s' and the shell
    // passes it unchanged.
    return QLatin1Char('\'') + QString(path).replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

double runShell(const QString& command, double* cpuSeconds)
{
    const double cpuBefore = childCpuSeconds();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    // Waits with no time limit; a crash or a non-zero exit counts as failure, and then cpuSeconds
    // is left untouched.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (cpuSeconds)
        *cpuSeconds = childCpuSeconds() - cpuBefore;
    return seconds;
}

QString writeList(const QStringList& paths, const QString& file)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((paths.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return file;
}

double psnrAgainstLanczos(const QString& source, const QString& picture, const QString& work)
{
    const QImage made = picture::readJpeg(picture);
    if (made.isNull())
        return -1;
    QDir().mkpath(work);
    // The reference is named by size and base name, so images and thumbnails of one photo get
    // separate references, each made once per folder.
    const QString ref = work + QStringLiteral("/ref-%1x%2-%3.jpg")
                                   .arg(made.width())
                                   .arg(made.height())
                                   .arg(QFileInfo(source).completeBaseName());
    if (!QFile::exists(ref)) {
        // The real ImageMagick, not whatever may stand in front of it on PATH.
        const QString convert = QFile::exists(QStringLiteral("/usr/bin/convert")) ? QStringLiteral("/usr/bin/convert")
                                                                                  : QStringLiteral("convert");
        // The ! in the geometry forces the exact width and height, ignoring the aspect ratio.
        const QString cmd = QStringLiteral("%1 %2 -filter Lanczos -resize %3x%4! -quality 95 %5")
                                .arg(convert, shellQuote(source))
                                .arg(made.width())
                                .arg(made.height())
                                .arg(shellQuote(ref));
        if (runShell(cmd) < 0)
            return -1;
    }
    const QImage reference = picture::readJpeg(ref);
    if (reference.size() != made.size())
        return -1;
    double sum = 0;
    for (int y = 0; y < made.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(made.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < made.width(); ++x) {
            const double d = luma(a[x]) - luma(b[x]);
            sum += d * d;
        }
    }
    const double mse = sum / (double(made.width()) * made.height());
    // Identical pictures give an MSE of 0 and the fixed 99 dB; an MSE of 65.025 gives 10 *
    // log10(65025 / 65.025) = 30 dB.
    return mse <= 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

double meanPsnr(const QStringList& sources, const QStringList& pictures, const QString& work)
{
    double sum = 0;
    int n = 0;
    // Pairs run up to the shorter list.
    for (qsizetype i = 0; i < sources.size() && i < pictures.size(); ++i) {
        const double v = psnrAgainstLanczos(sources[i], pictures[i], work);
        if (v >= 0) {
            sum += v;
            ++n;
        }
    }
    return n ? sum / n : -1;
}

} // namespace bench
