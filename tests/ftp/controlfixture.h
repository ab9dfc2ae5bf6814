// The control connection's tests: a fixture that connects a test owner to a
// scripted server and logs it in.
#pragma once
#include "ftpharness.h"
#include "support/fixture.h"

class ControlTest : public PellivoTest {
protected:
    // Connects `owner` to `server` and waits for the greeting to be awaited.
    void open(TestOwner& owner, ScriptedServer& server, const QString& folder = {})
    {
        owner.control.RemotePort = server.port();
        ASSERT_TRUE(owner.control.DoConnectTo(QStringLiteral("127.0.0.1"), QStringLiteral("u"),
                                              QStringLiteral("p"), folder));
        ASSERT_TRUE(server.waitForPeer());
        ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2; }));
    }
    // Logs in with 220 / 331 / 230.
    void logIn(TestOwner& owner, ScriptedServer& server)
    {
        open(owner, server);
        server.send("220 Ready\r\n");
        ASSERT_TRUE(server.waitForCommands(1));
        server.send("331 Password\r\n");
        ASSERT_TRUE(server.waitForCommands(2));
        server.send("230 In\r\n");
        ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2104; }));
    }
    // Lets the event loop run a little so nothing pending is missed.
    static void settle() { waitUntil([] { return false; }, 200); }
};

