#pragma once
// The application object's event dispatch with the platform-dispatcher error
// guard. The host creates its QGuiApplication as GuardedApplication<QGuiApplication>
// (tests their QCoreApplication/QGuiApplication the same way).
//
// Qt code is not exception-safe, so an exception that escapes an event handler
// (a slot run by a queued call or a timer, an item's input handler, a QML call
// into C++) would end the process. Here it is caught at the outermost level of
// event delivery, reported, and the event counts as handled, so the process
// goes on. The report is one critical message of the category
// "tavrinor.dispatcher": the application's message handler logs it as a
// "Platform dispatcher error" (before the application is loaded, Qt's default
// handler prints it). The host and the application library need no other link
// for this.

#include <QCoreApplication>
#include <QDebug>
#include <QLoggingCategory>
#include <exception>

namespace tavrinor {

inline const QLoggingCategory &dispatcherCategory() {
    static const QLoggingCategory category("tavrinor.dispatcher");
    return category;
}

template <typename Base>
class GuardedApplication : public Base {
public:
    using Base::Base;

    bool notify(QObject *receiver, QEvent *event) override {
        try {
            return Base::notify(receiver, event);
        } catch (const std::exception &e) {
            qCCritical(dispatcherCategory).noquote() << e.what();
        } catch (...) {
            qCCritical(dispatcherCategory).noquote() << "unknown error";
        }
        return true;
    }
};

}  // namespace tavrinor
