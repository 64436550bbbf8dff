/*
 * Keeps snack bars in a queue and shows one at a time. `show` appends to the waiting deque and
 * promotes the front only when nothing is current. A single-shot timer closes the current bar
 * after its seconds, scaled through `TimeScale`, and `close` then promotes the next. `clear` drops
 * everything, and so does the last host's detach.
 */
#include "universal_app_tavrinor/app/router/snack_bar_queue.h"

#include "shared/time_scale.h"

SnackBarQueue::SnackBarQueue(QObject *parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarQueue::close);
}

QString SnackBarQueue::typeName() const {
    switch (type()) {
        case SnackBarType::normal:
            return QStringLiteral("normal");
        case SnackBarType::error:
            return QStringLiteral("error");
        case SnackBarType::success:
            return QStringLiteral("success");
    }
    return QStringLiteral("normal");
}

void SnackBarQueue::show(const QString &text, SnackBarType type, int durationInSeconds) {
    m_waiting.push_back(SnackBar{text, type, durationInSeconds});
    if (!m_current) showNext();
}

void SnackBarQueue::close() {
    if (!m_current) return;
    m_timer.stop();
    m_current.reset();
    emit currentChanged();
    showNext();
}

void SnackBarQueue::clear() {
    m_waiting.clear();
    m_timer.stop();
    if (!m_current) return;
    m_current.reset();
    emit currentChanged();
}

void SnackBarQueue::showNext() {
    if (m_waiting.empty()) return;
    m_current = m_waiting.front();
    m_waiting.pop_front();
    // The serial changes with each bar shown, even when it repeats the text and type of the one
    // before.
    ++m_serial;
    m_timer.start(int(TimeScale::ms(qint64(m_current->seconds) * 1000)));
    emit currentChanged();
}

void SnackBarQueue::detachHost() {
    // A detach with no host attached is ignored, so the count never goes below zero.
    if (m_hosts > 0 && --m_hosts == 0) {
        // Nothing shows them any more.
        clear();
    }
}
