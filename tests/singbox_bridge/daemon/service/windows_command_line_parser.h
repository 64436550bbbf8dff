#pragma once

#include <QString>
#include <QStringList>

namespace test {

// Splits a Windows command line the way CommandLineToArgvW and the C runtime
// do: blanks and tabs separate arguments outside double quotes; 2n
// backslashes before a double quote give n backslashes and the quote toggles
// quoting; 2n+1 give n backslashes and a literal quote; other backslashes are
// literal.
inline QStringList parseWindowsCommandLine(const QString &line) {
    QStringList arguments;
    qsizetype i = 0;
    const qsizetype n = line.size();
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (true) {
        while (i < n && isBlank(line[i])) ++i;
        if (i >= n) break;
        QString argument;
        bool quoted = false;
        while (i < n) {
            qsizetype backslashes = 0;
            while (i < n && line[i] == QLatin1Char('\\')) {
                ++backslashes;
                ++i;
            }
            if (i < n && line[i] == QLatin1Char('"')) {
                argument += QString(backslashes / 2, QLatin1Char('\\'));
                if (backslashes % 2 == 1)
                    argument += QLatin1Char('"');
                else
                    quoted = !quoted;
                ++i;
                continue;
            }
            argument += QString(backslashes, QLatin1Char('\\'));
            if (i >= n || (!quoted && isBlank(line[i]))) break;
            argument += line[i++];
        }
        arguments.append(argument);
    }
    return arguments;
}

}  // namespace test
