/*
 * Starts the built program as a separate grouped process under the offscreen platform, with its
 * data folder in the test's temporary folder. It then checks that the program keeps running and
 * ends when terminated.
 */
#include <QProcess>
#include <QProcessEnvironment>

#include "support/fixture.h"
#include "support/groupedprocess.h"

using ProgramTest = PellivoTest;

// The program starts under the offscreen platform, keeps running, and closes
// when asked to terminate.
TEST_F(ProgramTest, StartsAndCloses)
{
    GroupedProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Keeps the program's data files in the test's temporary folder.
    env.insert(QStringLiteral("XDG_DATA_HOME"), tempPath(QStringLiteral("data")));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PELLIVO_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // If the program exits within 1.5 seconds, its error output is printed with the failure.
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().constData();
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
}
