#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;
class AppTheme;
class ProxyStore;
class QmlThenable;
class SettingsStore;
class Tr;
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/common/qml_thenable.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/proxy/proxy_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/settings/settings_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/theme/app_theme.h")

// What the chips editor of the details page edits: the tags or the allowed
// IPs of the detail proxy. QML: `ProxyChipKind.ProxyChipKind.accessIps`.
namespace ProxyChipKindEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(ProxyChipKind)
enum class ProxyChipKind { tags, accessIps };
Q_ENUM_NS(ProxyChipKind)
}  // namespace ProxyChipKindEnum
using ProxyChipKindEnum::ProxyChipKind;

// How each kind is edited: at most this many chips, the sheet's words.
struct ProxyChipKindSettings {
    int maxSelected = 0;
    QString (*title)(const AppLocalizations &) = nullptr;
    QString (*limitText)(const AppLocalizations &) = nullptr;
    // Null: the kind has no warning.
    QString (*warningText)(const AppLocalizations &) = nullptr;
    // The chip's colours by the chip's colour name; null: dark grey, white text.
    bool tagColours = false;
};
const ProxyChipKindSettings &settingsOf(ProxyChipKind kind);

// The chips editor's `source` (the navigation service's property map drops
// functions, so the sheet reads its callbacks from this object): the working
// list starts as the detail proxy's chips; the search runs the settings
// store's search of the kind and offers its candidates; removing a chip the
// proxy has saved waits for its detachment on the backend (the chip stays
// unless that gives true), one chosen in the sheet leaves at once; "Add"
// sends the whole list, not awaited.
//     ProxyChipsSource { kind: ProxyChipKind.ProxyChipKind.tags; proxyStore: ...; settingsStore: ... }
class ProxyChipsSource : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ProxyChipKind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(ProxyStore *proxyStore READ proxyStore WRITE setProxyStore NOTIFY storesChanged)
    Q_PROPERTY(SettingsStore *settingsStore READ settingsStore WRITE setSettingsStore NOTIFY storesChanged)
    Q_PROPERTY(int maxSelected READ maxSelected NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString hintText READ hintText NOTIFY textsChanged)
    Q_PROPERTY(QString warningText READ warningText NOTIFY textsChanged)
public:
    explicit ProxyChipsSource(QObject *parent = nullptr);

    ProxyChipKind kind() const { return m_kind; }
    void setKind(ProxyChipKind kind);
    ProxyStore *proxyStore() const;
    void setProxyStore(ProxyStore *store);
    SettingsStore *settingsStore() const;
    void setSettingsStore(SettingsStore *store);
    int maxSelected() const { return settingsOf(m_kind).maxSelected; }
    QString title() const;
    QString hintText() const;
    QString warningText() const;

    // The detail proxy's chips of the kind, as the sheet starts them.
    Q_INVOKABLE QVariantList savedChips() const;
    Q_INVOKABLE QString labelOf(const QVariant &chip) const;
    Q_INVOKABLE bool equality(const QVariant &a, const QVariant &b) const;
    // Runs the kind's search; settles when its answer has landed.
    Q_INVOKABLE QmlThenable *searchAction(const QString &text);
    // The kind's candidates of the last search, as chips.
    Q_INVOKABLE QVariantList resultsOf() const;
    Q_INVOKABLE QmlThenable *removeConfirmation(const QVariant &chip);
    Q_INVOKABLE void applyAction(const QVariantList &chips);
    Q_INVOKABLE QColor chipBackgroundOf(const QVariant &chip, AppTheme *theme) const;
    Q_INVOKABLE QColor chipTextColorOf(const QVariant &chip, AppTheme *theme) const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void kindChanged();
    void storesChanged();
    void textsChanged();

private:
    const AppLocalizations &texts() const;

    ProxyChipKind m_kind = ProxyChipKind::tags;
    QPointer<ProxyStore> m_proxyStore;
    QPointer<SettingsStore> m_settingsStore;
    QPointer<Tr> m_tr;
};
