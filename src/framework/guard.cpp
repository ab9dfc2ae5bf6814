/*
 * Runs handler bodies inside try blocks so that an exception ends as a message with its text, or
 * as a quiet boolean, and the program carries on. Lower-layer failure reports go to the reporter
 * installed by setFailureReporter, or otherwise straight to a message box.
 */
#include "framework/guard.h"

#include "framework/dialogs.h"

namespace fw {

namespace {
// Null until setFailureReporter is called; a single reporter serves the whole program.
FailureReporter installedReporter = nullptr;
} // namespace

bool guardMessage(const QString& message, const std::function<void()>& body)
{
    QString detail;
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        // what() is read as UTF-8 into the line below the message.
        detail = QString::fromUtf8(e.what());
    } catch (...) {
        // A throw of anything not derived from std::exception carries no text, so a fixed one is
        // shown.
        detail = QStringLiteral("Unknown failure");
    }
    Dialogs::get().message(message, detail);
    return false;
}

bool guard(const QString& routine, const std::function<void()>& body)
{
    return guardMessage(QStringLiteral("Error in ") + routine, body);
}

bool guardQuietly(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        // Quiet on purpose: the caller asked for no message.
        return true;
    }
    return false;
}

void setFailureReporter(FailureReporter reporter)
{
    installedReporter = reporter;
}

void reportFailure(const QString& message)
{
    if (installedReporter)
        installedReporter(message);
    else
        Dialogs::get().message(message);
}

} // namespace fw
