/*
 * Tests the directory service and store. When the service is created, it fetches the countries
 * plus the Russian policy and agreement. The store loads the FAQ and both documents in the
 * language in effect, searches the FAQ locally, and sends a feedback ticket after a one-second
 * delay. The scripted repositories wait on named holds, so tests can make each load land on its
 * own. LocaleService is replaced with one whose platform language is "en".
 */
#include <gtest/gtest.h>

#include "domain/fakes/fake_repositories.h"
#include "scripted_tickets_repository.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/directory/directory_store.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"

namespace storetest {
namespace {

// The directory's backend: countries and content pages, each held while the
// test holds "countries" / "content:<key>:<language>".
class ScriptedDirectoryRepository : public DirectoryRepository, public DomainFakes::Recorder {
public:
    explicit ScriptedDirectoryRepository(Holds &holds) : m_holds(holds) {}

    // fetchCountries returns this value, and a test can assign a failure instead.
    Result<QList<CountryModel>> countries = QList<CountryModel>{{.code = "DE"}, {.code = "NL"}};
    bool contentFails = false;

    // Records the call, then waits at the "countries" hold before returning.
    QCoro::Task<Result<QList<CountryModel>>> fetchCountries() override {
        record("fetchCountries");
        auto held = m_holds.pass(QStringLiteral("countries"));
        co_await std::move(held);
        co_return countries;
    }
    QCoro::Task<Result<ContentModel>> fetchContent(QString key, QString language) override {
        record("fetchContent", key, language);
        // The hold's name includes the key and the language, such as "content:policy:ru", so a
        // test can hold a single document.
        auto held = m_holds.pass(QStringLiteral("content:%1:%2").arg(key, language));
        co_await std::move(held);
        // After the hold, contentFails gives a server failure; otherwise the page is "<p>key
        // language</p>", such as "<p>policy en</p>".
        if (contentFails) co_return serverFailure();
        co_return ContentModel{.content = QStringLiteral("<p>%1 %2</p>").arg(key, language)};
    }

private:
    Holds &m_holds;
};

// The FAQ comes from the settings backend; held while the test holds "faq".
class ScriptedFaqRepository : public DomainFakes::FakeSettingsRepository {
public:
    explicit ScriptedFaqRepository(Holds &holds) : m_holds(holds) {}

    // Three entries that mix letter case and markup in questions and answers, for the search
    // cases.
    Result<QList<FAQModel>> faq = QList<FAQModel>{
        {.id = 1, .titleQustion = "How do I pay?", .titleAnswer = "<p>With a <b>card</b>.</p>"},
        {.id = 2, .titleQustion = "Refunds", .titleAnswer = "<p>See <a href=\"https://x\">terms</a>.</p>"},
        {.id = 3, .titleQustion = "Is it FAST?", .titleAnswer = "<p>Very.</p>"},
    };

    // Records the query map, then waits at the "faq" hold.
    QCoro::Task<Result<QList<FAQModel>>> fetchFAQ(QueryMap q) override {
        record("fetchFAQ", q);
        auto held = m_holds.pass(QStringLiteral("faq"));
        co_await std::move(held);
        co_return faq;
    }

private:
    Holds &m_holds;
};

class DirectoryTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        directory = replace<DirectoryRepository>(std::make_shared<ScriptedDirectoryRepository>(holds));
        faq = replace<SettingsRepository>(std::make_shared<ScriptedFaqRepository>(holds));
        tickets = replace<TicketsRepository>(std::make_shared<ScriptedTicketsRepository>(holds));
        // English, as the platform's language on a first run.
        serviceLocator().unregister<LocaleService>();
        // The platform-language function always returns "en".
        serviceLocator().registerLazySingleton<LocaleService>([] {
            return std::make_shared<LocaleService>(LocaleService::UseCases::from(serviceLocator()),
                                                   [] { return QStringLiteral("en"); });
        });
        // Waits for the locale to load, so later loads use "en".
        ASSERT_TRUE(test::waitUntil([this] { return !get<LocaleService>()->isLoadingLocale(); }));
    }

