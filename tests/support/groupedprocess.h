// A process a test starts that outlives one call (a web or FTP server, a
// browser, a bus, the program itself) runs as the leader of a process group
// of its own, and ends with everything it forked: its group, and what left
// the group for one of its own (vsftpd's sessions). The group also ends when
// the test program itself ends in any way (a failed assertion, a crash, a
// kill): a small watcher in the group waits on a pipe only the test program
// holds open. (A session that left the group ends then with its client, the
// test program.)
#pragma once
#include <QProcess>

class GroupedProcess : public QProcess {
public:
    explicit GroupedProcess(QObject* parent = nullptr);
    ~GroupedProcess() override;

    // The process group of the last start (the leader's id); 0 before one.
    qint64 group() const { return group_; }
    // Ends the group and every process below the leader: SIGTERM, then
    // SIGKILL to whatever is left after `graceMs`; returns once none of them
    // runs and the leader is reaped.
    void stop(int graceMs = 5000);

private:
    qint64 group_ = 0;
};

// The processes of group `pgid` that still run (zombies not counted).
int runningInGroup(qint64 pgid);
// The processes that still run with `argument` as one word of their command
// line, whatever their group: what a server left behind.
int runningWithArgument(const QByteArray& argument);
