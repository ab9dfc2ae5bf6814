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
        if (text.compare(QLatin1String("90 deg CW"), Qt::CaseInsensitive) == 0)
            return inverse ? 3 : 1;
        if (text.compare(QLatin1String("Upsidedown"), Qt::CaseInsensitive) == 0)
            return 2;
        if (text.compare(QLatin1String("90 deg CCW"), Qt::CaseInsensitive) == 0)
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
