#pragma once

#include <QString>
#include <QVariantMap>

class QObject;

// The pages of the secondary panel's navigator by route name.
struct PanelRoute {
    // What the page's back action does.
    enum class Back {
        none,        // the page has no back action
        pop,         // pops the panel's navigator
        leaveNotes,  // ends editing the notes (nothing saved), then pops
    };

    QString type;            // the QML type of the page
    QVariantMap properties;  // its properties, the back callback left to the navigator
    Back back = Back::none;
};

namespace PanelRoutes {

// The panel's route names.
inline constexpr auto myProxy = "/my_proxy";
inline constexpr auto aboutProxy = "/about_proxy";
inline constexpr auto notes = "/notes";
inline constexpr auto localProxyForm = "/local_proxy_form";

// "/about_proxy" and "/notes" in their panel form, "/local_proxy_form" with
// the LocalProxyModel of `arguments["localProxy"]` (none: a new proxy), and
// the proxy list for every other name ("/my_proxy" included).
PanelRoute generate(const QString &name, const QVariantMap &arguments = {});

// The notes page leaving the panel's pages (its way back, a tab switch):
// leaves edit mode of `proxyStore` (an object with `isEditingNotes` and
// `toggleIsEditingNotes()`, or null) without saving.
void endNotesEditing(QObject *proxyStore);

}  // namespace PanelRoutes
