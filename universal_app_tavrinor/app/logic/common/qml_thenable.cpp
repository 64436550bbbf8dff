/*
 * Settles an outcome once and hands its value to QML callbacks: then runs a callback at once or
 * queues it, settle drains that queue, and settledWith builds an already settled outcome.
 */
#include "universal_app_tavrinor/app/logic/common/qml_thenable.h"

#include <QJSEngine>
#include <utility>

QmlThenable *QmlThenable::settledWith(const QVariant &value) {
    auto *outcome = new QmlThenable;
    outcome->settle(value);
    return outcome;
}

void QmlThenable::call(QJSValue callback, const QVariant &value) {
    if (!callback.isCallable()) return;
    QJSEngine *engine = qjsEngine(this);
    QJSValue argument;
    // Without a JavaScript engine owning this object, only a bool value reaches the callback; any
    // other value is passed as undefined.
    if (engine)
        argument = engine->toScriptValue(value);
    else if (value.typeId() == QMetaType::Bool)
        argument = QJSValue(value.toBool());
    callback.call({argument});
}

void QmlThenable::then(const QJSValue &onSettled) {
    if (m_settled)
        call(onSettled, m_value);
    else
        m_waiting.append(onSettled);
}

void QmlThenable::settle(const QVariant &value) {
    if (m_settled) return;
    m_settled = true;
    m_value = value;
    for (const QJSValue &callback : std::exchange(m_waiting, {})) call(callback, m_value);
    emit settledChanged();
}
