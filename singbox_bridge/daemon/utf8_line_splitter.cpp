/*
 * Buffers raw bytes in m_pending and cuts out complete lines: feed() returns the lines the
 * buffered data now ends and keeps the unterminated tail, and finish() flushes that tail once the
 * stream ends.
 */
#include "singbox_bridge/daemon/utf8_line_splitter.h"

QStringList Utf8LineSplitter::feed(const QByteArray &data) {
    m_pending += data;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        const char c = m_pending.at(i);
        if (c != '\n' && c != '\r') continue;
        if (c == '\r' && i + 1 == m_pending.size()) break;  // wait for a possible "\n"
        lines.append(QString::fromUtf8(m_pending.constData() + start, i - start));
        // For "a\r\nb", the \r ends "a" and the \n is skipped, so start lands on "b" and no empty
        // line appears between them.
        if (c == '\r' && m_pending.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    m_pending.remove(0, start);
    return lines;
}

QStringList Utf8LineSplitter::finish() {
    QStringList lines;
    if (m_pending.endsWith('\r'))
        m_pending.chop(1);
    else if (m_pending.isEmpty())
        return lines;
    lines.append(QString::fromUtf8(m_pending));
    m_pending.clear();
    return lines;
}
