#include <QCoreApplication>
#include <gtest/gtest.h>

#include "shared/app_logger.h"
#include "support/test_sandbox.h"

// Every test binary runs its cases inside a Qt application so that event-loop
// based code (timers, sockets, processes, coroutines) works.
int main(int argc, char **argv) {
    // First: nothing the tests write to temporary folders outlives them.
    const test::TestSandbox sandbox;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Keep test output readable; the history is still recorded and asserted on.
    if (!qEnvironmentVariableIsSet("TAVRINOR_TEST_LOG")) appLogger().setConsoleOutput(false);
    return RUN_ALL_TESTS();
}
