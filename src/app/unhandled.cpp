/*
 * Delivers each event through a wrapper that reports any exception to the app and answers false
 * for that event.
 */
#include "app/unhandled.h"

#include "app/app.h"

bool deliverReportingFailures(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        App.Event_UnhandledException(&e);
    } catch (...) {
        // Exceptions of any other type are reported under this fixed text.
        const std::runtime_error unknown("A failure of unknown kind");
        App.Event_UnhandledException(&unknown);
    }
    return false;
}

bool PellivoApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverReportingFailures([&] { return QApplication::notify(receiver, event); });
}
