/*
 * Tests the helpers that build the Windows elevation command. elevationScript writes a PowerShell
 * program that starts the daemon with the runas verb, waits for it and exits with its code. A
 * Win32Exception with native code 1223 anywhere in the inner-exception chain exits 1223, and any
 * other failure exits 1224. The arguments are first joined with Windows command-line quoting, and
 * the result is then placed in a PowerShell single-quoted literal. windowsCommandLine and
 * powerShellArguments build the outer command, which is checked by parsing it back with
 * parseWindowsCommandLine.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "singbox_bridge/daemon/service/power_shell_script.h"
#include "windows_command_line_parser.h"

using namespace PowerShellScript;

// The expected text pins every line. The path's single quote appears doubled inside its literal,
// and arguments needing no quotes are joined by single blanks.
TEST(PowerShellScriptTest, ScriptForAPathWithAQuoteIsTheTwentyLines) {
    const QString script = elevationScript(QStringLiteral("C:\\Program Files\\O'Brien Apps\\singbox-bridge-daemon.exe"),
                                           {QStringLiteral("service"), QStringLiteral("install"),
                                            QStringLiteral("--listen"), QStringLiteral("127.0.0.1:10086")});
    const QString expected = QStringLiteral(
        "try {\n"
        "$startInfo = [System.Diagnostics.ProcessStartInfo]::new()\n"
        "$startInfo.FileName = 'C:\\Program Files\\O''Brien Apps\\singbox-bridge-daemon.exe'\n"
        "$startInfo.Arguments = 'service install --listen 127.0.0.1:10086'\n"
        "$startInfo.UseShellExecute = $true\n"
        "$startInfo.Verb = 'runas'\n"
        "$startInfo.WindowStyle = [System.Diagnostics.ProcessWindowStyle]::Hidden\n"
        "$process = [System.Diagnostics.Process]::Start($startInfo)\n"
        "$process.WaitForExit()\n"
        "exit $process.ExitCode\n"
        "} catch {\n"
        "$exception = $_.Exception\n"
        "while ($null -ne $exception) {\n"
        "if ($exception -is [System.ComponentModel.Win32Exception] -and $exception.NativeErrorCode -eq 1223) {\n"
        "exit 1223\n"
        "}\n"
        "$exception = $exception.InnerException\n"
        "}\n"
        "exit 1224\n"
        "}");
    EXPECT_EQ(script, expected);
    // Twenty lines, not twenty-one, because the script has no trailing newline.
    EXPECT_EQ(script.split(QLatin1Char('\n')).size(), 20);
}

// Quoting happens in two layers: "a b" first gains double quotes for Windows, then the whole
// joined string is single-quoted for PowerShell, doubling the quote in "it's".
TEST(PowerShellScriptTest, ArgumentsNeedingQuotesAreQuotedForWindowsThenForPowerShell) {
    const QString script =
        elevationScript(QStringLiteral("C:\\d.exe"), {QStringLiteral("a b"), QStringLiteral("it's")});
    EXPECT_TRUE(script.contains(QStringLiteral("\n$startInfo.Arguments = '\"a b\" it''s'\n"))) << qPrintable(script);
}

// Only single-quote characters are doubled, the typographic ones included. Double quotes, dollar
// signs and backticks stay as they are, since a single-quoted PowerShell literal does not expand
// them.
TEST(PowerShellScriptTest, PowerShellQuoteDoublesEverySingleQuote) {
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {QString(), QStringLiteral("''")},
        {QStringLiteral("plain"), QStringLiteral("'plain'")},
        {QStringLiteral("O'Brien"), QStringLiteral("'O''Brien'")},
        {QStringLiteral("''"), QStringLiteral("''''''")},
        {QStringLiteral("\"double\" $stays `too"), QStringLiteral("'\"double\" $stays `too'")},
        // The typographic single quotes end a PowerShell literal too.
        {QStringLiteral("O\u2019Brien"), QStringLiteral("'O\u2019\u2019Brien'")},
        {QStringLiteral("\u2018\u2019\u201A\u201B"),
         QStringLiteral("'\u2018\u2018\u2019\u2019\u201A\u201A\u201B\u201B'")},
        {QStringLiteral("\u201C\u201D"), QStringLiteral("'\u201C\u201D'")},  // double ones are plain text there
    };
    for (const auto &c : cases) EXPECT_EQ(powerShellQuote(c.text), c.quoted) << qPrintable(c.text);
}

// Text is wrapped in quotes only when it is empty or holds whitespace or a double quote. Tab,
// newline, no-break and ideographic spaces count as whitespace here, while a trailing backslash
// alone or a typographic apostrophe does not. Inside quotes, backslashes are doubled only before a
// quote or the closing quote, so the trailing backslash of a quoted directory becomes two and each
// inner double quote gets a backslash.
TEST(PowerShellScriptTest, WindowsCommandLineQuoteTable) {
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {QStringLiteral("127.0.0.1:10086"), QStringLiteral("127.0.0.1:10086")},
        {QStringLiteral("install"), QStringLiteral("install")},
        {QStringLiteral("C:\\dir\\"), QStringLiteral("C:\\dir\\")},  // no blank, no quote: as is
        {QStringLiteral("two words"), QStringLiteral("\"two words\"")},
        {QStringLiteral("C:\\Program Files\\"), QStringLiteral("\"C:\\Program Files\\\\\"")},
        {QStringLiteral("C:\\a b\\c"), QStringLiteral("\"C:\\a b\\c\"")},
        {QString(), QStringLiteral("\"\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \\\"hi\\\"\"")},
        {QStringLiteral("a\\\"b"), QStringLiteral("\"a\\\\\\\"b\"")},
        {QStringLiteral("tab\there"), QStringLiteral("\"tab\there\"")},
        {QStringLiteral("line\nfeed"), QStringLiteral("\"line\nfeed\"")},
        {QStringLiteral("no\u00A0break"), QStringLiteral("\"no\u00A0break\"")},
        {QStringLiteral("ideographic\u3000space"), QStringLiteral("\"ideographic\u3000space\"")},
        {QStringLiteral("O\u2019Brien"), QStringLiteral("O\u2019Brien")},
    };
    for (const auto &c : cases) EXPECT_EQ(windowsCommandLineQuote(c.text), c.quoted) << qPrintable(c.text);
}

// The round trip covers an empty argument, trailing backslashes, runs of backslashes, a lone
// quote, a lone backslash and a multi-line script. The parser must return exactly this list, which
// is what Windows hands to the started program.
TEST(PowerShellScriptTest, TheWindowsParserGivesEveryArgumentBack) {
    const QStringList arguments{
        QStringLiteral("powershell.exe"),
        QString(),
        QStringLiteral("C:\\Program Files\\"),
        QStringLiteral("a\\\\b"),
        QStringLiteral("\\\\server\\share dir\\\\"),
        QStringLiteral("say \"hi\\\" there\""),
        QStringLiteral("\""),
        QStringLiteral("\\"),
        QStringLiteral("trailing \\\\\\"),
        QStringLiteral("multi\nline\nscript with 'quotes' and $vars"),
        QStringLiteral("127.0.0.1:10086"),
    };
    EXPECT_EQ(test::parseWindowsCommandLine(windowsCommandLine(arguments)), arguments);
}

// The whole script travels as the one argument after -Command, after switches that turn off the
// profile, interactive prompts and a visible window.
TEST(PowerShellScriptTest, PowerShellArgumentsCarryTheScriptAsOneArgument) {
    EXPECT_EQ(
        powerShellArguments(QStringLiteral("exit 0")),
        (QStringList{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-WindowStyle"),
                     QStringLiteral("Hidden"), QStringLiteral("-Command"), QStringLiteral("exit 0")}));
}
