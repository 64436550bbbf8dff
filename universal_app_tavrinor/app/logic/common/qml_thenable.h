#pragma once

#include <QCoroTask>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <type_traits>

#include "shared/spawn.h"

// The outcome of a store's work as QML awaits it: an object with a `then`
// (`store.deleteTagChip(chip).then(function (ok) { ... })`, or handed to
// whenSettled, which takes any thenable). It settles once, with the task's
// value (nothing for a task without one); callbacks given after that run at
// once. Returned to QML it belongs to the JavaScript engine; the task it
// waits for keeps only a guarded pointer to it, so a collected outcome
// leaves the work running and settles nothing.
class QmlThenable : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool settled READ isSettled NOTIFY settledChanged)
public:
    explicit QmlThenable(QObject *parent = nullptr) : QObject(parent) {}

    // Starts `task` at once and settles with what it gives. An exception
    // settles with nothing and goes on to spawn's handler.
    template <typename T>
    static QmlThenable *awaiting(QCoro::Task<T> task) {
        auto *outcome = new QmlThenable;
        spawn(settleWhenDone(QPointer<QmlThenable>(outcome), std::move(task)));
        return outcome;
    }
    // Already settled with `value`.
    static QmlThenable *settledWith(const QVariant &value);

    Q_INVOKABLE void then(const QJSValue &onSettled);
    void settle(const QVariant &value);
    bool isSettled() const { return m_settled; }
    QVariant value() const { return m_value; }

signals:
    void settledChanged();

private:
    template <typename T>
    static QCoro::Task<void> settleWhenDone(QPointer<QmlThenable> outcome, QCoro::Task<T> task) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                if (outcome) outcome->settle({});
            } else {
                T value = co_await std::move(task);
                if (outcome) outcome->settle(QVariant::fromValue(value));
            }
        } catch (...) {
            if (outcome) outcome->settle({});
            throw;
        }
    }

    void call(QJSValue callback, const QVariant &value);

    bool m_settled = false;
    QVariant m_value;
    QList<QJSValue> m_waiting;
};
