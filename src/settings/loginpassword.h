// The password of the album's PHP login, kept only as a bcrypt hash in PHP's
// "$2y$" form: the album document and the gated pages carry the hash, which
// PHP's password_verify checks; the password itself is never stored.
#pragma once
#include <QByteArray>
#include <QString>

namespace loginpassword {

// True when `text` is a bcrypt hash in the form this program writes.
bool isHash(const QString& text);

// The "$2y$" hash of `password` (its UTF-8 bytes) with a fresh random salt;
// "" when the system cannot make one. `saltBytes`, when given, must hold 16
// bytes and replaces the random salt (tests fix the salt with it).
QString hash(const QString& password, const QByteArray& saltBytes = {});

// True when `password` is the one behind `stored`, which is a hash, or a
// password in clear text as older album documents hold it.
bool matches(const QString& password, const QString& stored);

// Replaces a clear password in vars.PHPLoginPass by its hash and returns the
// hash; a stored hash is returned as it is.
QString storedHash();

// True when the login's password is empty or still the factory password,
// which every copy of the program knows.
bool isWeak();

} // namespace loginpassword
