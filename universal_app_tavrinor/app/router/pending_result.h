#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <memory>

// The result of something shown on screen (a dialog, a sheet, a panel page)
// that a caller awaits. `finish` is called once, by whoever closes it.
class PendingResult : public QObject {
    Q_OBJECT
public:
    void finish(const QVariant &result) {
        if (m_finished) return;
        m_finished = true;
        emit finished(result);
    }
    bool isFinished() const { return m_finished; }

    static QCoro::Task<QVariant> wait(std::shared_ptr<PendingResult> pending) {
        auto signal = qCoro(pending.get(), &PendingResult::finished);
        const QVariant result = co_await std::move(signal);
        co_return result;
    }

signals:
    void finished(const QVariant &result);

private:
    bool m_finished = false;
};
