/*
 * Returns a movie's first-frame still: a null image when appState.quick is 0, otherwise
 * movie::firstFrame's image, reporting an error when that comes back null.
 */
#include "builder/moviesteps.h"

#include "builder/builderrors.h"
#include "platform/movie.h"
#include "settings/appstate.h"

QImage CreateIndMovie1stFrame(const FolderItem& movieFile, const QString&, const FolderItem&)
{
    if (appState.quick == 0)
        return {};
    QImage still = movie::firstFrame(movieFile.path());
    if (still.isNull())
        builder::reportError(QStringLiteral("Error on the createIndMovie1stFrame"));
    return still;
}
