// The PHP password gate: the code that stands first on every page of an album
// with the login on, and the pre-build check of the login's password.
#pragma once
#include <QString>

namespace builder {

// The gate for the password behind `hash` (a "$2y$" bcrypt hash): it asks
// once per browser session for the password, checks it with password_verify
// and then marks the session for this album only. Ends with "?> " and CR.
QString gateText(const QString& hash);

// `text` as the inside of a single-quoted PHP string literal.
QString phpSingleQuoted(const QString& text);

// The pre-build check of the login: the message that stops the build when
// the login is on with an empty or the factory password, else "".
QString loginCheckMessage();
// Its first line, which the settings' login page shows for such a password.
QString noOwnPasswordText();

} // namespace builder
