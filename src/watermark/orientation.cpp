#include "watermark/orientation.h"

#include <exception>

#include "framework/dialogs.h"
#include "metadata/iptcpicture.h"
#include "platform/picture.h"

int GetOrientation(const QString& path, bool inverse)
{
    if (path.isEmpty())
        return 0;
    try {
        IPTCpicture reader;
        const QString text = reader.ProcessHeader_orienation(path);
        if (!reader.failure.isEmpty()) {
            fw::Dialogs::get().message(QStringLiteral("Error in ProcessHeader_orienation"),
                                       reader.failure);
            return 0;
        }
        // A mirrored quarter turn (5, 7) gets the turn of 8 and 6, so the
        // photo at least stands the right way round in width and height;
        // the mirror itself has no rotation code.
        auto is = [&](const char* t) { return text.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; };
        if (is("90 deg CW") || is("90 deg CW Mirrored"))
            return inverse ? 3 : 1;
        if (is("Upsidedown"))
            return 2;
        if (is("90 deg CCW") || is("90 deg CCW Mirrored"))
            return inverse ? 1 : 3;
    } catch (const std::exception& e) {
        fw::Dialogs::get().message(QStringLiteral("error in getorientation"),
                                   QString::fromUtf8(e.what()));
    }
    return 0;
}

QImage RotateImage(const QImage& picture, int degrees)
{
    if (picture.isNull()) {
        fw::Dialogs::get().message(QStringLiteral("Error in WaterVars.RotateImage"));
        return {};
    }
    return picture::rotate(picture, degrees);
}
