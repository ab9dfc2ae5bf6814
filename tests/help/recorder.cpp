/*
 * Runs PHP's built-in web server over a temporary directory and steers it entirely through files.
 * Both scripts under ver/ number each post from a locked counter file, store the decoded post as
 * posts/NNN.json, optionally wait on hold-n until release-n appears, and answer from answer-n or
 * the shared answer file with its .status companion. The Recorder methods only write or read these
 * files, so a test sets replies before a post arrives and polls done-n and the posts folder for
 * results. The constructor points the maker's web address at the server, and the destructor clears
 * it.
 */
#include "recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QThread>

#include "settings/makeraddress.h"

namespace {

// Post numbers come from the counter under an exclusive flock, so concurrent workers never share a
// number. A held post waits at most 1500 × 20 ms = 30 s for its release file; with no answer file
// the status is 200 and the body is empty.
const char kScript[] = R"PHP(<?php
$root = dirname(__DIR__);
$lock = fopen("$root/counter", "c+");
flock($lock, LOCK_EX);
$n = intval(stream_get_contents($lock)) + 1;
ftruncate($lock, 0);
rewind($lock);
fwrite($lock, strval($n));
fflush($lock);
flock($lock, LOCK_UN);
fclose($lock);
$raw = file_get_contents('php://input');
$record = ['script' => basename($_SERVER['SCRIPT_NAME']), 'fields' => (object)$_POST,
           'order' => array_keys($_POST), 'type' => $_SERVER['CONTENT_TYPE'] ?? '', 'raw' => $raw];
file_put_contents(sprintf('%s/posts/%03d.json', $root, $n), json_encode($record));
if (file_exists("$root/hold-$n")) {
    for ($i = 0; $i < 1500 && !file_exists("$root/release-$n"); $i++)
        usleep(20000);
}
$answer = file_exists("$root/answer-$n") ? "$root/answer-$n" : "$root/answer";
$status = file_exists("$answer.status") ? intval(file_get_contents("$answer.status")) : 200;
http_response_code($status);
echo file_exists($answer) ? file_get_contents($answer) : '';
touch("$root/done-$n");
)PHP";

// An unopened file is left as it was, and write errors are ignored.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

Recorder::Recorder()
{
    // Without a PHP program server_ stays null and running() is false, which the tests turn into a
    // skip.
    if (webpeers::phpProgram().isEmpty())
        return;
    QDir root(root_.path());
    root.mkpath(QStringLiteral("ver"));
    root.mkpath(QStringLiteral("posts"));
    root.mkpath(QStringLiteral("sessions"));
    writeFile(root.filePath(QStringLiteral("ver/update.php")), kScript);
    writeFile(root.filePath(QStringLiteral("ver/feedback.php")), kScript);
    // Several workers, so a held reply does not hold up the next post.
    qputenv("PHP_CLI_SERVER_WORKERS", "4");
    server_ = std::make_unique<webpeers::PhpServer>(root_.path(), root.filePath(QStringLiteral("sessions")));
    // Unset right after the server starts, so later processes do not inherit it.
    qunsetenv("PHP_CLI_SERVER_WORKERS");
    if (running())
        maker::setWebAddress(base());
}

Recorder::~Recorder()
{
    maker::setWebAddress(QString());
}

QString Recorder::base() const
{
    QString url = server_->url(QString());
    url.chop(1);
    return url;
}

void Recorder::answer(int status, const QString& body)
{
    writeFile(root_.filePath(QStringLiteral("answer")), body.toUtf8());
    writeFile(root_.filePath(QStringLiteral("answer.status")), QByteArray::number(status));
}

void Recorder::answer(int n, int status, const QString& body)
{
    const QString name = QStringLiteral("answer-%1").arg(n);
    writeFile(root_.filePath(name), body.toUtf8());
    writeFile(root_.filePath(name + QStringLiteral(".status")), QByteArray::number(status));
}

void Recorder::hold(int n)
{
    writeFile(root_.filePath(QStringLiteral("hold-%1").arg(n)), "");
}

void Recorder::release(int n)
{
    writeFile(root_.filePath(QStringLiteral("release-%1").arg(n)), "");
}

bool Recorder::answered(int n) const
{
    return QFile::exists(root_.filePath(QStringLiteral("done-%1").arg(n)));
}

int Recorder::postCount() const
{
    // Counts stored files, so it rises as soon as PHP writes a post, before any hold or answer.
    return int(QDir(root_.filePath(QStringLiteral("posts"))).entryList({QStringLiteral("*.json")}).size());
}

QJsonObject Recorder::post(int n) const
{
    // Names carry three zero-padded digits to match sprintf('%03d'): post 1 is posts/001.json.
    QFile f(root_.filePath(QStringLiteral("posts/%1.json").arg(n, 3, 10, QLatin1Char('0'))));
    // A missing or unreadable post yields an empty object.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // Gives up after 20000 ms; each round handles events for up to 20 ms and then sleeps 5 ms.
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void settle(int rounds)
{
    // The default 40 rounds sleep at least 400 ms in all, besides the event handling.
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

int closedPort()
{
    QTcpServer probe;
    // If no port can be bound, port 1 is returned.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    // The port was free a moment ago, and nothing listens on it once probe is destroyed.
    return probe.serverPort(); // closed again when `probe` goes
}