    // The service with its start-up loads done.
    std::shared_ptr<DirectoryService> service() {
        auto service = get<DirectoryService>();
        // Waits for both countries, then settles so the start-up document loads also finish.
        EXPECT_TRUE(test::waitUntil([&] { return service->countriesList().size() == 2; }));
        settle();
        return service;
    }
    std::unique_ptr<DirectoryStore> makeStore() {
        auto store = std::make_unique<DirectoryStore>(service(), get<LocaleService>());
        // Returns only after the store's own FAQ and document loads are done.
        EXPECT_TRUE(test::waitUntil([&] { return !store->isLoadingDirectory(); }));
        return store;
    }
    static QList<qint64> idsOf(const QList<FAQModel> &list) {
        QList<qint64> ids;
        for (const FAQModel &f : list) ids.append(f.id);
        return ids;
    }

    std::shared_ptr<ScriptedDirectoryRepository> directory;
    std::shared_ptr<ScriptedFaqRepository> faq;
    std::shared_ptr<ScriptedTicketsRepository> tickets;
};

TEST_F(DirectoryTest, TheServiceLoadsTheCountriesAndTheRussianDocumentsAtOnce) {
    // The Russian policy is held, so the two documents land at different times.
    holds.hold("content:policy:ru");
    auto svc = get<DirectoryService>();
    // All three requests start as soon as the service is first obtained, before any of them
    // completes.
    EXPECT_EQ(directory->calls, (QStringList{"fetchCountries", "fetchContent policy ru", "fetchContent agreement ru"}));
    ASSERT_TRUE(test::waitUntil([&] { return svc->countriesList().size() == 2; }));
    EXPECT_EQ(svc->agreementContent(), "<p>agreement ru</p>");
    EXPECT_TRUE(svc->policyContent().isEmpty()) << "each load lands on its own";
    holds.release("content:policy:ru");
    ASSERT_TRUE(test::waitUntil([&] { return !svc->policyContent().isEmpty(); }));
    EXPECT_EQ(svc->policyContent(), "<p>policy ru</p>");
}

TEST_F(DirectoryTest, FailedLoadsKeepWhatWasThere) {
    auto svc = service();
    // From here on, every source fails.
    directory->countries = serverFailure();
    directory->contentFails = true;
    faq->faq = serverFailure();
    EXPECT_FALSE(test::await(svc->fetchCountries()));
    // fetchPolicy returns nothing to check; its failure shows as the Russian policy staying in
    // place.
    test::await(svc->fetchPolicy("en"));
    EXPECT_FALSE(test::await(svc->fetchFAQ("en")));
    EXPECT_EQ(svc->countriesList().size(), 2);
    EXPECT_EQ(svc->policyContent(), "<p>policy ru</p>");
    // The FAQ had never loaded, so it stays empty.
    EXPECT_TRUE(svc->faqList().isEmpty());
}

TEST_F(DirectoryTest, TheStoreLoadsTheFaqAndTheDocumentsInTheLanguageInEffect) {
    auto svc = service();
    directory->calls.clear();
    holds.hold("faq");
    auto store = std::make_unique<DirectoryStore>(svc, get<LocaleService>());
    EXPECT_TRUE(store->isLoadingDirectory());
    // Both documents land in "en" while the FAQ is still held.
    ASSERT_TRUE(test::waitUntil([&] { return store->policyContent() == "<p>policy en</p>"; }));
    EXPECT_EQ(store->agreementContent(), "<p>agreement en</p>");
    EXPECT_TRUE(store->isLoadingDirectory()) << "until all three are in";
    holds.release("faq");
    ASSERT_TRUE(test::waitUntil([&] { return !store->isLoadingDirectory(); }));
    // The FAQ query carries the language and the key tavrinor_faq.
    EXPECT_EQ(faq->calls, QStringList{R"(fetchFAQ {"lang":"en","key":"tavrinor_faq"})"});
    EXPECT_EQ(directory->calls, (QStringList{"fetchContent policy en", "fetchContent agreement en"}));
    EXPECT_EQ(store->faqListModel(), svc->faqListModel()) << "the service's list itself";
    EXPECT_EQ(store->countriesListModel(), svc->countriesListModel());
    EXPECT_EQ(store->faqList().size(), 3);
    // The store's language is the one in effect, here "en".
    EXPECT_EQ(store->selectLocalization(), "en");
}

struct SearchCase {
    const char *name;
    QString text;
    QList<qint64> found;
};

