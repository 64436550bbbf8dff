#pragma once

#include <string>

namespace test {

// Keeps a test process from leaving folders or fixture processes behind, on
// every path, a killed test (kill -9, a time-out) included. Every temporary
// file of the process and of the programs it starts goes below one private
// folder: TMPDIR points there for the life of the object. The folder is
// removed when the object goes; should the process die first, a reaper
// removes it: a detached shell started at construction that waits for the
// end of a pipe only this process holds. The fixture processes end with it
// (the fake daemon's services end once their home folder is gone; workers,
// the fake daemon run directly and the fake backend program die with their
// parent).
//
// Construct it first thing in main(), before any thread is started.
class TestSandbox {
public:
    TestSandbox();
    ~TestSandbox();
    TestSandbox(const TestSandbox &) = delete;
    TestSandbox &operator=(const TestSandbox &) = delete;

    // The private folder (TMPDIR); empty when it could not be made, in which
    // case nothing was changed.
    const std::string &root() const { return m_root; }

private:
    std::string m_root;
    int m_reaperPipe = -1;  // write end; the reaper acts when it closes
};

}  // namespace test
