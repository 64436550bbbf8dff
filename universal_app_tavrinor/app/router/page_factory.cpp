#include "universal_app_tavrinor/app/router/page_factory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

#include "shared/log.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"

namespace {
const QString kTag = QStringLiteral("PageFactory");
}

PageFactory::PageFactory(QQmlEngine &engine) : m_engine(engine) {}

PageFactory::~PageFactory() = default;

PageFactory *PageFactory::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).pageFactory(); }

QQuickItem *PageFactory::createItem(const QString &type, const QVariantMap &properties, QQuickItem *parent) {
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
    if (!typeName.match(type).hasMatch()) {
        Log::e(QStringLiteral("Cannot build %1: not a type name").arg(type), kTag);
        return nullptr;
    }
    // A component of its own for each item: one component cannot start a
    // second object while the first is still being completed, which happens
    // when a navigator builds a frame whose own navigator builds a page of
    // the same type. The engine keeps the compiled file, so this stays cheap.
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Tavrinor/%1.qml").arg(type)));
    if (!component.isReady()) {
        Log::e(QStringLiteral("Cannot build %1: %2").arg(type, component.errorString()), kTag);
        return nullptr;
    }
    QObject *object = component.createWithInitialProperties(properties, m_engine.rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        Log::e(QStringLiteral("Cannot build %1: %2").arg(type, component.errorString()), kTag);
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}

void PageFactory::release(QQuickItem *item) {
    if (!item) return;
    item->setVisible(false);
    item->deleteLater();
}
