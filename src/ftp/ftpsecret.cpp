#include "ftp/ftpsecret.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace ftpsecret {

namespace {

const QString kService = QStringLiteral("Pellivo Web Albums FTP");
// A locked store may ask the user to unlock it; past this the store counts as absent.
constexpr int kStoreWaitMs = 120000;

QHash<QString, QString>& sessionCopies()
{
    static QHash<QString, QString> copies;
    return copies;
}

QString keyOf(const QString& host, const QString& user)
{
    return user + QLatin1Char('@') + host;
}

// Runs a keychain job to its end on a local event loop; true when it succeeded.
bool run(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a clear-text settings file
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(kStoreWaitMs, &loop, &QEventLoop::quit);
    job.start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done && job.error() == QKeychain::NoError;
}

} // namespace

bool store(const QString& host, const QString& user, const QString& password)
{
    const QString key = keyOf(host, user);
    if (password.isEmpty()) {
        sessionCopies().remove(key);
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        return run(job);
    }
    sessionCopies().insert(key, password);
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(password);
    return run(job);
}

QString read(const QString& host, const QString& user)
{
    const QString key = keyOf(host, user);
    if (auto it = sessionCopies().constFind(key); it != sessionCopies().constEnd())
        return *it;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    if (!run(job))
        return {};
    const QString password = job.textData();
    if (!password.isEmpty())
        sessionCopies().insert(key, password);
    return password;
}

void forgetSessionCopies()
{
    sessionCopies().clear();
}

} // namespace ftpsecret
