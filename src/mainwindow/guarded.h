// A guarded handler whose failure message is given whole (the main window's
// handlers each have their own wording). Returns false after a failure.
#pragma once
#include <QString>
#include <exception>

#include "framework/dialogs.h"

template <class Body>
bool guarded(const QString& message, Body&& body)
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
    fw::Dialogs::get().message(message, detail);
    return false;
}