class FaqSearchTest : public DirectoryTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(FaqSearchTest, QuestionsAndAnswersAreSearchedCaseBlind) {
    auto store = makeStore();
    const QStringList before = faq->calls;
    store->searchAnswer("card");  // a result the next search replaces
    store->setFaqText(GetParam().text);
    store->searchAnswer(GetParam().text);
    // Each case's ids come from matching the text against the question and the answer's markup
    // without regard to case.
    EXPECT_EQ(idsOf(store->findFaqList().items()), GetParam().found);
    EXPECT_EQ(store->faqTextController(), GetParam().text);
    EXPECT_EQ(faq->calls, before) << "a search sends nothing";
}

const SearchCase searchCases[] = {
    {"UpperCaseFindsTheSameEntries", "PAY", {1}},
    {"MixedCaseInTheQuestion", "fast", {3}},
    {"ATagNameOnlyInTheAnswersMarkup", "href", {2}},
    {"AnswerTextAndMarkupAcrossEntries", "<p>", {1, 2, 3}},
    {"NothingMatches", "bitcoin", {}},
    {"AnEmptyTextEmptiesTheResult", "", {}},
};
INSTANTIATE_TEST_SUITE_P(Texts, FaqSearchTest, ::testing::ValuesIn(searchCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DirectoryTest, FeedbackIsBusyAtOnceAndSentASecondLaterThenTheFormResets) {
    // Half the delay must pass without a send: at the fixture's scale the margin
    // is 10 ms, which a loaded machine's scheduler can eat (the wait and the
    // delay then fire in one pass of the event loop).
    test::ScopedTimeScale slower{0.2};
    auto store = makeStore();
    store->changeFeedbackDepartment(SupportDepartmentType::refund);
    store->feedbackController()->setText("My money back");
    // Loading is true at once, before the delay runs out.
    auto sending = store->createTicket(store->feedbackController()->text(), AppLocalizations::english());
    EXPECT_TRUE(store->isLoadingCreateTicket());
    // Half of the one-second delay passes with no send.
    pass(0.5);
    EXPECT_TRUE(tickets->callsOf("createTicket").isEmpty()) << "not before the second is over";
    test::await(std::move(sending));
    EXPECT_EQ(tickets->callsOf("createTicket"),
              QStringList{"createTicket Refund My money back SupportDepartmentType.refund"});
    EXPECT_FALSE(store->isLoadingCreateTicket());
    // After success, the department goes back to support, the text is cleared, and one "Email
    // sent!" success snack bar shows.
    EXPECT_EQ(store->selectedFeedbackDepartment(), SupportDepartmentType::support);
    EXPECT_TRUE(store->feedbackController()->text().isEmpty());
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Email sent!", "success", 3}}));
}

TEST_F(DirectoryTest, ASecondSendDuringTheFirstIsIgnored) {
    auto store = makeStore();
    store->feedbackController()->setText("Twice?");
    auto first = store->createTicket("Twice?", AppLocalizations::english());
    auto second = store->createTicket("Twice?", AppLocalizations::english());  // a quick double press
    test::await(std::move(second));
    EXPECT_TRUE(store->isLoadingCreateTicket()) << "the ignored press leaves the first one running";
    test::await(std::move(first));
    store->startCreateTicket("later");  // once the first has ended a press counts again
    ASSERT_TRUE(test::waitUntil([&] { return tickets->callsOf("createTicket").size() == 2; }));
    // The first ticket used the default department, "Technical support".
    EXPECT_EQ(tickets->callsOf("createTicket").first(),
              "createTicket Technical support Twice? SupportDepartmentType.support");
}

TEST_F(DirectoryTest, TheFaqFieldSearchesAsItChangesAndItsClearShowsEverything) {
    auto store = makeStore();
    // The text is set and then searched, as the field does when it changes.
    store->faqSearchController()->setText("PAY");
    store->changeFaqSearch("PAY");
    EXPECT_EQ(store->faqTextController(), "PAY");
    EXPECT_EQ(idsOf(store->findFaqList().items()), QList<qint64>{1});
    // Clearing empties both the search text and the field's controller.
    store->clearFaqSearch();
    EXPECT_EQ(store->faqTextController(), QString());
    EXPECT_EQ(store->faqSearchController()->text(), QString());
}

// The language switch reloads the FAQ (the main store asks the service); the
// results shown for the text typed before are those of the new list.
TEST_F(DirectoryTest, ALanguageSwitchSearchesTheNewListForTheSameText) {
    auto store = makeStore();
    store->faqSearchController()->setText("a");
    store->changeFaqSearch("a");
    ASSERT_EQ(idsOf(store->findFaqList().items()), (QList<qint64>{1, 2, 3}));
    faq->faq = QList<FAQModel>{
        {.id = 11, .titleQustion = "Как оплатить?", .titleAnswer = "<p>Картой.</p>"},
        {.id = 12, .titleQustion = "Возврат", .titleAnswer = "<p>Смотрите <a href=\"https://x\">условия</a>.</p>"},
        {.id = 13, .titleQustion = "Быстро?", .titleAnswer = "<p>Очень.</p>"},
    };
    // Reloading the FAQ through the service runs the store's search again with the remembered text
    // "a".
    ASSERT_TRUE(test::await(get<DirectoryService>()->fetchFAQ("ru")));
    EXPECT_EQ(idsOf(store->findFaqList().items()), QList<qint64>{12}) << "\"a\" only in the link's markup";
    EXPECT_EQ(store->faqTextController(), "a");

    // An emptied search stays empty whatever list comes.
    store->clearFaqSearch();
    // After clearing, an empty search keeps the result empty even when a new list arrives.
    store->searchAnswer(QString());
    faq->faq = QList<FAQModel>{{.id = 1, .titleQustion = "How do I pay?", .titleAnswer = "<p>Card.</p>"}};
    ASSERT_TRUE(test::await(get<DirectoryService>()->fetchFAQ("en")));
    EXPECT_TRUE(store->findFaqList().isEmpty());
}

TEST_F(DirectoryTest, FailedFeedbackKeepsTheForm) {
    auto store = makeStore();
    // The ticket repository now fails.
    tickets->created = serverFailure();
    store->changeFeedbackDepartment(SupportDepartmentType::administration);
    store->feedbackController()->setText("Hello");
    // The department title follows the localization passed in, here Russian.
    test::await(store->createTicket("Hello", AppLocalizations::russian()));
    EXPECT_EQ(tickets->callsOf("createTicket"),
              QStringList{"createTicket Администрация Hello SupportDepartmentType.administration"});
    // On failure, the department and the text are kept, and loading ends.
    EXPECT_EQ(store->selectedFeedbackDepartment(), SupportDepartmentType::administration);
    EXPECT_EQ(store->feedbackController()->text(), "Hello");
    EXPECT_FALSE(store->isLoadingCreateTicket());
}

TEST_F(DirectoryTest, ResetFeedbackClearsTheFormAndTheTextFormListsEveryValue) {
    auto store = makeStore();
    store->changeFeedbackDepartment(SupportDepartmentType::refund);
    store->feedbackController()->setText("draft");
    store->resetFeedback();
    EXPECT_EQ(store->selectedFeedbackDepartment(), SupportDepartmentType::support);
    EXPECT_TRUE(store->feedbackController()->text().isEmpty());
    // toString writes "name: value" pairs joined by ",\n", starting with countriesList and ending
    // with selectLocalization.
    const QString text = store->toString();
    EXPECT_TRUE(text.startsWith("countriesList: [")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(",\nselectLocalization: en")) << text.toStdString();
    EXPECT_TRUE(text.contains(",\nisLoadingCreateTicket: false,\n"));
}

// Run under AddressSanitizer by scripts/checks/sanitizers.sh.
TEST_F(DirectoryTest, AStoreDroppedDuringFeedbackIsLeftAlone) {
    {
        auto store = makeStore();
        // The store is dropped during the one-second wait, before any request.
        auto sending = store->createTicket("during the wait", AppLocalizations::english());
        store.reset();
        test::await(std::move(sending));
    }
    {
        auto store = makeStore();
        // The second store is dropped while its request is held in the repository.
        holds.hold("createTicket");
        auto sending = store->createTicket("during the request", AppLocalizations::english());
        ASSERT_TRUE(test::waitUntil([&] { return tickets->callsOf("createTicket").size() == 1; }));
        store.reset();
        holds.release("createTicket");
        test::await(std::move(sending));
    }
    // Only the second block's request reached the repository, and neither drop led to a snack bar.
    EXPECT_EQ(tickets->callsOf("createTicket").size(), 1);
    EXPECT_TRUE(snackBars.empty());
}

}  // namespace
}  // namespace storetest
