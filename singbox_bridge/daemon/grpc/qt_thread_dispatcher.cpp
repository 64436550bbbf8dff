/*
 * Queues work on the application object's thread through its event loop; when no application
 * object exists, the work is discarded.
 */
#include "singbox_bridge/daemon/grpc/qt_thread_dispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>

void QtThreadDispatcher::post(std::function<void()> work) {
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr) return;
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}
