// Which names the album may give the files of its output folder. An album
// document can come from anyone, so the names it carries are checked before
// they name a file: the reader and the build's pre-build checks share these.
#pragma once
#include <QString>
#include <QStringList>

namespace plainnames {

// A visible name of one file inside the output folder: not empty, no leading
// dot (hidden files, "." and ".."), no "/", and no control, format or line
// separator character.
bool isPlainName(const QString& name);

// One of the page suffixes the settings offer: ".html", ".htm", ".asp",
// ".php" or ".shtml".
bool isPageSuffix(const QString& suffix);
// Those suffixes, in that order.
const QStringList& pageSuffixes();
// The offered suffix that `suffix` names, its letter case ignored (".HTM"
// gives ".htm"); "" when it names none.
QString pageSuffix(const QString& suffix);

} // namespace plainnames
