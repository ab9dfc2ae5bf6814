// The sentence naming a picture that declares more pixels than the readers
// decode, said alike by the build, the edit panel, the custom-picture check
// and the pictures an album names (logo, watermark, frame).
#pragma once
#include <QString>

namespace picture {

// The sentence for a picture at `path`, shown as `name`, whose header
// declares more pixels than its readers decode (pixelBound); empty when it
// declares no more than they take (or no size at all).
QString overPixelBound(const QString& name, const QString& path);

} // namespace picture
