// A process a test starts ends with everything it forked: when the test stops
// it, and when the test program itself is killed before it could.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <iostream>

#include "support/fixture.h"
#include "support/groupedprocess.h"

namespace {

using GroupedProcessTest = PellivoTest;

// A program that forks two children and waits for them, as a server with
// workers does.
const QStringList kParentOfTwo{QStringLiteral("-c"), QStringLiteral("sleep 300 & sleep 300 & wait")};

bool eventually(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST_F(GroupedProcessTest, StopEndsTheChildrenItForked)
{
    GroupedProcess p;
    p.start(QStringLiteral("sh"), kParentOfTwo);
    ASSERT_TRUE(p.waitForStarted(10000));
    const qint64 group = p.group();
    ASSERT_EQ(group, p.processId());
    // The shell, its two children and the watcher.
    ASSERT_TRUE(eventually([&] { return runningInGroup(group) == 4; })) << runningInGroup(group);
    p.stop();
    EXPECT_EQ(runningInGroup(group), 0);
    EXPECT_EQ(p.state(), QProcess::NotRunning);

    // A leader that ended on its own leaves its children to the stop.
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 300 & exit 0")});
    ASSERT_TRUE(p.waitForStarted(10000));
    const qint64 second = p.group();
    ASSERT_TRUE(p.waitForFinished(10000));
    ASSERT_TRUE(eventually([&] { return runningInGroup(second) == 2; })) << runningInGroup(second);
    p.stop();
    EXPECT_EQ(runningInGroup(second), 0);
}

// Run only by the test below, in a program of its own: starts a group, says
// which, and waits to be killed.
TEST_F(GroupedProcessTest, DISABLED_HoldsAGroupUntilKilled)
{
    GroupedProcess p;
    p.start(QStringLiteral("sh"), kParentOfTwo);
    ASSERT_TRUE(p.waitForStarted(10000));
    std::cout << "group " << p.group() << std::endl;
    QThread::sleep(120);
}

TEST_F(GroupedProcessTest, TheGroupEndsWhenTheTestProgramIsKilled)
{
    GroupedProcess holder; // gone with this test program, should it fail
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=GroupedProcessTest.DISABLED_HoldsAGroupUntilKilled"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(holder.waitForStarted(10000));
    qint64 group = 0;
    QElapsedTimer clock;
    clock.start();
    while (group == 0 && clock.elapsed() < 60000 && holder.state() == QProcess::Running) {
        holder.waitForReadyRead(1000);
        while (holder.canReadLine() && group == 0) {
            const QByteArray line = holder.readLine().trimmed();
            if (line.startsWith("group "))
                group = line.mid(6).toLongLong();
        }
    }
    ASSERT_GT(group, 0) << holder.readAll().constData();
    ASSERT_TRUE(eventually([&] { return runningInGroup(group) == 4; })) << runningInGroup(group);

    // Killed as a timed-out test is: no destructor, no handler runs.
    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(eventually([&] { return runningInGroup(group) == 0; })) << runningInGroup(group);
}
