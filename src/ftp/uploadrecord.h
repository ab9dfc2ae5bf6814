// The program's own record of what the upload after a build put into each
// server folder, so that the next upload of the album deletes there what an
// earlier one put there and this one no longer stores (the pages of the other
// kind once the password gate is turned on or off, a removed photo's files),
// and nothing else: a file it never uploaded stays.
//
// The records are kept at home, in the support folder's "Server uploads",
// one file for each album's server folder (server, port, user, the folder the
// login changes to, the album's folder there, and the album's output folder
// here, so two albums whose output folders share a name never take each
// other's files for their own), named by a hash of that key and repeating the
// key on its second line; they are never uploaded. A record is
// read as outside input: a name that could reach outside the album's folder,
// or into the visitors' comments, is passed over.
#pragma once
#include <QString>
#include <QStringList>

#include "ftp/wizsocketutils.h"

namespace uploadrecord {

// The key of the uploads of the output folder `album` into its folder `root`
// in `folder` on `user`'s account at `host`:`port`.
QString key(const QString& host, int port, const QString& user, const QString& folder, const QString& root,
            const QString& album);

// The names on the records of other albums' uploads into the same server
// folder as `key`'s (what they put there, which this album's upload leaves).
QStringList otherAlbumsNames(const QString& key);

// The file of `key`'s record; empty when the program has no support folder.
QString path(const QString& key);

// Whether `name` may stand on a record, and so ever be deleted: a name the
// output folder's list may hold (platform/albumnames.h), with no backslash
// and no part ending in a blank.
bool recordable(const QString& name);

// The names on `key`'s record, each once; none when there is no record.
// `error` (when given) says why a record that is there could not be read.
QStringList read(const QString& key, QString* error = nullptr);
// Writes `names` as `key`'s record; empty, or why it failed.
QString write(const QString& key, const QStringList& names);

// Before the upload stores its first file: reads the record, works out the
// names on it that this upload (`names`, relative to `root`) does not store,
// and writes the record naming both, so an upload that is killed half-way
// forgets nothing it may have put there. A record that cannot be read or
// written deletes nothing (`error` says why). A name another album's uploads
// put into the same server folder is never deleted (`r.othersLeft` counts
// them). Once per upload, and only for the upload after a build (`r.wanted`).
void begin(FTPReplacement& r, const QString& key, const QString& root, const QStringList& names);

// As the queue ends, however it ends: the record names what was on it and
// what the server began to store, less what was deleted. Once per upload.
void settle(FTPReplacement& r);

// The next earlier file to delete, as its remote path; empty when none is
// left.
QString nextStale(FTPReplacement& r);

} // namespace uploadrecord
