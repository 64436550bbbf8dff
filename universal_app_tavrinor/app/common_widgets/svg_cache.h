#pragma once

#include <QHash>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

// One network SVG document: pending while it downloads, then ready (its text,
// class colours written onto the tags) or failed. Never changes after that.
class SvgDocument : public QObject {
    Q_OBJECT
public:
    enum class State { pending, ready, failed };

    State state() const { return m_state; }
    const QString &text() const { return m_text; }

signals:
    void settled();

private:
    friend class SvgCache;
    using QObject::QObject;

    State m_state = State::pending;
    QString m_text;
};

// The SVG documents of the network, one download per address for the life of
// the cache: every request for an address gets the same document, pending,
// ready or failed (a failed download is not retried). A download that has not
// finished within 30 s (through the time scale) fails.
class SvgCache : public QObject {
    Q_OBJECT
public:
    explicit SvgCache(QObject *parent = nullptr);

    // The cache of the process.
    static SvgCache &instance();

    // The document of `url`, downloading it on the first request.
    SvgDocument *load(const QUrl &url);
    // The text of a ready document, from any thread (the image provider's).
    std::optional<QString> readyText(const QUrl &url) const;

    static constexpr qint64 timeoutMs = 30000;

private:
    void download(const QUrl &url, SvgDocument *document);
    void settle(const QUrl &url, SvgDocument *document, std::optional<QString> text);

    QNetworkAccessManager m_network;
    QHash<QUrl, SvgDocument *> m_documents;
    mutable QMutex m_readyLock;
    QHash<QUrl, QString> m_ready;
};
