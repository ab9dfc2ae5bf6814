#include "support/fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "platform/picture.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace fuzzsupport {

namespace {

QTemporaryDir* scratch = nullptr;

void quiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // A fatal message ends the run as a crash the fuzzer reports.
    if (type == QtFatalMsg) {
        fprintf(stderr, "qFatal: %s\n", qPrintable(text));
        abort();
    }
}

} // namespace

void start()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers never reach the desktop's secret store.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pellivo-fuzz-bus");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "pellivo-fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
    picture::setReaderLimits();
    fw::Dialogs::get().setScripted(true);
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    scratch = new QTemporaryDir(base + QStringLiteral("/pellivo-fuzz-XXXXXX"));
    if (!scratch->isValid()) {
        fprintf(stderr, "no scratch folder\n");
        abort();
    }
    // A small real picture for the image lists to find.
    QImage photo(8, 6, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save(scratch->filePath(QStringLiteral("photo.jpg")), "JPEG");
    resetAlbum();
}

void resetAlbum()
{
    fw::Dialogs::get().reset();
    appState = AppState{};
    albumModel = AlbumModel{};
    vars = Vars{};
    WaterVars = WaterVarsModule{};
    FrameVars = FrameVarsModule{};
    WizSocketUtils = WizSocketUtilsModule{};
    albumdoc::CreateLoadSettingXMLonOpen();
    // A fresh start has nothing unsaved: no question comes before the read,
    // and the queued answers go to the dialogs they were meant for.
    albumdoc::forgetSavedDigest();
}

QString scratchFolder()
{
    return scratch->path();
}

QString writeScratch(const QString& name, const QByteArray& bytes)
{
    const QString path = scratch->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        fprintf(stderr, "scratch file not written\n");
        abort();
    }
    return path;
}

QByteArray readScratch(const QString& name)
{
    QFile f(scratch->filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void answerDialogs(const QString& reopen)
{
    if (!reopen.isEmpty())
        fw::Dialogs::get().queue(reopen);
    for (int i = 0; i < 3; ++i)
        fw::Dialogs::get().queue(scratchFolder());
}

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace fuzzsupport
