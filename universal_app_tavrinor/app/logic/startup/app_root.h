#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <memory>

#include "data/data_injection.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/startup/app_initializer.h"

class QQmlContext;
class QQmlEngine;
class QQuickWindow;
class AppStartup;
class DebugStore;
class DirectoryStore;
class ErrorGuards;
class EnumTitles;
class LocaleStore;
class NavigationBarItems;
class PageFactory;
class ProxyRows;
class Router;
class RouterAdapter;
class Tr;

// One run of the application inside the host's engine and window: the error
// guards, the start-up state, the window's content and the three stores that
// live as long as the root (created at their first lookup). It is a child of
// the engine, so the QML singletons of these objects find it from their
// engine; the objects stay owned here.
class AppRoot : public QObject {
    Q_OBJECT
public:
    struct Options {
        ServiceLocator *locator = &serviceLocator();
        // The data block over the application data directory and the keychain.
        DataLayerRegistration registerDataLayer = [](ServiceLocator &locator) {
            return DataInjection::configureInjection(locator);
        };
        QUrl shellUrl = QUrl(QStringLiteral("qrc:/qt/qml/Tavrinor/StartupShell.qml"));
        // The host's URL-opening plugin (null: Qt's desktop services open links).
        bool (*openUrl)(const char *utf8Url) = nullptr;
    };

    AppRoot(QQmlEngine &engine, Options options);
    // Shutdown: the window's content (its QML context ended first), the
    // stores, then the error guards.
    ~AppRoot() override;

    // The run that belongs to `engine`; std::logic_error when there is none.
    static AppRoot &of(QQmlEngine *engine);

    // Builds the window's content from the shell (it shows the root once the
    // start-up runs). False, with the QML errors in `error`, when it cannot.
    bool buildContent(QQuickWindow &window, QString *error);

    QQmlEngine &engine() const;
    ServiceLocator &locator() const { return *m_options.locator; }
    const DataLayerRegistration &registerDataLayer() const { return m_options.registerDataLayer; }
    ErrorGuards &guards() const { return *m_guards; }
    AppStartup *startup() const { return m_startup; }
    QQuickItem *content() const { return m_content; }

    LocaleStore *localeStore();
    DebugStore *debugStore();
    DirectoryStore *directoryStore();
    // The route table over this run's locator; it shows "/splash" once built.
    Router &router();
    RouterAdapter *routerAdapter();
    PageFactory *pageFactory();
    // The texts and the enumeration titles of the current language.
    Tr *tr();
    EnumTitles *enumTitles();
    // What the proxy rows and the tabs ask of C++ (QML singletons, see root_singletons.h).
    ProxyRows *proxyRows();
    NavigationBarItems *navigationBarItems();

private:
    template <typename Store>
    Store *keep(Store *store);

    Options m_options;
    std::unique_ptr<ErrorGuards> m_guards;
    AppStartup *m_startup;
    // The context of every item of the run (the content and what the page
    // factory builds): ended before the items go, so that no binding runs on
    // a half-destroyed tree.
    QQmlContext *m_context;
    QPointer<QQuickItem> m_content;
    LocaleStore *m_localeStore = nullptr;
    DebugStore *m_debugStore = nullptr;
    DirectoryStore *m_directoryStore = nullptr;
    Router *m_router = nullptr;
    RouterAdapter *m_routerAdapter = nullptr;
    PageFactory *m_pageFactory = nullptr;
    Tr *m_tr = nullptr;
    EnumTitles *m_enumTitles = nullptr;
    ProxyRows *m_proxyRows = nullptr;
    NavigationBarItems *m_navigationBarItems = nullptr;
};
