#include "ftp/ftpsecret.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>
#include <utility>
#include <qt6keychain/keychain.h>

namespace ftpsecret {

namespace {

const QString kService = QStringLiteral("Pellivo Web Albums FTP");

QHash<QString, QString>& sessionCopies()
{
    static QHash<QString, QString> copies;
    return copies;
}

// Keys whose password the store did not take: only the session copy holds it.
QSet<QString>& refusedKeys()
{
    static QSet<QString> keys;
    return keys;
}

struct RefusalListener {
    QPointer<QObject> context;
    std::function<void(const QString&, const QString&)> refused;
};

std::vector<RefusalListener>& refusalListeners()
{
    static std::vector<RefusalListener> listeners;
    return listeners;
}

bool toldUnanswered = false;

QString keyOf(const QString& host, const QString& user)
{
    return user + QLatin1Char('@') + host;
}

// A job that runs on its own: it deletes itself when it ends, and the
// application takes it along at quit should the store never answer.
template <class J>
J* startJob(const QString& key)
{
    auto* job = new J(kService, QCoreApplication::instance());
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a clear-text settings file
    job->setKey(key);
    return job;
}

} // namespace

void onRefused(QObject* context, std::function<void(const QString& host, const QString& user)> refused)
{
    auto& all = refusalListeners();
    all.erase(std::remove_if(all.begin(), all.end(), [](const RefusalListener& l) { return !l.context; }), all.end());
    all.push_back({context, std::move(refused)});
}

void store(const QString& host, const QString& user, const QString& password)
{
    const QString key = keyOf(host, user);
    refusedKeys().remove(key);
    if (password.isEmpty()) {
        sessionCopies().remove(key);
        startJob<QKeychain::DeletePasswordJob>(key)->start();
        return;
    }
    sessionCopies().insert(key, password);
    auto* job = startJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(password);
    // The store's refusal is known only here: without a word the password
    // would be gone at the next start with nothing having said so.
    QObject::connect(job, &QKeychain::Job::finished, QCoreApplication::instance(),
                     [host, user, key, password](QKeychain::Job* j) {
                         if (j->error() == QKeychain::NoError || sessionCopies().value(key) != password)
                             return; // kept, or a newer password has taken its place
                         refusedKeys().insert(key);
                         // A copy: a listener may add another.
                         const std::vector<RefusalListener> all = refusalListeners();
                         for (const RefusalListener& l : all)
                             if (l.context)
                                 l.refused(host, user);
                     });
    job->start();
}

void read(const QString& host, const QString& user, QObject* context, std::function<void(const Answer&)> done)
{
    const QString key = keyOf(host, user);
    if (auto it = sessionCopies().constFind(key); it != sessionCopies().constEnd()) {
        done(Answer{*it, true, false, refusedKeys().contains(key)});
        return;
    }
    // The first of the store's answer and the limit decides; a store that
    // answers after the limit is still heard, once, and a limit that passes
    // after the answer is not.
    enum class Heard { Nothing, Limit, Store };
    auto heard = std::make_shared<Heard>(Heard::Nothing);
    auto decide = [heard, done, guard = QPointer<QObject>(context)](const Answer& a, bool fromStore) {
        if (!guard || *heard == Heard::Store)
            return;
        if (*heard == Heard::Limit && (!fromStore || !a.answered))
            return;
        *heard = fromStore ? Heard::Store : Heard::Limit;
        done(a);
    };
    auto* job = startJob<QKeychain::ReadPasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, context, [decide, key](QKeychain::Job* j) {
        auto* r = static_cast<QKeychain::ReadPasswordJob*>(j);
        Answer a;
        a.answered = r->error() == QKeychain::NoError || r->error() == QKeychain::EntryNotFound;
        a.noService = r->error() == QKeychain::NoBackendAvailable;
        if (r->error() == QKeychain::NoError) {
            a.password = r->textData();
            if (!a.password.isEmpty())
                sessionCopies().insert(key, a.password);
        }
        decide(a, true);
    });
    QTimer::singleShot(readLimitMs, context, [decide] { decide(Answer{}, false); });
    job->start();
}

bool firstUnansweredThisSession()
{
    return !std::exchange(toldUnanswered, true);
}

void forgetSessionCopies()
{
    sessionCopies().clear();
    refusedKeys().clear();
    toldUnanswered = false;
}

} // namespace ftpsecret
