/*
 * Tells movies apart from other folder items and takes a still of a movie's first frame. IsaMovie
 * accepts an AVI or MP4 extension from CheckAVI at once; otherwise it compares the file's type, or
 * the name's type for an item not on disk, with each movie type. CreateIndMovie1stFrame asks
 * movie::firstFrame only when appState.quick is nonzero.
 */
#include "builder/movie.h"

#include "builder/builderrors.h"
#include "platform/filetypes.h"
#include "platform/movie.h"
#include "settings/appstate.h"

QString CheckAVI(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.b.Mp4" gives "Mp4"; "clip" gives "clip".
    return dot < 0 ? name : name.mid(dot + 1);
}

bool IsaMovie(const FolderItem& file)
{
    if (file.isNull()) {
        builder::reportError(QStringLiteral("Error in IsAMovie"));
        return false;
    }
    const QString ext = CheckAVI(file.Name());
    if (ext.compare(QLatin1String("AVI"), Qt::CaseInsensitive) == 0
        || ext.compare(QLatin1String("MP4"), Qt::CaseInsensitive) == 0)
        return true;
    // Only the name decides for a file that is not there (yet).
    const QString type = file.Exists() ? FileTypes::typeOf(file) : FileTypes::typeOfName(file.Name());
    for (const QString& movieType : FileTypes::movieNames())
        if (type.compare(movieType, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QImage CreateIndMovie1stFrame(const FolderItem& movieFile, const QString&, const FolderItem&)
{
    if (appState.quick == 0)
        return {};
    QImage still = movie::firstFrame(movieFile.path());
    if (still.isNull())
        builder::reportError(QStringLiteral("Error on the createIndMovie1stFrame"));
    return still;
}
