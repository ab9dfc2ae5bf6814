// The recording web server ends with every worker PHP forked for it.
#include "recorder.h"
#include "support/fixture.h"
#include "support/groupedprocess.h"

using RecorderTest = PellivoTest;

TEST_F(RecorderTest, ItsWorkersEndWithIt)
{
    auto server = std::make_unique<Recorder>();
    if (!server->running())
        GTEST_SKIP() << "php is not installed";
    // PHP's server names its address on its command line, and so do its workers.
    const QByteArray address = server->base().mid(int(qstrlen("http://"))).toLatin1();
    // The server and its four workers, once all are forked.
    int running = 0;
    EXPECT_TRUE(waitFor([&] { return (running = runningWithArgument(address)) >= 5; })) << running;
    server.reset();
    EXPECT_EQ(runningWithArgument(address), 0) << "of " << running;
}
