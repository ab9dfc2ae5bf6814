/*
 * Builds what the main-window tests need from disk and from the program's launch: a file's bytes
 * (empty when unreadable), the album's colon path of a file, a small JPEG photo written where
 * asked, and the program started with its menu.
 */
#include "programtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "app/app.h"
#include "app/menubar.h"
#include "platform/folderitem.h"
#include "settings/vars.h"

namespace programtools {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString colonOf(const QString& path)
{
    return Vars::GetFullPath(FolderItem(path));
}

QString photo(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(Qt::darkGreen);
    pic.save(path, "JPEG");
    return path;
}

void startProgram()
{
    Menu::instance();
    _ApplicationAddMenuHandlers();
    App.Event_Open();
    // Set after Event_Open, so a later quit calls an empty function.
    App.endProgram = [] {};
}

} // namespace programtools
