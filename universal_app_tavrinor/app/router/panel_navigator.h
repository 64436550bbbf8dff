#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <vector>

#include "universal_app_tavrinor/app/router/pending_result.h"

class QQmlEngine;
class QJSEngine;

// Drives the navigator of the main window's secondary panel (the column
// beside the sidebar): its pages by name (PanelRoutes: a name it does not
// know shows the proxy list), and sheets shown inside it. The panel's first
// page, "/my_proxy", is always there. The navigator exists while the main
// window shows the panel; calls without it are logged and do nothing (an
// awaited page or sheet completes at once with no result).
class PanelNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap sheet READ sheet NOTIFY sheetChanged)
    Q_PROPERTY(int depth READ depth NOTIFY itemsChanged)
public:
    static constexpr auto firstPage = "/my_proxy";

    // No default constructor: with one, Qt 6.4 would build a second
    // instance for QML instead of calling create().
    explicit PanelNavigator(QObject *parent);
    ~PanelNavigator() override;
    static PanelNavigator *create(QQmlEngine *engine, QJSEngine *);

    // Pushes the named page; completes with its result once it is popped.
    QCoro::Task<QVariant> pushNamed(const QString &name, const QVariantMap &arguments = {});
    Q_INVOKABLE void open(const QString &name, const QVariantMap &arguments = {});
    // Pops the top page when there is one above the first.
    Q_INVOKABLE void pop();
    // The notes page's back action: pops. Whenever the notes page leaves the
    // stack (a pop, or the pages discarded with the panel) the host's proxy
    // store leaves the notes' edit mode without saving.
    Q_INVOKABLE void leaveNotes();
    // Shows the QML type `type` as a sheet inside the panel, over an area
    // from 52 px below the panel's top painted `barrierColor` that closes it.
    QCoro::Task<QVariant> showSheet(const QString &type, const QVariantMap &properties = {},
                                    const QColor &barrierColor = Qt::transparent);
    Q_INVOKABLE void openSheet(const QString &type, const QVariantMap &properties = {},
                               const QColor &barrierColor = Qt::transparent);
    Q_INVOKABLE void closeSheet(const QVariant &result = {});

    // For the panel's navigator view: {key, type, properties, animated}.
    Q_INVOKABLE QVariantList items(const QString &navigatorKey = {}) const;
    int depth() const { return int(m_pages.size()); }
    // {key, type, properties, barrierColor}, or empty without a sheet.
    QVariantMap sheet() const;

    // `proxyStore`: the main shell's store whose notes the panel's pages edit.
    Q_INVOKABLE void attachHost(QObject *proxyStore = nullptr);
    Q_INVOKABLE void detachHost();
    bool hasNavigator() const { return m_hosts > 0; }

signals:
    void itemsChanged();
    void sheetChanged();
    // The page with this item key ("panel:<n>") was popped; the pages have changed already.
    void popped(const QString &itemKey);

private:
    struct Page {
        int key;
        QString name;
        QVariantMap arguments;
        std::shared_ptr<PendingResult> pending;
    };
    struct Sheet {
        int key;
        QString type;
        QVariantMap properties;
        QColor barrierColor;
        std::shared_ptr<PendingResult> pending;
    };
    void reset();
    // A page taken off the stack.
    void left(const Page &page);
    static QString itemKey(int pageKey);
    bool checkNavigator(const char *operation) const;
    QVariant callback(const char *method) const;

    std::vector<Page> m_pages;
    std::optional<Sheet> m_sheet;
    int m_nextKey = 1;
    int m_hosts = 0;
    QPointer<QObject> m_proxyStore;
};
