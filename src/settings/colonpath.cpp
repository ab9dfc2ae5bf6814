#include "settings/colonpath.h"

#include <QFileInfo>
#include <QStringList>

#include "framework/dialogs.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// A file-system name and its colon-path form differ only in ":" and "/".
QString swapColonAndSlash(const QString& name)
{
    QString s = name;
    for (QChar& c : s) {
        if (c == QLatin1Char(':'))
            c = QLatin1Char('/');
        else if (c == QLatin1Char('/'))
            c = QLatin1Char(':');
    }
    return s;
}

} // namespace

QString Vars::GetFullPath(const FolderItem& item)
{
    if (item.isNull())
        return {};
    QString text;
    for (FolderItem f = item; !f.isNull(); f = f.Parent()) {
        const QString name = f.Parent().isNull() ? QString::fromLatin1(colonpath::kVolumeName)
                                                 : swapColonAndSlash(f.Name());
        text = name + appState.kBreak + text;
    }
    text.chop(1);
    return text;
}

namespace GetFolderItemModule {

FolderItem GetFolderItemFromAbsolutePath(const QString& colonPath)
{
    // Settings may also hold the plain absolute path a file dialog gave.
    const bool posix = colonPath.startsWith(QLatin1Char('/'));
    QStringList names = colonPath.split(posix ? QLatin1Char('/') : QLatin1Char(':'));
    if (posix) {
        names.first() = QString::fromLatin1(colonpath::kVolumeName);
        if (colonPath == QLatin1String("/"))
            names.removeLast();
    }
    if (names.first() != QLatin1String(colonpath::kVolumeName))
        return {};
    FolderItem item(QStringLiteral("/"));
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString name = posix ? names[i] : swapColonAndSlash(names[i]);
        // An empty, "." or ".." component names no item of its own.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return {};
        // Every folder on the way must exist; only the last item may be missing.
        if (!item.Directory())
            return {};
        item = item.Child(name);
        if (item.isNull())
            return {};
    }
    if (names.size() > 1 && !item.Parent().Directory())
        return {};
    return item;
}

} // namespace GetFolderItemModule

namespace prefs {

QString GetFileNameNoSuffixWOextension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace prefs
