#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

// Holds the language and the two stored theme flags for the whole run.
class LocaleService : public QObject {
    Q_OBJECT
public:
    LocaleService() = default;

    bool isDarkMode() const { return m_isDarkMode; }
    bool isSystemMode() const { return m_isSystemMode; }
    QString selectLocalization() const { return m_selectLocalization; }
    bool isLoadingLocale() const { return m_isLoadingLocale; }

    // Start-up awaits it before the root is shown: the language of the first frame.
    QCoro::Task<void> fetchLocalization() { co_return; }

signals:
    void changed();

private:
    bool m_isDarkMode = false;
    bool m_isSystemMode = false;
    QString m_selectLocalization = QStringLiteral("ru");
    bool m_isLoadingLocale = true;
};
