#include "framework/guard.h"

#include "framework/dialogs.h"

namespace fw {

bool guard(const QString& routine, const std::function<void()>& body)
{
    QString detail;
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        detail = QString::fromUtf8(e.what());
    } catch (...) {
        detail = QStringLiteral("Unknown failure");
    }
    Dialogs::get().message(QStringLiteral("Error in ") + routine, detail);
    return false;
}

} // namespace fw
