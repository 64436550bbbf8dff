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

PageFactory::~PageFactory() { qDeleteAll(m_components); }

PageFactory *PageFactory::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).pageFactory(); }

QQmlComponent *PageFactory::component(const QString &type) {
    if (auto it = m_components.find(type); it != m_components.end()) return *it;
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
    auto *component = new QQmlComponent(&m_engine);
    if (typeName.match(type).hasMatch())
        component->setData(QStringLiteral("import Tavrinor\n%1 {}\n").arg(type).toUtf8(),
                           QUrl(QStringLiteral("tavrinor-page:%1.qml").arg(type)));
    m_components.insert(type, component);
    return component;
}

QQuickItem *PageFactory::createItem(const QString &type, const QVariantMap &properties, QQuickItem *parent) {
    QQmlComponent *c = component(type);
    if (!c->isReady()) {
        Log::e(QStringLiteral("Cannot build %1: %2").arg(type, c->errorString()), kTag);
        return nullptr;
    }
    QObject *object = c->createWithInitialProperties(properties, m_engine.rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        Log::e(QStringLiteral("Cannot build %1: %2").arg(type, c->errorString()), kTag);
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
