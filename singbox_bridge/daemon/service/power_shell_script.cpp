/*
 * Builds the text pieces of the elevated command on Windows: quoting for PowerShell single-quoted
 * literals and for the Windows command-line parser, a script that starts a program with the
 * "runas" verb and exits with a code that tells what happened, and the powershell.exe arguments
 * that carry that script. elevationScript nests the two quotings: the arguments are first joined
 * as one Windows command line, and that whole line is then quoted as a PowerShell literal. The
 * functions are pure string work with no shared state.
 */
#include "singbox_bridge/daemon/service/power_shell_script.h"

namespace PowerShellScript {

namespace {
// U+0027 and the four typographic single quotes PowerShell accepts in its place.
bool isPowerShellSingleQuote(QChar c) {
    const char16_t u = c.unicode();
    // Five characters count: U+0027 and the range U+2018 to U+201B.
    return u == u'\'' || (u >= 0x2018 && u <= 0x201B);
}

// The white-space class of regular expressions (\s): the Unicode space
// separators, the ASCII control blanks, the line and paragraph separators and
// the byte-order mark.
bool isRegExpWhiteSpace(QChar c) {
    switch (c.unicode()) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
        case 0xFEFF:
            return true;
        default:
            // Besides the listed code points, the space separators U+2000 to U+200A.
            return c.unicode() >= 0x2000 && c.unicode() <= 0x200A;
    }
}
}  // namespace

QString powerShellQuote(const QString &text) {
    QString quoted;
    // Two extra characters for the enclosing quotes; each doubled quote may still grow the string.
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('\'');
    for (const QChar c : text) {
        quoted += c;
        // Each quote is doubled as the same character: "it's" becomes 'it''s', and a ’ becomes ’’.
        if (isPowerShellSingleQuote(c)) quoted += c;
    }
    quoted += QLatin1Char('\'');
    return quoted;
}

QString windowsCommandLineQuote(const QString &text) {
    // An empty argument must still come out as "", or the parser would drop it.
    bool needsQuotes = text.isEmpty();
    // Backslashes alone do not force quoting, because the parser gives them meaning only before a
    // double quote: C:\dir comes back unchanged.
    for (const QChar c : text) needsQuotes = needsQuotes || c == QLatin1Char('"') || isRegExpWhiteSpace(c);
    if (!needsQuotes) return text;

    QString quoted(QLatin1Char('"'));
    // Backslashes are counted rather than copied, because how they are written depends on what
    // follows the run.
    qsizetype backslashes = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n+1: each one doubled, plus one that escapes the
        // quote. For example, a\"b becomes "a\\\"b", which the parser reads back as a\"b.
        if (c == QLatin1Char('"'))
            quoted += QString(backslashes * 2 + 1, QLatin1Char('\\'));
        else
            quoted += QString(backslashes, QLatin1Char('\\'));
        quoted += c;
        backslashes = 0;
    }
    // A run at the end comes right before the closing quote, so it is doubled: "C:\my dir\" is
    // written as "C:\my dir\\".
    quoted += QString(backslashes * 2, QLatin1Char('\\'));
    quoted += QLatin1Char('"');
    return quoted;
}

QString windowsCommandLine(const QStringList &arguments) {
    QStringList quoted;
    quoted.reserve(arguments.size());
    for (const QString &argument : arguments) quoted.append(windowsCommandLineQuote(argument));
    return quoted.join(QLatin1Char(' '));
}

QString elevationScript(const QString &executable, const QStringList &arguments) {
    // The try block starts the program through ShellExecute, which raises the prompt, and exits
    // with the child's code. The catch block walks the chain of inner exceptions for a
    // Win32Exception whose native code is kDeclinedExitCode; any other failure exits with
    // kStartFailedExitCode.
    const QStringList lines{
        QStringLiteral("try {"),
        QStringLiteral("$startInfo = [System.Diagnostics.ProcessStartInfo]::new()"),
        QStringLiteral("$startInfo.FileName = ") + powerShellQuote(executable),
        QStringLiteral("$startInfo.Arguments = ") + powerShellQuote(windowsCommandLine(arguments)),
        QStringLiteral("$startInfo.UseShellExecute = $true"),
        QStringLiteral("$startInfo.Verb = 'runas'"),
        QStringLiteral("$startInfo.WindowStyle = [System.Diagnostics.ProcessWindowStyle]::Hidden"),
        QStringLiteral("$process = [System.Diagnostics.Process]::Start($startInfo)"),
        QStringLiteral("$process.WaitForExit()"),
        QStringLiteral("exit $process.ExitCode"),
        QStringLiteral("} catch {"),
        QStringLiteral("$exception = $_.Exception"),
        QStringLiteral("while ($null -ne $exception) {"),
        QStringLiteral("if ($exception -is [System.ComponentModel.Win32Exception] -and "
                       "$exception.NativeErrorCode -eq %1) {")
            .arg(kDeclinedExitCode),
        QStringLiteral("exit %1").arg(kDeclinedExitCode),
        QStringLiteral("}"),
        QStringLiteral("$exception = $exception.InnerException"),
        QStringLiteral("}"),
        QStringLiteral("exit %1").arg(kStartFailedExitCode),
        QStringLiteral("}"),
    };
    return lines.join(QLatin1Char('\n'));
}

// -NoProfile keeps the user's profile scripts out of the run. The whole script is passed as the
// single argument after -Command.
QStringList powerShellArguments(const QString &script) {
    return {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-WindowStyle"),
            QStringLiteral("Hidden"),     QStringLiteral("-Command"),        script};
}

}  // namespace PowerShellScript
