#pragma once

#include <QJSValue>
#include <QObject>
#include <functional>

// Runs `then` with what a JavaScript callback gave: the value itself, or for
// a promise (anything with a callable `then`) its value once it settles.
// `owner` is the object waiting (in a JavaScript engine); deleted, it ends
// the wait.
void whenSettled(QObject *owner, const QJSValue &result, std::function<void(const QJSValue &)> then);

// Receives a promise's value for C++: its `resolve` is what the promise's
// `then` is given; it runs the continuation once.
class PromiseSettle : public QObject {
    Q_OBJECT
public:
    PromiseSettle(QObject *parent, std::function<void(const QJSValue &)> then)
        : QObject(parent), m_then(std::move(then)) {}
    Q_INVOKABLE void resolve(const QJSValue &value);

private:
    std::function<void(const QJSValue &)> m_then;
};
