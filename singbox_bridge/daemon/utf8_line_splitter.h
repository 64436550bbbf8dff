#pragma once

#include <QByteArray>
#include <QStringList>

// Splits a byte stream into UTF-8 text lines as it arrives. A line ends at
// "\n", "\r\n" or a lone "\r"; the terminator is not part of the line. A "\r"
// at the end of the data so far waits for the next byte (it may start "\r\n").
class Utf8LineSplitter {
public:
    // The lines completed by `data`.
    QStringList feed(const QByteArray &data);
    // At the end of the stream: the unterminated rest as a last line, if any.
    QStringList finish();

private:
    QByteArray m_pending;
};
