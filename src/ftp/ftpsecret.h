// The FTP password's home: the desktop's secret store (the Secret Service,
// through QtKeychain), keyed by host and user. Album documents keep the
// password empty, so without the store every start of the program would ask
// again. Where no secret service answers, the password is kept in memory
// until the program quits, and never written anywhere in the clear.
#pragma once
#include <QString>

namespace ftpsecret {

// Keeps `password` for `user` at `host`: in the secret store when one answers
// (true), always in memory for this session. An empty password removes it.
bool store(const QString& host, const QString& user, const QString& password);
// The password kept for `user` at `host`: this session's copy, else the
// secret store's, else "".
QString read(const QString& host, const QString& user);
// Forgets the session copies (tests read the store itself after this).
void forgetSessionCopies();

} // namespace ftpsecret
