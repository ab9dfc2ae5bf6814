/*
 * Builds test inputs on disk and reads back album state for the import tests. Pictures are written
 * by Qt or by picture::writeJpeg, Exif orientation and movies come from exiftool and ffmpeg when
 * those are installed, and plain files hold raw bytes. Results are read from the lengths of the
 * album's six parallel arrays and from the messages the scripted dialogs recorded.
 */
#include "importtools.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/vars.h"

namespace importtools {

bool writePicture(const QString& path, int w, int h, const char* format)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(90, 120, 200));
    // With no format the picture goes through picture::writeJpeg; otherwise QImage::save writes
    // the named format whatever the file's extension is, so a .dat or .gif name can hold PNG data.
    if (!format)
        return bool(picture::writeJpeg(img, path, 90));
    return img.save(path, format);
}

bool setOrientation(const QString& path, int orientation)
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    // False both when exiftool is not found on the search path and when it exits non-zero; the #
    // suffix makes exiftool take the number as the raw orientation value.
    return !exiftool.isEmpty() &&
           QProcess::execute(exiftool, {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                        QStringLiteral("-Orientation#=%1").arg(orientation), path}) == 0;
}

bool makeMovie(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                       "testsrc=size=320x240:rate=25:duration=1", "-pix_fmt", "yuv420p", path});
    // Waits up to 60 seconds; if ffmpeg cannot be started, waitForFinished returns false, so a
    // missing ffmpeg also gives false.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // If the file cannot be opened, nothing is written and the caller is not told.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QString arraysOutOfStep()
{
    const Main& m = Main::instance();
    const qsizetype n = albumModel.contents.size();
    // The result is empty only when the five other arrays match the length of contents. Otherwise
    // the six lengths are given in the order contents, desc, sdesc, paths, options, rotation, e.g.
    // "3 3 2 3 3 3" when sdesc is one short.
    if (albumModel.desc.size() == n && albumModel.sdesc.size() == n && albumModel.paths.size() == n && albumModel.options.size() == n &&
        vars.rotation.size() == n)
        return {};
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(n)
        .arg(albumModel.desc.size())
        .arg(albumModel.sdesc.size())
        .arg(albumModel.paths.size())
        .arg(albumModel.options.size())
        .arg(vars.rotation.size());
}

QStringList messages()
{
    return fw::Dialogs::get().messages();
}

} // namespace importtools
