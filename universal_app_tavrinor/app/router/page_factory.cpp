/*
 * Builds items of the Tavrinor QML module by type name in the run's context. The property map is
 * filtered down to the properties the type declares before creation completes. createItem loads
 * qrc:/qt/qml/Tavrinor/<type>.qml, hands the finished item to C++ ownership under the given
 * parent, and returns null on any failure. createPage falls back to the router's error page, and
 * release hides an item and defers its deletion.
 */
#include "universal_app_tavrinor/app/router/page_factory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

#include "shared/log.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace {
const QString kPageFactoryTag = QStringLiteral("PageFactory");
}

PageFactory::PageFactory(QQmlEngine &engine, QQmlContext &context) : m_engine(engine), m_context(context) {}

PageFactory::~PageFactory() = default;

PageFactory *PageFactory::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).pageFactory(); }

QQuickItem *PageFactory::createItem(const QString &type, const QVariantMap &properties, QQuickItem *parent) {
    // Only an identifier starting with an uppercase letter passes, so the name cannot add path
    // segments to the qrc URL. For example, "A1_b" passes, while "../x" and "page" do not.
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
    if (!typeName.match(type).hasMatch()) {
        Log::e(QStringLiteral("Cannot build %1: not a type name").arg(type), kPageFactoryTag);
        return nullptr;
    }
    // A component of its own for each item: one component cannot start a
    // second object while the first is still being completed, which happens
    // when a navigator builds a frame whose own navigator builds a page of
    // the same type. The engine keeps the compiled file, so this stays cheap.
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Tavrinor/%1.qml").arg(type)));
    if (!component.isReady()) {
        Log::e(QStringLiteral("Cannot build %1: %2").arg(type, component.errorString()), kPageFactoryTag);
        return nullptr;
    }
    // beginCreate leaves the object incomplete, so initial and required properties can still be
    // set before completeCreate.
    QObject *object = component.beginCreate(&m_context);
    if (!object) {
        Log::e(QStringLiteral("Cannot build %1: %2").arg(type, component.errorString()), kPageFactoryTag);
        return nullptr;
    }
    QVariantMap known;
    // Keys the object's metaobject does not declare are dropped before setInitialProperties and
    // logged once per type and name.
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (object->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
            known.insert(it.key(), it.value());
        else
            logUnknownProperty(type, it.key());
    }
    component.setInitialProperties(object, known);
    component.completeCreate();
    auto *item = qobject_cast<QQuickItem *>(object);
    // If the root is not a QQuickItem, or setting properties or completing raised an error, the
    // object is deleted and null is returned.
    if (!item || component.isError()) {
        Log::e(QStringLiteral("Cannot build %1: %2").arg(type, component.errorString()), kPageFactoryTag);
        delete object;
        return nullptr;
    }
    // C++ ownership stops the JS garbage collector from deleting the item; release() ends its
    // life.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}

QQuickItem *PageFactory::createPage(const QString &type, const QVariantMap &properties, QQuickItem *parent) {
    // The error page gets only location, matchedLocation and routeScope, with location copied from
    // matchedLocation. If that page fails too, the result is null.
    if (QQuickItem *item = createItem(type, properties, parent)) return item;
    const QString location = properties.value(QStringLiteral("matchedLocation")).toString();
    return createItem(QString::fromLatin1(Router::errorPage),
                      {{QStringLiteral("location"), location},
                       {QStringLiteral("matchedLocation"), location},
                       {QStringLiteral("routeScope"), properties.value(QStringLiteral("routeScope"))}},
                      parent);
}

void PageFactory::logUnknownProperty(const QString &type, const QString &name) {
    const QString key = type + QLatin1Char('.') + name;
    if (m_loggedUnknown.contains(key)) return;
    m_loggedUnknown.insert(key);
    Log::w(QStringLiteral("%1 has no property \"%2\": left out").arg(type, name), kPageFactoryTag);
}

void PageFactory::release(QQuickItem *item) {
    if (!item) return;
    // Hidden at once so it stops drawing before deleteLater removes it on the event loop.
    item->setVisible(false);
    item->deleteLater();
}
