// The figures build_album sets beside its own: vipsthumbnail, the djpeg decode
// floor, and PSNR on luma against ImageMagick's Lanczos resize.
#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

namespace bench {

// Runs `command` through sh; wall seconds, or -1 when it failed. `cpuSeconds`
// (when given) gets the user and system time of the command's processes.
double runShell(const QString& command, double* cpuSeconds = nullptr);

// Quotes a path for sh.
QString shellQuote(const QString& path);

// A list of paths as a file, one a line, for xargs.
QString writeList(const QStringList& paths, const QString& file);

// PSNR of the luma of `picture` against ImageMagick's Lanczos resize of
// `source` to the picture's own size (the reference is written at quality 95
// into `work`); -1 when either is missing.
double psnrAgainstLanczos(const QString& source, const QString& picture, const QString& work);

// Mean PSNR over pairs of (source, picture); -1 when none could be measured.
double meanPsnr(const QStringList& sources, const QStringList& pictures, const QString& work);

} // namespace bench
