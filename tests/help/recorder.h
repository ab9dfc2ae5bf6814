// A recording web server for the help windows' posts: PHP's built-in server
// on 127.0.0.1 running two small scripts (/ver/update.php and
// /ver/feedback.php) that store every post as PHP decoded it and answer from
// a table set by the test. While it runs, the maker's address points at it.
#pragma once
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "builder/webpeers.h"

class Recorder {
public:
    Recorder();
    ~Recorder();
    bool running() const { return server_ && server_->running(); }
    QString base() const;

    // The answer to every post, or to post number n (from 1) only.
    void answer(int status, const QString& body);
    void answer(int n, int status, const QString& body);
    // Post n waits before answering until release(n).
    void hold(int n);
    void release(int n);
    // True once the server finished answering post n.
    bool answered(int n) const;

    int postCount() const;
    // Post n (from 1): "script", "fields" (name -> value), "order" (names in
    // body order), "type" (content type), "raw" (the body).
    QJsonObject post(int n) const;

private:
    QTemporaryDir root_;
    std::unique_ptr<webpeers::PhpServer> server_;
};

// Runs the event loop until `done` holds or about 20 seconds passed.
bool waitFor(const std::function<bool()>& done);
// Runs the event loop for a little while (replies that should not come).
void settle(int rounds = 40);

// A port on 127.0.0.1 where nothing listens.
int closedPort();
