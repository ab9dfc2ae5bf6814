// Colon paths: the one text form in which the album keeps file locations,
// "<volume>:folder:file". Linux has one volume, the root "/", under a fixed
// name; a ":" inside a file name is swapped with "/" so every name survives.
#pragma once
#include <QString>

namespace colonpath {
// The name under which the root folder "/" appears as the first component.
inline constexpr const char* kVolumeName = "Disk";
} // namespace colonpath

namespace prefs {
// A file name without its last "." suffix ("my.photo.jpg" gives "my.photo").
QString GetFileNameNoSuffixWOextension(const QString& name);
}
