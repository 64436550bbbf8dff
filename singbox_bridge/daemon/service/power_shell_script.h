#pragma once

#include <QString>
#include <QStringList>

// The pieces of the elevated service command on Windows. PowerShell raises the
// UAC prompt through ShellExecute's "runas" verb and reports what happened in
// its exit code. Plain text functions, so that they are exercised on every
// platform; only starting the process is Windows code.
namespace PowerShellScript {

// Exit codes of the script besides the daemon command's own.
inline constexpr int kDeclinedExitCode = 1223;     // ERROR_CANCELLED: the user declined the prompt
inline constexpr int kStartFailedExitCode = 1224;  // the elevated process could not be started

// A PowerShell single-quoted string literal. Every single quote is doubled,
// including the typographic ones (U+2018 to U+201B), which PowerShell also
// reads as single quotes: "O’Brien" must not end the literal early.
QString powerShellQuote(const QString &text);

// One argument quoted so that the Windows command-line parser
// (CommandLineToArgvW, the C runtime) gives it back unchanged.
QString windowsCommandLineQuote(const QString &text);

// The arguments quoted one by one and joined with single blanks.
QString windowsCommandLine(const QStringList &arguments);

// The twenty-line script (lines joined with a line feed) that starts
// `executable` with `arguments` elevated and hidden, waits for it and exits
// with its exit code; 1223 when the prompt was declined, 1224 when starting
// failed otherwise.
QString elevationScript(const QString &executable, const QStringList &arguments);

// The arguments of powershell.exe that run `script`.
QStringList powerShellArguments(const QString &script);

}  // namespace PowerShellScript
