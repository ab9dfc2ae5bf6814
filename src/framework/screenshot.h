#pragma once
#include <QString>
class QWidget;
namespace fw {
// Saves what `widget` shows as a PNG; false when it could not be written.
bool saveScreenshot(QWidget* widget, const QString& path);
} // namespace fw
