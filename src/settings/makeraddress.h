// The maker's web address, fixed when the program is built (the CMake cache
// variable PELLIVO_WEB_ADDRESS); empty when the packager set none.
#pragma once
#include <QString>

namespace maker {

QString webAddress();
// The address of a page of the maker's site ("/support.html"), or the empty
// text while no address is configured.
QString page(const QString& path);
// Tests point the program at a server of their own.
void setWebAddress(const QString& address);

// The marker by which the maker's feedback script knows a post from this
// program ("Aut"); 17 characters, the same on every post.
inline constexpr char kFeedbackMarker[] = "PellivoWebAlbums5";

} // namespace maker
