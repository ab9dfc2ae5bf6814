// The FTP password's home: the desktop's secret store (the Secret Service,
// through QtKeychain), keyed by host and user. Album documents keep the
// password empty, so without the store every start of the program would ask
// again. Where no secret service answers, the password is kept in memory
// until the program quits, and never written anywhere in the clear.
//
// The store is never waited for: a locked or paused keyring must not hold
// the interface. Reads answer through a callback within a short limit.
#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace ftpsecret {

struct Answer {
    QString password;       // "" when none is kept or the store did not answer
    bool answered = false;  // the store (or this session's copy) answered
    bool noService = false; // no secret service exists on this desktop
    bool refused = false;   // the store did not take the password: this session's copy is the only one
};

// How long a read may take before it counts as unanswered.
inline int readLimitMs = 5000;

// Keeps `password` for `user` at `host` in memory for this session at once,
// and hands it to the secret store without waiting. An empty password
// removes it from both. Should the store not take it (no keyring, or one that
// refuses the write), reads from this session's copy say so from then on.
void store(const QString& host, const QString& user, const QString& password);
// Calls `refused` on the event loop of `context`, for as long as `context`
// lives, each time the store does not take a password, with its host and user.
void onRefused(QObject* context, std::function<void(const QString& host, const QString& user)> refused);
// The password kept for `user` at `host`, given to `done` on the event loop
// of `context` (at once from this session's copy): the store's answer, or an
// unanswered result after readLimitMs, and then the store's answer should it
// come later (a keyring unlocked after the limit). Nothing is called once
// `context` is gone.
void read(const QString& host, const QString& user, QObject* context, std::function<void(const Answer&)> done);
// True the first time in a session only: the user is told once a session
// that no store answered.
bool firstUnansweredThisSession();
// Forgets the session copies and that the user was told, as a new session
// (tests read the store itself after this).
void forgetSessionCopies();

} // namespace ftpsecret
