// The support folder "Pellivo Web Albums" in the user's data folder, filled at
// the first start from the files compiled into the program.
#pragma once
#include <QList>
#include <QString>

class FolderItem;

namespace support {

// One file to install: its path relative to the support folder ("Frame
// images/Thin black.png") and the file it is copied from.
struct Entry {
    QString relativePath;
    QString source;
};

// The compiled-in support files (everything under ":/support").
QList<Entry> bundledEntries();

// Where the support folder belongs: the user's data folder (XDG_DATA_HOME or
// ~/.local/share) + "Pellivo Web Albums"; null when there is no data folder.
FolderItem location();

// Makes `folder` (not the folders above it): empty when it is a folder now,
// else the system's reason why not.
QString make(const FolderItem& folder);

// Copies the entries into `folder`. An entry whose path is absolute, climbs
// out with "..", or whose source or an existing target is a link, is refused
// and nothing is written for it. Returns 0 when every entry was installed,
// else the number of entries refused or not written.
int install(const QList<Entry>& entries, const FolderItem& folder);

} // namespace support
