/*
 * Finds, starts and talks to the local programs the tests use: it lints PHP files, runs PHP's
 * built-in server on a free loopback port, sends GET and form POST requests through one
 * cookie-keeping network manager, and runs headless Chromium for a DOM dump or a screenshot. The
 * linter and Chromium runs go through runBounded, which kills a program that overruns. Each
 * request goes through finish, which waits in a local event loop for a fixed time at most. A
 * PhpServer should report running() before its url() is used, because port_ stays 0 when no start
 * succeeded.
 */
#include "webpeers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace webpeers {

namespace {

constexpr int kProcessWaitMs = 60000;
constexpr int kRequestWaitMs = 30000;

// Listening on port 0 lets the system pick a port, and the probe closes on return. The port is
// free only at that moment, which is why PhpServer tries up to three times.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool accepts(int port)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(port));
    return s.waitForConnected(200);
}

// The loop quits on finished or after kRequestWaitMs. On timeout the reply is aborted and the
// Reply keeps status 0 and an empty body; a reply with no HTTP status also gives 0.
Reply finish(QNetworkReply* reply)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kRequestWaitMs);
    // A reply that has already finished will not emit finished again, so entering the loop would
    // only wait out the timeout.
    if (!reply->isFinished())
        loop.exec();
    Reply r;
    if (reply->isFinished()) {
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.body = reply->readAll();
    } else {
        reply->abort();
    }
    reply->deleteLater();
    return r;
}

QByteArray formEncode(const QString& text)
{
    // Blanks as "+", everything but letters, digits and "-._*" as %XX.
    QByteArray out;
    for (char c : text.toUtf8()) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '*')
            out += c;
        else if (c == ' ')
            out += '+';
        else
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

QStringList chromiumArguments(const QString& profile)
{
    return {QStringLiteral("--headless"),
            QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"),
            QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"),
            QStringLiteral("--no-first-run"),
            QStringLiteral("--user-data-dir=") + profile};
}

// Returns false when the program did not start within 10 s, when it overran ms (it is then killed
// and given 5 s to end), or when it crashed. A nonzero exit code still returns true, so callers
// check exitCode as phpLint does.
bool runBounded(QProcess& p, const QString& program, const QStringList& args, int ms)
{
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return false;
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit;
}

} // namespace

QString phpProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("php"));
}

QString chromiumProgram()
{
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString phpLint(const QString& file)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!runBounded(p, phpProgram(), {QStringLiteral("-l"), file}, kProcessWaitMs))
        return QStringLiteral("php -l did not finish");
    const QString report = QString::fromUtf8(p.readAll());
    // With merged channels the report holds both stdout and stderr.
    return p.exitCode() == 0 ? QString() : report;
}

PhpServer::PhpServer(const QString& root, const QString& sessionFolder)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Attempts stop once port_ is set; a port taken between the probe and the start shows up as a
    // server that exits or never accepts.
    for (int attempt = 0; attempt < 3 && port_ == 0; ++attempt) {
        const int port = freePort();
        if (port == 0)
            continue;
        process_.start(phpProgram(), {QStringLiteral("-d"), QStringLiteral("session.save_path=") + sessionFolder,
                                      QStringLiteral("-d"), QStringLiteral("display_errors=1"),
                                      QStringLiteral("-d"), QStringLiteral("error_reporting=E_ALL"),
                                      QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port),
                                      QStringLiteral("-t"), root});
        if (!process_.waitForStarted(10000))
            continue;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && process_.state() == QProcess::Running) {
            if (accepts(port)) {
                port_ = port;
                break;
            }
            QThread::msleep(50);
        }
        // Stopped before the next attempt so a half-started server does not linger.
        if (port_ == 0)
            process_.stop();
    }
}

PhpServer::~PhpServer()
{
    process_.stop();
}

QString PhpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_) + path;
}

QString PhpServer::log() const
{
    // Reading consumes the buffered output, so each call returns only what was written since the
    // previous call.
    return QString::fromUtf8(const_cast<GroupedProcess&>(process_).readAll());
}

Client::Client() : net_(std::make_unique<QNetworkAccessManager>())
{
    net_->setProxy(QNetworkProxy::NoProxy);
    // The jar is parented to the manager and dies with it. Cookies set by one response go out on
    // later requests.
    net_->setCookieJar(new QNetworkCookieJar(net_.get()));
}

Client::~Client() = default;

Reply Client::get(const QString& url)
{
    return finish(net_->get(QNetworkRequest(QUrl(url, QUrl::StrictMode))));
}

Reply Client::post(const QString& url, const QList<QPair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Fields ("name","A B") and ("x","1") give "name=A+B&x=1".
        body += formEncode(name) + '=' + formEncode(value);
    }
    QNetworkRequest request{QUrl(url, QUrl::StrictMode)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return finish(net_->post(request, body));
}

QString chromiumDom(const QString& file, int virtualMilliseconds)
{
    // p is destroyed before profile, so the browser has ended before its profile folder is
    // removed.
    QTemporaryDir profile;
    GroupedProcess p; // the browser's helpers end with it
    QStringList args = chromiumArguments(profile.path());
    args << QStringLiteral("--virtual-time-budget=%1").arg(virtualMilliseconds) << QStringLiteral("--dump-dom")
         << QUrl::fromLocalFile(file).toString();
    // Also "" when Chromium is not installed, since starting an empty program fails.
    if (!runBounded(p, chromiumProgram(), args, kProcessWaitMs))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool chromiumScreenshot(const QString& url, const QString& png, int width, int height)
{
    QTemporaryDir profile;
    GroupedProcess p; // the browser's helpers end with it
    QStringList args = chromiumArguments(profile.path());
    // Removed first so that a stale file cannot pass the exists check.
    QFile::remove(png);
    args << QStringLiteral("--screenshot=") + png << QStringLiteral("--window-size=%1,%2").arg(width).arg(height)
         << QStringLiteral("--hide-scrollbars") << url;
    return runBounded(p, chromiumProgram(), args, kProcessWaitMs) && QFile::exists(png);
}

} // namespace webpeers
