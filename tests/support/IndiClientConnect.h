#pragma once
// Connects an INDI client as the program's tick does: the connection begun, then finished at later
// turns of the event loop (which keeps serving a scripted server of the test's own thread).
#include "telescope/MyIndi.h"

#include <QTest>

namespace testsupport
{

// True when the client reached its server (within the client's own connection time and a margin).
inline bool ConnectIndiClient(MyIndi &client)
{
    client.BeginConnectServer();
    MyIndi::Connecting state = MyIndi::Connecting::Waiting;
    (void)QTest::qWaitFor(
        [&] {
            state = client.ContinueConnectServer();
            return state != MyIndi::Connecting::Waiting;
        },
        MyIndi::kConnectTimeoutMs + 5000);
    return state == MyIndi::Connecting::Connected;
}

} // namespace testsupport
