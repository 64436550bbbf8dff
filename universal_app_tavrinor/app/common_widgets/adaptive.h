#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class NavigationService;
class PanelNavigator;
class QQmlEngine;
class QJSEngine;

// The desktop-or-phone choices of the widget kit: which variant of a
// screen to show and how a sheet opens. On the desktop a panel bottom sheet
// slides up inside the window over its own backdrop and a navigation bottom
// sheet opens inside the main window's secondary panel; on a phone both
// are the navigation service's bottom sheet. A sheet is the name of a QML
// type of the module with its properties.
class Adaptive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
public:
    Adaptive(std::shared_ptr<NavigationService> navigation, std::shared_ptr<PanelNavigator> panel, bool isDesktop,
             QObject *parent = nullptr);
    ~Adaptive() override;
    // Over the run's services, for the run's form factor.
    static Adaptive *create(QQmlEngine *engine, QJSEngine *);

    bool isDesktop() const { return m_isDesktop; }

    // The caller is not told when the sheet closes.
    Q_INVOKABLE void showAdaptivePanelBottomSheet(const QString &type, const QVariantMap &properties = {});
    Q_INVOKABLE void showAdaptiveNavigationBottomSheet(const QString &type, const QVariantMap &properties = {},
                                                       const QColor &barrierColor = Qt::transparent);

private:
    std::shared_ptr<NavigationService> m_navigation;
    std::shared_ptr<PanelNavigator> m_panel;
    bool m_isDesktop;
};
