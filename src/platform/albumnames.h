// Which names a list of an album's files (the output folder's list of what
// the builds wrote, the record of what the uploads put on a server) may hold,
// and so ever remove: both are read back as outside input.
#pragma once
#include <QString>

namespace albumnames {

// A path relative to the album's folder with "/" between its parts, none of
// them empty or starting with a dot (".", "..", hidden files such as the
// list and the lock), the first not "comments" in any letter case (the
// visitors' words), no control character, and not overlong.
bool listable(const QString& name);

} // namespace albumnames
