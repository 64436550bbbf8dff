/*
 * Hands a JavaScript result to a C++ continuation. A plain value runs the continuation at once. A
 * thenable is given a PromiseSettle's resolve as its callback, which runs the continuation later.
 */
#include "universal_app_tavrinor/app/common_widgets/js_promise.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <utility>

void PromiseSettle::resolve(const QJSValue &value) {
    // Because m_then is emptied before the call, any later resolve runs nothing.
    if (auto then = std::exchange(m_then, {})) then(value);
    deleteLater();
}

void whenSettled(QObject *owner, const QJSValue &result, std::function<void(const QJSValue &)> then) {
    const QJSValue thenFunction = result.isObject() ? result.property(QStringLiteral("then")) : QJSValue();
    QJSEngine *engine = qjsEngine(owner);
    if (!thenFunction.isCallable() || !engine) {
        then(result);
        return;
    }
    auto *settle = new PromiseSettle(owner, std::move(then));
    QQmlEngine::setObjectOwnership(settle, QQmlEngine::CppOwnership);
    QJSValue call = thenFunction;
    call.callWithInstance(result, {engine->newQObject(settle).property(QStringLiteral("resolve"))});
}
