#include "builder/builderrors.h"

#include "framework/dialogs.h"
#include "settings/vars.h"

namespace builder {

void reportError(const QString& message)
{
    if (vars.TooManyErrors >= 3)
        return;
    vars.TooManyErrors += 1;
    if (vars.TooManyErrors == 3)
        fw::Dialogs::get().message(QStringLiteral("TooManyErrors additional messages supressed"));
    fw::Dialogs::get().message(message);
}

} // namespace builder
