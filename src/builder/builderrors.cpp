#include "builder/builderrors.h"

#include <QSet>

#include "framework/dialogs.h"
#include "settings/vars.h"

namespace builder {
namespace {
QSet<int> failedEntries;
} // namespace

void reportError(const QString& message)
{
    if (vars.TooManyErrors >= 3)
        return;
    vars.TooManyErrors += 1;
    if (vars.TooManyErrors == 3)
        fw::Dialogs::get().message(QStringLiteral("TooManyErrors additional messages supressed"));
    fw::Dialogs::get().message(message);
}

void startFailureCount()
{
    vars.TooManyErrors = 0;
    failedEntries.clear();
}

void entryFailed(int index, const QString& message)
{
    failedEntries.insert(index);
    reportError(message);
}

int failedEntryCount()
{
    return int(failedEntries.size());
}

void reportFailedEntries(int entries)
{
    const int failed = failedEntryCount();
    if (failed == 0)
        return;
    fw::Dialogs::get().message(QString::number(failed) + QStringLiteral(" of ") + QString::number(entries)
                               + (entries == 1 ? QStringLiteral(" image") : QStringLiteral(" images"))
                               + QStringLiteral(" could not be made completely. The album is not finished."));
}

} // namespace builder
