#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>

// How an elevated command ended.
struct ElevatedExit {
    bool declined = false;  // the user refused the administrator prompt; nothing ran
    int exitCode = 0;       // the command's exit code when it ran

    static ElevatedExit ranWith(int exitCode) { return ElevatedExit{false, exitCode}; }
    static ElevatedExit userDeclined() { return ElevatedExit{true, 0}; }
    friend bool operator==(const ElevatedExit &, const ElevatedExit &) = default;
};

// Runs one program with administrator rights, after the platform's prompt.
// The program and its arguments always travel as a list: nothing here builds a
// shell command from them.
class Elevator {
public:
    virtual ~Elevator() = default;

    // Runs `program` with `arguments` elevated and waits until it ended (the
    // user may take as long as they like over the prompt). Throws ProcessError
    // when the elevation tool itself cannot be started.
    virtual QCoro::Task<ElevatedExit> run(QString program, QStringList arguments) = 0;

    // The platform's elevator: the UAC prompt through PowerShell on Windows,
    // pkexec elsewhere.
    static std::shared_ptr<Elevator> platformDefault();
};
