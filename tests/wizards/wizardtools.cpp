/*
 * Test helpers that set up the global album state and the files on disk that the wizard tests
 * read. makeAlbum clears the album model's per-image lists and the rotation list, then appends one
 * entry to each per name, writing every source picture with writePicture, so all the lists stay
 * the same length. It then rebuilds the main window's order box so the shown list matches.
 */
#include "wizardtools.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>

#include "mainwindow/main.h"
#include "settings/albummodel.h"
#include "settings/vars.h"

namespace wizardtools {

bool writePicture(const QString& path, int w, int h, const QColor& colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // A null format lets Qt choose the writer from the path's extension.
    return image.save(path, nullptr, 95);
}

void makeAlbum(const QStringList& names, const QString& sourceFolder, const QString& out, int w, int h)
{
    QDir().mkpath(sourceFolder);
    AlbumModel& m = albumModel;
    m.FileIndexName = QStringLiteral("index"); // as the factory settings load it
    m.contents.clear();
    m.desc.clear();
    m.sdesc.clear();
    m.paths.clear();
    m.options.clear();
    vars.rotation.clear();
    for (const QString& name : names) {
        const QString source = sourceFolder + QLatin1Char('/') + name;
        writePicture(source, w, h);
        m.contents.append(name);
        m.desc.append(QString());
        m.sdesc.append(QString());
        m.paths.append(Vars::GetFullPath(FolderItem(source)));
        m.options.append(QString());
        vars.rotation.append(QStringLiteral("0"));
    }
    // The navigation pictures as the start-up loads them, and the list shown.
    QImage arrow(12, 10, QImage::Format_RGB32);
    arrow.fill(Qt::darkBlue);
    vars.upcanvas = vars.rightcanvas = vars.leftcanvas = arrow;
    Main::instance().ReBuildOrderBox();
    // An empty out leaves OutField as it was, for tests that set it themselves.
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        m.OutField = Vars::GetFullPath(FolderItem(out));
    }
}

void flushDeletes()
{
    // processEvents alone does not deliver DeferredDelete events, so they are posted out
    // explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace wizardtools
