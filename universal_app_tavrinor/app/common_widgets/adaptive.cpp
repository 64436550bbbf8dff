#include "universal_app_tavrinor/app/common_widgets/adaptive.h"

#include <QQmlEngine>

#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"

Adaptive::Adaptive(std::shared_ptr<NavigationService> navigation, std::shared_ptr<PanelNavigator> panel, bool isDesktop,
                   QObject *parent)
    : QObject(parent), m_navigation(std::move(navigation)), m_panel(std::move(panel)), m_isDesktop(isDesktop) {}

Adaptive::~Adaptive() = default;

Adaptive *Adaptive::create(QQmlEngine *engine, QJSEngine *) {
    ServiceLocator &locator = AppRoot::of(engine).locator();
    auto *adaptive = new Adaptive(locator.get<NavigationService>(), locator.get<PanelNavigator>(),
                                  AppPlatformConfig::isDesktop(), engine);
    QQmlEngine::setObjectOwnership(adaptive, QQmlEngine::CppOwnership);
    return adaptive;
}

void Adaptive::showAdaptivePanelBottomSheet(const QString &type, const QVariantMap &properties) {
    if (m_isDesktop)
        m_navigation->showPanelSheet(type, properties);
    else
        m_navigation->showBottomSheet(type, properties);
}

void Adaptive::showAdaptiveNavigationBottomSheet(const QString &type, const QVariantMap &properties,
                                                 const QColor &barrierColor) {
    if (m_isDesktop)
        m_panel->openSheet(type, properties, barrierColor);
    else
        m_navigation->showBottomSheet(type, properties);
}
