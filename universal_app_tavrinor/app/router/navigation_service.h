#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <memory>

#include "universal_app_tavrinor/app/router/pending_result.h"
#include "universal_app_tavrinor/app/router/snack_bar_queue.h"

class QQmlEngine;
class QJSEngine;
class Router;

using DialogEdge = WidgetEnums::DialogEdge;

// Where a dialog stands in the window (WidgetEnums.DialogEdge from QML), and
// how far from its edge.
struct DialogPlacement {
    // How far a dialog at an edge keeps from it unless the caller says otherwise.
    static constexpr int defaultEdgeMargin = 40;

    DialogEdge edge = DialogEdge::center;
    int margin = 0;  // px from the edge

    static DialogPlacement atRightEdge(int margin = defaultEdgeMargin) { return {DialogEdge::rightEdge, margin}; }
    // The overlay entry's "placement": "center" or "rightEdge".
    QString name() const;
};

// How stores, services and screens navigate and show snack bars, sheets and
// dialogs without a window of their own: a facade over the router and the
// root's overlay. One per run, in the service locator.
//
// Sheets and dialogs are QML types of the module shown as popups by the
// root's OverlayHost; without that host attached a sheet is not shown and a
// dialog completes at once (both logged).
class NavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(SnackBarQueue *snackBars READ snackBars CONSTANT)
    Q_PROPERTY(QVariantList overlays READ overlays NOTIFY overlaysChanged)
public:
    // No default constructor: with one, Qt 6.4 would build a second
    // instance for QML instead of calling create().
    explicit NavigationService(QObject *parent);
    ~NavigationService() override;
    static NavigationService *create(QQmlEngine *engine, QJSEngine *);

    // Set once during start-up, before the root is shown.
    void setRouter(Router *router);
    // The router; std::logic_error before it was set.
    Router &router() const;

    Q_INVOKABLE void go(const QString &path);
    Q_INVOKABLE void push(const QString &path, const QVariant &extra = {});
    // Pushes `matchedLocation` followed by `path`, every occurrence of
    // `remove` deleted from the joined text.
    Q_INVOKABLE void pushNested(const QString &matchedLocation, const QString &path, const QString &remove,
                                const QVariant &extra = {});
    Q_INVOKABLE void pushReplacement(const QString &path);
    Q_INVOKABLE void pop();
    static QString nestedLocation(const QString &matchedLocation, const QString &path, const QString &remove);

    void showSnackBar(const QString &text, SnackBarType type = SnackBarType::normal, int durationInSeconds = 3);
    // From QML: type "normal", "error" or "success".
    Q_INVOKABLE void showSnackBar(const QString &text, const QString &type, int durationInSeconds = 3);
    SnackBarQueue *snackBars() { return &m_snackBars; }

    // A modal bottom sheet showing the QML type `type` with `properties`;
    // `callback` runs after it closed.
    void showBottomSheet(const QString &type, const QVariantMap &properties = {}, std::function<void()> callback = {});
    // The same sheet, completing with its result when it is closed (null
    // unless its content closed it with one).
    QCoro::Task<QVariant> showBottomSheetForResult(const QString &type, const QVariantMap &properties = {});
    // A dialog where `placement` puts it; completes with its result when it is closed.
    QCoro::Task<QVariant> showAlertDialog(const QString &type, const QVariantMap &properties = {},
                                          bool barrierDismissible = true, DialogPlacement placement = {});
    Q_INVOKABLE void openBottomSheet(const QString &type, const QVariantMap &properties = {});
    // A sheet that slides up inside the window over a backdrop of its own,
    // which closes it when tapped (the desktop's panel bottom sheet).
    void showPanelSheet(const QString &type, const QVariantMap &properties = {});
    Q_INVOKABLE void openAlertDialog(const QString &type, const QVariantMap &properties = {},
                                     bool barrierDismissible = true);
    // From QML: a dialog at `edge` (WidgetEnums.DialogEdge.rightEdge, ...),
    // `margin` px from it (a negative margin: the default one).
    Q_INVOKABLE void openPlacedDialog(const QString &type, const QVariantMap &properties, bool barrierDismissible,
                                      DialogEdge edge, int margin = -1);

    // The popups to show: {key, kind ("sheet", "panelSheet" or "dialog"), type, properties, barrierDismissible,
    // placement ("center" or "rightEdge": where a dialog stands), margin (px from that edge)}.
    QVariantList overlays() const;
    // The host reports a popup closed (by a tap outside or by its content).
    Q_INVOKABLE void closeOverlay(int key, const QVariant &result = {});
    // Closes the topmost popup (what its content calls to close itself).
    Q_INVOKABLE void closeTopOverlay(const QVariant &result = {});
    Q_INVOKABLE void attachOverlayHost();
    Q_INVOKABLE void detachOverlayHost();
    Q_INVOKABLE void attachSnackBarHost() { m_snackBars.attachHost(); }
    Q_INVOKABLE void detachSnackBarHost() { m_snackBars.detachHost(); }

signals:
    void overlaysChanged();

private:
    struct Overlay {
        int key;
        QString kind;
        QString type;
        QVariantMap properties;
        bool barrierDismissible;
        DialogPlacement placement;
        std::shared_ptr<PendingResult> pending;
    };
    std::shared_ptr<PendingResult> open(const QString &kind, const QString &type, const QVariantMap &properties,
                                        bool barrierDismissible, DialogPlacement placement = {});

    QPointer<Router> m_router;
    SnackBarQueue m_snackBars;
    std::vector<Overlay> m_overlays;
    int m_nextOverlayKey = 1;
    int m_overlayHosts = 0;
};
