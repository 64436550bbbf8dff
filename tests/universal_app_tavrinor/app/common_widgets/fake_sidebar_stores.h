#pragma once

#include <QStringList>

#include "universal_app_tavrinor/app/common_widgets/sidebar_stores.h"

// The sidebar's stores as a test sets them: the session's state, the
// selected tab (changed by a tap's switchTab or by "another screen") and
// the route of the settings block the default selection picks; the stores'
// actions recorded in order.
class FakeSidebarStores : public SidebarStores {
    Q_OBJECT
    Q_PROPERTY(bool guest READ isGuest WRITE setGuest)
    Q_PROPERTY(int selectedTab READ indexNavBar WRITE setSelectedTab)
    Q_PROPERTY(QString settingsRoute MEMBER m_settingsRoute)
    Q_PROPERTY(QStringList calls MEMBER m_calls)
public:
    using SidebarStores::SidebarStores;

    bool isGuest() const override { return m_guest; }
    int indexNavBar() const override { return m_tab; }
    void setGuest(bool guest) {
        m_guest = guest;
        emit isGuestChanged();
    }
    void setSelectedTab(int tab) {
        m_tab = tab;
        emit indexNavBarChanged();
    }
    QStringList calls() const { return m_calls; }

    // Makes the type known to QML tests as TavrinorTest.FakeSidebarStores.
    static void registerForQml();

protected:
    void switchTab(int index, const QString &route) override {
        m_calls << QStringLiteral("switchTab %1 %2").arg(index).arg(route);
        setSelectedTab(index);
    }
    QString selectDefaultSettingsBlock() override {
        m_calls << QStringLiteral("selectDefaultSettingsBlock");
        return m_settingsRoute;
    }
    void selectDefaultPersonalBlock() override { m_calls << QStringLiteral("selectDefaultPersonalBlock"); }

private:
    bool m_guest = true;
    int m_tab = 0;
    QString m_settingsRoute = QStringLiteral("/partner_program");
    QStringList m_calls;
};
