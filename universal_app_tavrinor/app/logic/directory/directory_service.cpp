/*
 * Loads the backend's reference data through the use cases in AppUseCases and keeps it in two list
 * models and two bindable strings that DirectoryStore and QML read. Each fetch wraps one use case
 * call in NetworkRequestHandler::handle and awaits the optional result. It writes its own member
 * only when a value came and the service still exists, so a failed or late reply leaves the
 * earlier value in place.
 */
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"

#include <QPointer>

#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

// Each role is a name paired with a lambda that reads one CountryModel field as a QVariant.
QList<ListModel<CountryModel>::Role> countryRoles() {
    return {{"code", [](const CountryModel &c) { return QVariant(c.code); }},
            {"nameEn", [](const CountryModel &c) { return QVariant(c.nameEn); }},
            {"nameRu", [](const CountryModel &c) { return QVariant(c.nameRu); }},
            {"nameLocal", [](const CountryModel &c) { return QVariant(c.nameLocal); }},
            {"flagUrl", [](const CountryModel &c) { return QVariant(c.flagUrl); }}};
}

}  // namespace

// Static and public so DirectoryStore can build its search-result list with the same role names as
// this FAQ list.
QList<ListModel<FAQModel>::Role> DirectoryService::faqRoles() {
    return {{"faqId", [](const FAQModel &f) { return QVariant(f.id); }},
            {"titleQustion", [](const FAQModel &f) { return QVariant(f.titleQustion); }},
            {"titleAnswer", [](const FAQModel &f) { return QVariant(f.titleAnswer); }}};
}

DirectoryService::DirectoryService(std::shared_ptr<AppUseCases> useCases, QObject *parent)
    : QObject(parent), m_useCases(std::move(useCases)), m_countriesList(countryRoles()), m_faqList(faqRoles()) {
    spawn(init());
}

DirectoryService::~DirectoryService() = default;

QCoro::Task<void> DirectoryService::init() {
    // Started together; each writes only its own value, in whatever order they land.
    const QString russian = QStringLiteral("ru");
    auto countries = fetchCountries();
    auto policy = fetchPolicy(russian);
    auto agreement = fetchAgreement(russian);
    co_await std::move(countries);
    co_await std::move(policy);
    co_await std::move(agreement);
}

QCoro::Task<bool> DirectoryService::fetchCountries() {
    // QPointer becomes null if the service is destroyed while the request is pending, so the write
    // below is skipped rather than touching a freed object.
    QPointer<DirectoryService> self(this);
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->fetchCountriesUseCase.get()] { return useCase->execute(); });
    const std::optional<QList<CountryModel>> countries = co_await std::move(handling);
    // A failed request returns false and keeps the current list; true is returned even if the
    // service is gone and nothing was stored.
    if (!countries) co_return false;
    if (self) m_countriesList.setItems(*countries);
    co_return true;
}

QCoro::Task<std::optional<QString>> DirectoryService::fetchContent(QString key, QString languageCode) {
    auto handling = NetworkRequestHandler::handle([useCase = m_useCases->fetchContentUseCase.get(), key,
                                                   languageCode] { return useCase->execute(key, languageCode); },
                                                  {}, false);
    const std::optional<ContentModel> content = co_await std::move(handling);
    // A failure maps to nullopt, so callers can keep their previous text.
    if (!content) co_return std::nullopt;
    co_return content->content;
}

QCoro::Task<void> DirectoryService::fetchPolicy(QString languageCode) {
    // fetchContent writes no member, so the guard lives here where the property is set.
    QPointer<DirectoryService> self(this);
    auto fetching = fetchContent(QStringLiteral("policy"), languageCode);
    const std::optional<QString> content = co_await std::move(fetching);
    // Setting the bindable property emits policyContentChanged when the text differs, and the
    // store's binding that reads it follows.
    if (content && self) m_policyContent = *content;
}

QCoro::Task<void> DirectoryService::fetchAgreement(QString languageCode) {
    QPointer<DirectoryService> self(this);
    auto fetching = fetchContent(QStringLiteral("agreement"), languageCode);
    const std::optional<QString> content = co_await std::move(fetching);
    if (content && self) m_agreementContent = *content;
}

QCoro::Task<bool> DirectoryService::fetchFAQ(QString languageCode) {
    QPointer<DirectoryService> self(this);
    // For languageCode "en" the request carries lang=en and key=tavrinor_faq.
    const QueryMap query{{"lang", languageCode.toStdString()}, {"key", "tavrinor_faq"}};
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->fetchFAQUseCase.get(), query] { return useCase->execute(query); });
    const std::optional<QList<FAQModel>> faq = co_await std::move(handling);
    if (!faq) co_return false;
    // DirectoryStore listens to this list's itemsChanged to rerun its current search.
    if (self) m_faqList.setItems(*faq);
    co_return true;
}

QCoro::Task<bool> DirectoryService::createTicket(QString name, QString text, SupportDepartmentType department) {
    const CreateTicketModel ticket{.name = std::move(name), .text = std::move(text), .department = department};
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->createTicketUseCase.get(), ticket] { return useCase->execute(ticket); });
    const std::optional<TicketModel> created = co_await std::move(handling);
    // Only whether a ticket came back matters; its contents are dropped.
    co_return created.has_value();
}
