// Relocating a missing image while an album document is read: its own folder,
// the folders already chosen in this read, then a folder the user picks.
#include "settings/albumdocument.h"

#include "framework/dialogs.h"
#include "settings/appstate.h"
#include "settings/plainnames.h"
#include "settings/vars.h"

namespace {

// The last name of a colon path (or of a plain absolute path), as a file name.
QString sourceFileName(const QString& path)
{
    const QChar sep = path.startsWith(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char(':');
    QString name = path.section(sep, -1);
    if (sep == QLatin1Char(':'))
        name.replace(QLatin1Char('/'), QLatin1Char(':'));
    return name;
}

} // namespace

namespace albumdoc {

QString LoadPicListCheck(const QString& name, const QString& path)
{
    QString result;
    const auto search = [&] {
        const FolderItem stored = GetFolderItemModule::GetFolderItemFromAbsolutePath(path);
        if (!stored.isNull() && stored.Exists()) {
            result = Vars::GetFullPath(stored);
            return;
        }
        // The file is looked for under its own name first, then under the
        // output name the album gave it.
        QStringList names;
        const QString own = sourceFileName(path);
        if (!own.isEmpty())
            names << own;
        if (!name.isEmpty() && name != own)
            names << name;
        auto holds = [&](const FolderItem& folder) -> FolderItem {
            for (const QString& n : names) {
                const FolderItem c = folder.Child(n);
                if (!c.isNull() && c.Exists())
                    return c;
            }
            return {};
        };
        for (;;) {
            for (const FolderItem& folder : appState.Tempfolders) {
                const FolderItem c = holds(folder);
                if (!c.isNull()) {
                    result = Vars::GetFullPath(c);
                    return;
                }
            }
            fw::Dialogs::get().message(QStringLiteral("The image ") + name
                                       + QStringLiteral(" was not found, Please locate the folder where the image is stored"));
            const QString chosen = fw::Dialogs::get().selectFolder(QString());
            if (chosen.isEmpty()) {
                result = QStringLiteral("BAD");
                return;
            }
            const FolderItem folder(chosen);
            const FolderItem c = holds(folder);
            if (!c.isNull()) {
                appState.Tempfolders.append(folder);
                result = Vars::GetFullPath(c);
                return;
            }
        }
    };
    try {
        search();
    } catch (...) {
        // The image keeps an empty source path and the read goes on.
        fw::Dialogs::get().message(QStringLiteral("Error finding some of the images"));
        return {};
    }
    return result;
}

} // namespace albumdoc
