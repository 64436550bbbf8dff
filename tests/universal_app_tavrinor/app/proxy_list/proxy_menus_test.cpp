// The proxy list's menus as tables: groups, labels in both languages, which
// entries are greyed, and the bulk page's label.

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <optional>

#include "universal_app_tavrinor/app/home/proxy_menus.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

// Both localisations are held for the whole suite, and each case picks the one whose labels it
// expects.
const AppLocalizations &en = AppLocalizations::english();
const AppLocalizations &ru = AppLocalizations::russian();

// "group:label" per entry, "!" before a greyed one.
QStringList shape(const QList<ProxyMenuEntry> &entries) {
    QStringList lines;
    for (const ProxyMenuEntry &e : entries)
        lines << QStringLiteral("%1:%2%3").arg(e.group).arg(e.enabled ? "" : "!", e.label);
    return lines;
}

// Expected lists are built from UTF-8 literals so that Cyrillic labels and the non-breaking hyphen
// (U+2011) compare equal to the QStrings the menus produce.
QStringList utf8(std::initializer_list<const char *> texts) {
    QStringList list;
    for (const char *text : texts) list << QString::fromUtf8(text);
    return list;
}

TEST(ProxyMenus, ActionMenusOfOneProxyAndOfAll) {
    struct Case {
        const char *name;
        bool forAll;
        bool withAdd;
        const AppLocalizations &texts;
        QStringList expected;
    };
    // A row's menu has groups 0 to 2 and no add entry. The all-proxies menu puts "Add proxy" alone
    // in group 0 only when withAdd is set; otherwise it starts at group 1.
    const QList<Case> cases{
        {"row", false, false, en,
         utf8({"0:Notes", "1:Change proxy type", "1:Proxy auto\u2011renewal", "1:Extend proxy", "2:More details"})},
        {"row ru", false, false, ru,
         utf8({"0:Заметки", "1:Изменить тип прокси", "1:Автопродление прокси", "1:Продлить прокси", "2:Подробнее"})},
        {"all", true, true, en, utf8({"0:Add proxy", "1:Change type", "1:Auto\u2011renewal", "1:Extend"})},
        {"all ru", true, true, ru, utf8({"0:Добавить прокси", "1:Изменить тип", "1:Автопродление", "1:Продлить"})},
        {"all without add", true, false, en, utf8({"1:Change type", "1:Auto\u2011renewal", "1:Extend"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = ProxyMenus::actionMenu(c.forAll, c.withAdd, c.texts);
        EXPECT_EQ(shape(entries), c.expected);
        // Only the add entry carries the "addProxy" command, recognised here by comparing its
        // label with the localisation's add label. Every other entry must carry "action".
        for (const ProxyMenuEntry &e : entries)
            EXPECT_EQ(e.command, e.label == c.texts.proxyMenuAddProxy() ? "addProxy" : "action");
    }
    const auto row = ProxyMenus::actionMenu(false, false, en);
    // Entry values are ActionWithProxy numbers, checked at both ends of the row menu.
    EXPECT_EQ(row.first().value, int(ActionWithProxy::notes));
    EXPECT_EQ(row.last().value, int(ActionWithProxy::moreDetails));
}

TEST(ProxyMenus, PeriodMenuGreysTheCurrentPeriodAndEndsWithDisconnect) {
    struct Case {
        const char *name;
        std::optional<qint64> current;
        bool withDisconnect;
        const AppLocalizations &texts;
        QStringList expected;
    };
    // These are the four periods with nothing greyed and no disconnect entry, which is what
    // several cases expect.
    const QStringList plain = utf8({"0:5 days", "0:30 days", "0:90 days", "0:360 days"});
    // A current period of 30 greys the 30-day entry. A current period of 0, or none, greys nothing
    // and also leaves out disconnect even when it is requested. A current period of 45 matches no
    // entry, so nothing is greyed, but disconnect stays.
    const QList<Case> cases{
        {"from the list: none known, no disconnect", std::nullopt, false, en, plain},
        {"russian, literally", std::nullopt, false, ru, utf8({"0:5 дней", "0:30 дней", "0:90 дней", "0:360 дней"})},
        {"current 30", 30, true, en, utf8({"0:5 days", "0:!30 days", "0:90 days", "0:360 days", "0:Disconnect"})},
        {"current 0", 0, true, en, plain},
        {"absent", std::nullopt, true, en, plain},
        {"45: none greyed, still disconnect", 45, true, en,
         utf8({"0:5 days", "0:30 days", "0:90 days", "0:360 days", "0:Disconnect"})},
        {"current 30 without a disconnect action", 30, false, en,
         utf8({"0:5 days", "0:!30 days", "0:90 days", "0:360 days"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape(ProxyMenus::periodMenu(c.current, c.withDisconnect, c.texts)), c.expected);
    }
    const auto entries = ProxyMenus::periodMenu(std::nullopt, false, en);
    QList<int> days;
    for (const ProxyMenuEntry &e : entries) days << e.value;
    // Each period entry's value is its day count.
    EXPECT_EQ(days, (QList<int>{5, 30, 90, 360}));
}

TEST(ProxyMenus, ProtocolMenuInCapitalsAndLocalProxyMenu) {
    // An empty set of protocols gives no entries at all.
    EXPECT_TRUE(ProxyMenus::protocolMenu({}).isEmpty()) << "cancel only";
    EXPECT_EQ(shape(ProxyMenus::protocolMenu(
                  {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::shadowsocks, TypeProxyEnum::vless})),
              utf8({"0:HTTP", "0:SOCKS5", "0:SHADOWSOCKS", "0:VLESS"}));
    // A protocol entry's value is the enum's integer.
    EXPECT_EQ(ProxyMenus::protocolMenu({TypeProxyEnum::vless}).first().value, int(TypeProxyEnum::vless));

    EXPECT_EQ(shape(ProxyMenus::localProxyMenu(en)), utf8({"0:Edit", "0:Delete"}));
    EXPECT_EQ(shape(ProxyMenus::localProxyMenu(ru)), utf8({"0:Редактировать", "0:Удалить"}));
    // The local proxy menu's cancel label comes from its own function, not from the entries.
    EXPECT_EQ(ProxyMenus::localProxyMenuCancel(en), "Back");
    EXPECT_EQ(ProxyMenus::localProxyMenuCancel(ru), QString::fromUtf8("Назад"));
}

TEST(ProxyMenus, BulkLabelNamesTheActionAndTheCount) {
    struct Case {
        ActionWithProxy action;
        qint64 count;
        const char *en;
        const char *ru;
    };
    // Only extend, autoExtend and changeType have a bulk label, with the count in parentheses
    // exactly as given, even 0. notes and moreDetails give an empty label in both languages.
    const QList<Case> cases{
        {ActionWithProxy::extend, 2, "Extend selected (2)", "Продлить выбранные (2)"},
        {ActionWithProxy::autoExtend, 0, "Auto\u2011renew selected (0)", "Автопродление для выбранных (0)"},
        {ActionWithProxy::changeType, 12, "Change type of selected (12)", "Изменить тип выбранных (12)"},
        {ActionWithProxy::notes, 3, "", ""},
        {ActionWithProxy::moreDetails, 3, "", ""},
    };
    for (const Case &c : cases) {
        // The trace uses the English label, so the two cases with empty labels share an empty
        // trace.
        SCOPED_TRACE(c.en);
        EXPECT_EQ(ProxyMenus::bulkLabel(c.action, c.count, en), QString::fromUtf8(c.en));
        EXPECT_EQ(ProxyMenus::bulkLabel(c.action, c.count, ru), QString::fromUtf8(c.ru));
    }
}

}  // namespace
