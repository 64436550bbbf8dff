#include "universal_app_tavrinor/app/main/secondary_panel_sections.h"

#include <QQmlEngine>
#include <array>

namespace {
using Content = PanelSection::Content;

struct Row {
    int width;
    Content content;
    const char *type;
};

// By tab: Servers, Buy, Orders, Settings (a phone tab), Balance (a phone tab),
// Profile, Settings, Support. Servers and Buy have the wider column.
constexpr std::array<Row, 8> kSections{{
    {388, Content::navigator, ""},
    {388, Content::page, "SubscriptionsScreen"},
    {376, Content::none, ""},
    {376, Content::none, ""},
    {376, Content::page, "BalanceHeaderWidget"},
    {376, Content::page, "PersonalDesktopScreen"},
    {376, Content::topPage, "SettingsScreen"},
    {376, Content::page, "DesktopTicketsPanel"},
}};
}  // namespace

SecondaryPanelSections *SecondaryPanelSections::create(QQmlEngine *, QJSEngine *) {
    static SecondaryPanelSections *instance = [] {
        auto *sections = new SecondaryPanelSections;
        QQmlEngine::setObjectOwnership(sections, QQmlEngine::CppOwnership);
        return sections;
    }();
    return instance;
}

PanelSection SecondaryPanelSections::section(int index) {
    if (index < 0 || index >= int(kSections.size())) return {};
    const Row &row = kSections[size_t(index)];
    return {row.width, row.content, QString::fromLatin1(row.type)};
}
