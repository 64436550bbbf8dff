/*
 * Checks three pieces of main-frame routing by table: which width and content the secondary panel
 * gets for each tab index, which page and back action each panel route name produces, and when
 * leaving the notes page ends edit mode. Each table row is fed through the function under test and
 * compared as a whole value, with the input echoed on failure. The notes check uses a small
 * QObject that exposes an edit flag as a property and its toggle as an invokable method.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "domain/entities/local_proxy_model.h"
#include "universal_app_tavrinor/app/main/panel_routes.h"
#include "universal_app_tavrinor/app/main/secondary_panel_sections.h"

namespace {

using Content = PanelSection::Content;

// Indexes 0 and 1 get width 388 and every other index gets 376. Out-of-range indexes such as 8 and
// -1 fall back to the same empty 376 column as the empty tabs.
TEST(SecondaryPanelSections, WidthAndContentPerTab) {
    struct Case {
        int index;
        PanelSection expected;
    };
    const Case cases[] = {
        {0, {388, Content::navigator, {}}},
        {1, {388, Content::page, QStringLiteral("SubscriptionsScreen")}},
        {2, {376, Content::none, {}}},  // Orders: an empty column of the same width as the rest
        {3, {376, Content::none, {}}},
        {4, {376, Content::page, QStringLiteral("BalanceHeaderWidget")}},
        {5, {376, Content::page, QStringLiteral("PersonalDesktopScreen")}},
        {6, {376, Content::topPage, QStringLiteral("SettingsScreen")}},
        {7, {376, Content::page, QStringLiteral("DesktopTicketsPanel")}},
        {8, {376, Content::none, {}}},
        {-1, {376, Content::none, {}}},
    };
    // section() must match the whole expected value. sectionFor() is compared field by field:
    // navigator() must be true only for index 0, and atTop() only for index 6, the one topPage
    // case.
    for (const Case &c : cases) {
        EXPECT_EQ(SecondaryPanelSections::section(c.index), c.expected) << "index " << c.index;
        const PanelSection forQml = SecondaryPanelSections::sectionFor(c.index);
        EXPECT_EQ(forQml.width, c.expected.width);
        EXPECT_EQ(forQml.navigator(), c.index == 0);
        EXPECT_EQ(forQml.type, c.expected.type);
        EXPECT_EQ(forQml.atTop(), c.index == 6);
    }
}

// The empty name, an unknown name and "/notes/" with a trailing slash all fall back to
// MyProxyScreen with no back action. So a name must match exactly; a prefix match is not enough.
TEST(PanelRoutes, EachNameItsPageAndEveryOtherNameTheList) {
    struct Case {
        const char *name;
        const char *type;
        PanelRoute::Back back;
        bool inPanel;
    };
    const Case cases[] = {
        {"/my_proxy", "MyProxyScreen", PanelRoute::Back::none, false},
        {"/about_proxy", "AboutProxyScreen", PanelRoute::Back::pop, true},
        {"/notes", "NotesScreen", PanelRoute::Back::leaveNotes, true},
        {"/local_proxy_form", "LocalProxyFormScreen", PanelRoute::Back::none, false},
        {"/orders", "MyProxyScreen", PanelRoute::Back::none, false},
        {"", "MyProxyScreen", PanelRoute::Back::none, false},
        {"/notes/", "MyProxyScreen", PanelRoute::Back::none, false},
    };
    for (const Case &c : cases) {
        const PanelRoute route = PanelRoutes::generate(QString::fromLatin1(c.name));
        EXPECT_EQ(route.type, QLatin1String(c.type)) << c.name;
        EXPECT_EQ(route.back, c.back) << c.name;
        EXPECT_EQ(route.properties.value(QStringLiteral("inPanel")).toBool(), c.inPanel) << c.name;
        // matchedLocation echoes the name passed in even when the fallback page is chosen. For
        // example, "/orders" yields MyProxyScreen with matchedLocation "/orders".
        EXPECT_EQ(route.properties.value(QStringLiteral("matchedLocation")).toString(), QLatin1String(c.name));
    }
}

TEST(PanelRoutes, TheFormEditsTheGivenProxyOrStartsEmpty) {
    const QString key = QStringLiteral("localProxy");
    const PanelRoute empty = PanelRoutes::generate(QStringLiteral("/local_proxy_form"));
    // The form route always carries the localProxy key, holding a null variant when no proxy is
    // given.
    ASSERT_TRUE(empty.properties.contains(key));
    EXPECT_TRUE(empty.properties.value(key).isNull());

    const LocalProxyModel proxy{.localId = 7, .name = QStringLiteral("office"), .host = QStringLiteral("10.0.0.1")};
    const PanelRoute edit =
        PanelRoutes::generate(QStringLiteral("/local_proxy_form"), {{key, QVariant::fromValue(proxy)}});
    // A LocalProxyModel variant comes through unchanged and is compared by value.
    EXPECT_EQ(edit.properties.value(key).value<LocalProxyModel>(), proxy);

    // Anything else under that name is no proxy: an empty form.
    const PanelRoute wrong =
        PanelRoutes::generate(QStringLiteral("/local_proxy_form"), {{key, QStringLiteral("office")}});
    EXPECT_TRUE(wrong.properties.value(key).isNull());
}

// A proxy store as the notes page sees it: edit mode and its toggle.
class NotesOwner : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEditingNotes MEMBER editing)
public:
    // isEditingNotes is bound to this field through MEMBER, so reading or writing the property
    // reaches it directly.
    bool editing = false;
    int toggles = 0;
    // Counting the calls lets the test see whether endNotesEditing invoked the toggle, not only
    // the resulting flag.
    Q_INVOKABLE void toggleIsEditingNotes() {
        editing = !editing;
        ++toggles;
    }
};

// endNotesEditing must invoke the toggle only while isEditingNotes is true. A store that is not
// editing keeps a count of 0, and a null store must simply be accepted.
TEST(PanelRoutes, LeavingTheNotesEndsEditingOnlyWhenEditing) {
    NotesOwner store;
    PanelRoutes::endNotesEditing(&store);
    EXPECT_EQ(store.toggles, 0);
    store.editing = true;
    PanelRoutes::endNotesEditing(&store);
    EXPECT_EQ(store.toggles, 1);
    EXPECT_FALSE(store.editing);
    PanelRoutes::endNotesEditing(nullptr);  // no store: nothing to end
}

}  // namespace

#include "main_frame_test.moc"
