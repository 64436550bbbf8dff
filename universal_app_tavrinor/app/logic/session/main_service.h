#pragma once

#include <QString>

// The main window's authorisation flag, selected tab and open-route name.
class MainService {
public:
    bool isAuth() const { return m_isAuth; }
    int selectedIndex() const { return m_selectedIndex; }
    QString rootName() const { return m_rootName; }

private:
    bool m_isAuth = false;
    int m_selectedIndex = 0;
    QString m_rootName = QStringLiteral("/");
};
