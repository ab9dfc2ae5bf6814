/*
 * Points the global FTP settings and the browser window's control connection at a running
 * FtpServerProcess, and compares local file trees by name and content.
 */
#include "ftpwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "builder/outputlist.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftpservers.h"
#include "settings/vars.h"

void pointAccountAt(const FtpServerProcess& server, bool passive, const QString& folder)
{
    vars.ftpHost = QStringLiteral("127.0.0.1");
    vars.ftpUser = server.user();
    vars.ftpPass = server.password();
    vars.ftpDir = folder;
    vars.ftpPassive = passive;
    // The port is set on the browser window's control socket directly, since the settings above
    // carry only host, user, password, folder and mode.
    UploadBrowseWin::instance().ControlSocket.RemotePort = server.port();
}

QStringList treeFiles(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(root).relativeFilePath(it.next());
        // The build's list of the files it wrote stays at home: it is never uploaded.
        if (file != builder::outputlist::fileName())
            out << file;
    }
    // Sorting makes equal trees compare equal whatever order the iterator visits their files in.
    out.sort();
    return out;
}

bool sameTree(const QString& a, const QString& b)
{
    const QStringList files = treeFiles(a);
    // Two empty trees count as different, so a copy that produced nothing never passes.
    if (files != treeFiles(b) || files.isEmpty())
        return false;
    for (const QString& f : files) {
        QFile x(a + QLatin1Char('/') + f), y(b + QLatin1Char('/') + f);
        // Whole files are read and compared; a file that cannot be opened on either side makes the
        // trees differ.
        if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.readAll() != y.readAll())
            return false;
    }
    return true;
}

QStringList commandsIn(const QString& log, const QString& command)
{
    QStringList out;
    // The blank required after the command lets "STOR" match "STOR a.jpg" but not "STORU a.jpg".
    for (const QString& line : log.split(QLatin1Char('\n')))
        if (line.startsWith(command + QLatin1Char(' ')))
            out << line;
    return out;
}

QString placeOf(QWidget* window, const char* name)
{
    QWidget* w = window->findChild<QWidget*>(QLatin1String(name));
    // A missing child yields a "name missing" line, so the comparison still gets a string instead
    // of dereferencing null.
    if (!w)
        return QStringLiteral("%1 missing").arg(QLatin1String(name));
    const QRect r = w->geometry();
    return QStringLiteral("%1 %2,%3 %4x%5").arg(QLatin1String(name)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
