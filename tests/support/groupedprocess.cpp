#include "support/groupedprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSet>
#include <QThread>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A pipe whose write end only this program holds (close-on-exec, so no
// program it starts keeps it): a read of the other end ends when this
// program has ended, however it ended.
int programEndPipe()
{
    static const int readEnd = [] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return -1;
        return ends[0]; // ends[1] stays open, unused, for the program's life
    }();
    return readEnd;
}

// Reads until the test program's end, then kills its own group.
char shell[] = "/bin/sh";
char dashC[] = "-c";
char watch[] = "while read -r line; do :; done; kill -9 0";
char* const watcherArgs[] = {shell, dashC, watch, nullptr};
char* const noEnvironment[] = {nullptr};

// Runs in the child between its fork and its exec, on memory it may share
// with this program (Qt starts it with vfork semantics): system calls only.
// The child leads a group of its own and leaves a watcher in it, forked twice
// so the watcher is no child of the program being started.
void leadOwnGroup(int endPipe)
{
    ::setpgid(0, 0);
    if (endPipe < 0)
        return;
    const pid_t middle = ::_Fork();
    if (middle == 0) {
        if (::_Fork() == 0) {
            ::dup2(endPipe, STDIN_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::close_range(3, ~0U, 0);
            ::execve(shell, watcherArgs, noEnvironment);
        }
        ::_exit(0);
    }
    if (middle > 0)
        ::waitpid(middle, nullptr, 0);
}

struct Running {
    qint64 pid, parent, group;
};

// Every process that runs now (zombies left out), read from /proc.
QList<Running> runningProcesses()
{
    QList<Running> found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(QLatin1String(entry->d_name)));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        // "pid (name) state ppid pgrp ...": the name may hold blanks and ")".
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        char state = 0;
        long parent = 0, group = 0;
        if (close > 0 && std::sscanf(line.constData() + close + 1, " %c %ld %ld", &state, &parent, &group) == 3
            && state != 'Z' && state != 'X')
            found.append({QByteArray(entry->d_name).toLongLong(), parent, group});
    }
    ::closedir(proc);
    return found;
}

// The processes below `pid`, also those that left its group for one of their
// own (as vsftpd's sessions do).
QSet<qint64> descendantsOf(qint64 pid)
{
    const QList<Running> all = runningProcesses();
    QSet<qint64> below;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Running& r : all)
            if ((r.parent == pid || below.contains(r.parent)) && !below.contains(r.pid)) {
                below.insert(r.pid);
                grew = true;
            }
    }
    return below;
}

int stillRunning(qint64 group, const QSet<qint64>& others)
{
    int n = 0;
    for (const Running& r : runningProcesses())
        n += r.group == group || others.contains(r.pid);
    return n;
}

void signalAll(qint64 group, const QSet<qint64>& others, int signal)
{
    ::kill(-pid_t(group), signal);
    for (qint64 pid : others)
        ::kill(pid_t(pid), signal);
}

bool allGone(qint64 group, const QSet<qint64>& others, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (stillRunning(group, others) > 0) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

GroupedProcess::GroupedProcess(QObject* parent) : QProcess(parent)
{
    setChildProcessModifier([endPipe = programEndPipe()] { leadOwnGroup(endPipe); });
    connect(this, &QProcess::started, this, [this] { group_ = processId(); });
}

GroupedProcess::~GroupedProcess()
{
    stop();
}

void GroupedProcess::stop(int graceMs)
{
    const qint64 group = group_ > 0 ? group_ : processId();
    if (group > 0) {
        const QSet<qint64> below = processId() > 0 ? descendantsOf(processId()) : QSet<qint64>{};
        signalAll(group, below, SIGTERM);
        signalAll(group, below, SIGCONT); // a stopped one acts on the SIGTERM
        if (!allGone(group, below, graceMs)) {
            signalAll(group, below, SIGKILL);
            allGone(group, below, 10000);
        }
    }
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished(10000);
    }
    group_ = 0;
}

int runningInGroup(qint64 pgid)
{
    return stillRunning(pgid, {});
}

int runningWithArgument(const QByteArray& argument)
{
    int n = 0;
    for (const Running& r : runningProcesses()) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(r.pid));
        n += cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(argument);
    }
    return n;
}
