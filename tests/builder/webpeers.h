// The real peers of the pages an album carries, started by the tests on this
// machine: PHP's linter and built-in web server, an HTTP client that keeps
// cookies like a browser, and headless Chromium. Every wait is bounded.
#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "support/groupedprocess.h"

class QNetworkAccessManager;

namespace webpeers {

// The PHP command-line program, or "" when it is not installed.
QString phpProgram();
// The Chromium program, or "" when it is not installed.
QString chromiumProgram();

// `php -l` of one file: "" when it passes, else PHP's report.
QString phpLint(const QString& file);

// PHP's built-in server on 127.0.0.1 and a free port, serving `root`, with
// its session files in `sessionFolder`. Stopped when destroyed, with the
// workers it forked (PHP_CLI_SERVER_WORKERS).
class PhpServer {
public:
    PhpServer(const QString& root, const QString& sessionFolder);
    ~PhpServer();
    bool running() const { return port_ > 0; }
    // The address of `path` (already percent-encoded where needed).
    QString url(const QString& path) const;
    QString log() const;
    // The server's process group: the server and every worker it forked.
    qint64 group() const { return process_.group(); }

private:
    GroupedProcess process_;
    int port_ = 0;
};

struct Reply {
    int status = 0;
    QByteArray body;
};

// A browser-like client: one cookie jar for all its requests.
class Client {
public:
    Client();
    ~Client();
    Reply get(const QString& url);
    // Posts the fields as application/x-www-form-urlencoded, as a form does.
    Reply post(const QString& url, const QList<QPair<QString, QString>>& fields);

private:
    std::unique_ptr<QNetworkAccessManager> net_;
};

// The page's DOM after `virtualMilliseconds` of virtual time in headless
// Chromium; "" when Chromium failed.
QString chromiumDom(const QString& file, int virtualMilliseconds);
// A screenshot of the page at `url` into `png`; false when it failed.
bool chromiumScreenshot(const QString& url, const QString& png, int width = 900, int height = 700);

} // namespace webpeers
