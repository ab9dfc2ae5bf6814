/*
 * Creates the target folder, shows a hidden widget first, and saves the widget's grabbed image as
 * a PNG.
 */
#include "framework/screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace fw {

bool saveScreenshot(QWidget* widget, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!widget->isVisible()) {
        widget->show();
    }
    return widget->grab().save(path, "PNG");
}

} // namespace fw
