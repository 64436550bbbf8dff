/*
 * Downloads each SVG address once and keeps one SvgDocument per address. When the reply ends it
 * fills the document: on success with the text, class colours inlined, otherwise with a failed
 * state; then it emits settled. Each ready text is also copied into a mutex-guarded table, which
 * readyText reads without touching the documents.
 */
#include "universal_app_tavrinor/app/common_widgets/svg_cache.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>

#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/common_widgets/svg_style_inlining.h"

SvgCache::SvgCache(QObject *parent) : QObject(parent) {}

SvgCache &SvgCache::instance() {
    // Parented to the application so it goes before the event loop's end.
    static QPointer<SvgCache> cache;
    // The QPointer clears when the application deletes the cache, so a later call builds a new
    // one.
    if (!cache) {
        cache = new SvgCache(QCoreApplication::instance());
    }
    return *cache;
}

SvgDocument *SvgCache::load(const QUrl &url) {
    // Pending and failed documents are returned too, so no address is downloaded twice.
    if (SvgDocument *known = m_documents.value(url)) {
        return known;
    }
    auto *document = new SvgDocument(this);
    // The document is registered before the download starts, so requests made while it runs share
    // it.
    m_documents.insert(url, document);
    download(url, document);
    return document;
}

std::optional<QString> SvgCache::readyText(const QUrl &url) const {
    const QMutexLocker lock(&m_readyLock);
    const auto it = m_ready.constFind(url);
    if (it == m_ready.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

void SvgCache::download(const QUrl &url, SvgDocument *document) {
    QNetworkRequest request(url);
    QNetworkReply *reply = m_network.get(request);
    // A server that never answers would otherwise leave the image empty for
    // the life of the process.
    auto *deadline = new QTimer(reply);
    // As a child of the reply, the timer is deleted with it. abort makes the reply finish with an
    // error, and the document then fails.
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(std::chrono::milliseconds(TimeScale::ms(timeoutMs)));
    connect(reply, &QNetworkReply::finished, this, [this, url, document, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Any network error, including the timeout's abort, or any status other than 200 fails the
        // document.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            settle(url, document, std::nullopt);
            return;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(reply->readAll());
        // Bytes that are not valid UTF-8 fail the document instead of giving replaced characters.
        if (utf8.hasError()) {
            settle(url, document, std::nullopt);
            return;
        }
        settle(url, document, inlineSvgStyles(text));
    });
}

void SvgCache::settle(const QUrl &url, SvgDocument *document, std::optional<QString> text) {
    if (text) {
        {
            // Only the shared table needs the lock; the document fields are written outside it.
            const QMutexLocker lock(&m_readyLock);
            m_ready.insert(url, *text);
        }
        document->m_text = *text;
        document->m_state = SvgDocument::State::ready;
    } else {
        document->m_state = SvgDocument::State::failed;
    }
    emit document->settled();
}
