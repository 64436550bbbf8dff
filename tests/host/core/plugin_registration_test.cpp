/*
 * Checks how plugin entry points are registered with an engine and how the host's URL opener
 * filters its input. A recording lookup hands each plugin a fresh registrar and keeps the
 * registrars in request order, so tests can match registrars to plugins by index and see what each
 * one was given. The host's plugin list is checked for its names and order, and only its last
 * entry is expected to provide a URL opener.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/plugin_registration.h"
#include "host/plugins/host_plugins.h"
#include "host/plugins/url_opener.h"

namespace {

// An engine that hands every plugin its own registrar and records what each
// one was asked for and given.
class RecordingLookup : public PluginRegistrarLookup {
public:
    struct Registrar : TavrinorPluginRegistrar {
        std::string name;
        TavrinorUrlOpenerFn opener = nullptr;
        void provideUrlOpener(TavrinorUrlOpenerFn given) override { opener = given; }
    };

    TavrinorPluginRegistrarRef registrarForPlugin(const char *name) override {
        // Creates a new registrar per request, owned by the vector. The returned raw pointer stays
        // valid as the vector grows, because only the unique_ptr handles move.
        registrars.push_back(std::make_unique<Registrar>());
        registrars.back()->name = name;
        return registrars.back().get();
    }
    std::vector<std::unique_ptr<Registrar>> registrars;
};

std::vector<std::string> *g_order = nullptr;
TavrinorPluginRegistrarRef g_lastRegistrar = nullptr;
// Each value of N yields a distinct function address for the table. Each instantiation logs its
// number and stores the registrar it received in the globals.
template <int N>
void recordPlugin(TavrinorPluginRegistrarRef registrar) {
    g_order->push_back("plugin " + std::to_string(N));
    g_lastRegistrar = registrar;
}

TEST(HostPluginRegistration, CallsEveryEntryPointWithItsOwnRegistrarInTableOrder) {
    std::vector<std::string> order;
    g_order = &order;
    // The numbers are deliberately out of order, so the test shows that calls follow table order
    // rather than name or number.
    const PluginEntry table[] = {{"Three", &recordPlugin<3>}, {"One", &recordPlugin<1>}, {"Two", &recordPlugin<2>}};
    RecordingLookup engine;
    RegisterPlugins(engine, table);
    EXPECT_EQ(order, (std::vector<std::string>{"plugin 3", "plugin 1", "plugin 2"}));
    ASSERT_EQ(engine.registrars.size(), 3u);
    EXPECT_EQ(engine.registrars[1]->name, "One");
    // The last plugin called received the third registrar, so each entry got the registrar
    // requested for it.
    EXPECT_EQ(g_lastRegistrar, engine.registrars[2].get());
    g_order = nullptr;
}

TEST(HostPluginRegistration, TheHostsSevenPluginsInOrderAndOnlyUrlOpeningProvidesAnything) {
    const auto plugins = hostPlugins();
    std::vector<std::string> names;
    for (const PluginEntry &plugin : plugins) names.emplace_back(plugin.registrarName);
    EXPECT_EQ(names, (std::vector<std::string>{"NetworkConnectivityPlugin", "FirebaseCorePluginCApi",
                                               "LocalizationPlugin", "SingboxBridgePluginCApi", "ObjectDatabasePlugin",
                                               "SharingPlugin", "UrlOpenerPlugin"}));

    RecordingLookup engine;
    RegisterPlugins(engine, plugins);
    ASSERT_EQ(engine.registrars.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(engine.registrars[i]->opener, nullptr) << names[i];
    // Index 6 is the last entry in the host list, the URL opener plugin.
    EXPECT_EQ(engine.registrars[6]->opener, &openUrlWithSystem);
}

TEST(HostUrlOpener, OnlyTextsWithAUrlSchemeAreHandedOver) {
    for (const char *url : {"https://example.test/a", "mailto:", "tg://resolve?domain=x", "x-custom+1.a:rest"})
        EXPECT_TRUE(hasUrlScheme(url)) << url;
    // Rejected inputs: empty text, text with no colon, drive-letter paths including a one-letter
    // prefix, a scheme that starts with a digit, an empty scheme, a space inside the scheme, and
    // an absolute path.
    for (const char *url : {"", "example.test", "C:\\Windows\\system32\\calc.exe", "c:calc", "1http://x", ":x",
                            "ht tp://x", "/usr/bin/xterm"})
        EXPECT_FALSE(hasUrlScheme(url)) << url;
    // Both a null pointer and text without a scheme must make the opener return false.
    EXPECT_FALSE(openUrlWithSystem(nullptr));
    EXPECT_FALSE(openUrlWithSystem("calc.exe"));
}

}  // namespace
