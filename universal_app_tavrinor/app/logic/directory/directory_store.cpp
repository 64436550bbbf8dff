/*
 * Presents the service's reference data to QML and adds the FAQ search and the feedback form. The
 * policy and agreement texts are bindings on the service's properties, and the countries and FAQ
 * lists are the service's own models; only the search results live in a list of the store's own.
 * The constructor wires the locale and FAQ-reload signals and starts init, and disposeControllers
 * undoes those links once. The initial load and ticket creation each set a busy flag around
 * awaited service tasks, holding the service by shared_ptr and the store by QPointer.
 */
#include "universal_app_tavrinor/app/logic/directory/directory_store.h"

#include <QPointer>
#include <QStringList>
#include <chrono>

#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/text_form.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/enums/enum_titles.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

#include <QCoroTimer>

namespace {
// The feedback form shows itself busy this long before it sends.
constexpr std::chrono::milliseconds kFeedbackDelay{1000};
}  // namespace

DirectoryStore::DirectoryStore(std::shared_ptr<DirectoryService> directoryService,
                               std::shared_ptr<LocaleService> localeService)
    : m_directoryService(std::move(directoryService)),
      m_localeService(std::move(localeService)),
      m_findFaqList(DirectoryService::faqRoles()) {
    // The bindings capture the raw service pointer; m_directoryService keeps that service alive
    // for as long as the store exists.
    DirectoryService *service = m_directoryService.get();
    m_policyContent.setBinding([service] { return service->bindablePolicyContent().value(); });
    m_agreementContent.setBinding([service] { return service->bindableAgreementContent().value(); });
    // The locale change is relayed as selectLocalizationChanged so QML rereads selectLocalization,
    // which has no storage of its own here.
    connect(m_localeService.get(), &LocaleService::changed, this, &DirectoryStore::selectLocalizationChanged);
    // A new list (another language's) answers the search shown from its own entries.
    connect(service->faqListModel(), &ListModelBase::itemsChanged, this, [this] { searchAnswer(faqTextController()); });
    spawn(init());
}

DirectoryStore::~DirectoryStore() = default;

// QML receives the instance held by the application root for this engine, not a new object.
DirectoryStore *DirectoryStore::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).directoryStore(); }

QCoro::Task<void> DirectoryStore::init() {
    QPointer<DirectoryStore> self(this);
    // The service outlives the run of these loads: hold it, not the store.
    const std::shared_ptr<DirectoryService> service = m_directoryService;
    // The language is read once, so all three requests use the same code even if the locale
    // changes during the load.
    const QString language = selectLocalization();
    m_isLoadingDirectory = true;
    auto faq = service->fetchFAQ(language);
    auto policy = service->fetchPolicy(language);
    auto agreement = service->fetchAgreement(language);
    // The flag is cleared both on a normal end and when an awaited task throws, and the exception
    // is rethrown to whoever awaits init.
    try {
        co_await std::move(faq);
        co_await std::move(policy);
        co_await std::move(agreement);
    } catch (...) {
        if (self) m_isLoadingDirectory = false;
        throw;
    }
    if (self) m_isLoadingDirectory = false;
}

// Only stores the text; the result list keeps its entries until searchAnswer runs.
void DirectoryStore::setFaqText(const QString &text) { m_faqTextController = text; }

QList<FAQModel> DirectoryStore::searchFaq(const QList<FAQModel> &faq, const QString &text) {
    // Example: text "VPN" lowers to "vpn" and matches an answer containing "<b>Vpn</b>", since the
    // tags stay in the searched text.
    const QString needle = text.toLower();
    QList<FAQModel> found;
    for (const FAQModel &entry : faq)
        if (entry.titleQustion.toLower().contains(needle) || entry.titleAnswer.toLower().contains(needle))
            found.append(entry);
    return found;
}

void DirectoryStore::searchAnswer(const QString &text) {
    m_findFaqList.setItems(text.isEmpty() ? QList<FAQModel>{} : searchFaq(faqList().items(), text));
}

void DirectoryStore::changeFaqSearch(const QString &text) {
    // The text is stored first, so the itemsChanged handler, which searches faqTextController,
    // uses the same text.
    setFaqText(text);
    searchAnswer(text);
}

void DirectoryStore::clearFaqSearch() {
    const PropertyUpdateGroup together;
    // The result list is not emptied here; it keeps its last matches until searchAnswer runs
    // again.
    m_faqSearchController.clear();
    setFaqText(QString());
}

void DirectoryStore::changeFeedbackDepartment(SupportDepartmentType department) {
    m_selectedFeedbackDepartment = department;
}

void DirectoryStore::changeFeedbackDepartment(int index) {
    // Indices come from QML; one outside the enum's value count, such as -1 or the count itself,
    // is ignored and the department stays as it was.
    if (index < 0 || index >= enumValues<SupportDepartmentType>().size()) return;
    changeFeedbackDepartment(SupportDepartmentType(index));
}

void DirectoryStore::resetFeedback() {
    const PropertyUpdateGroup together;
    m_selectedFeedbackDepartment = SupportDepartmentType::support;
    m_feedbackController.clear();
}

QCoro::Task<void> DirectoryStore::createTicket(QString text, const AppLocalizations &texts) {
    // A second press while one is on its way (its wait included) would send
    // the same ticket twice.
    if (isLoadingCreateTicket()) co_return;
    // Only the store is guarded after each await; the local shared_ptr keeps the service alive, so
    // the send can finish even if the store is destroyed during the delay.
    QPointer<DirectoryStore> self(this);
    const std::shared_ptr<DirectoryService> service = m_directoryService;
    m_isLoadingCreateTicket = true;
    // The busy flag is already true during this wait, so repeat presses return at the check above.
    co_await QCoro::sleepFor(TimeScale::scaled(kFeedbackDelay));
    if (!self) co_return;
    // The department and the success text are read after the wait, so a department changed during
    // the delay is the one sent.
    const SupportDepartmentType department = selectedFeedbackDepartment();
    const QString sent = texts.directoryEmailSent();
    bool created = false;
    try {
        auto creating = service->createTicket(feedbackTitle(department, texts), text, department);
        created = co_await std::move(creating);
    } catch (...) {
        if (self) m_isLoadingCreateTicket = false;
        throw;
    }
    if (!self) co_return;
    // The flag is cleared before the result is checked, so both outcomes end the busy state; on
    // failure the form keeps its message.
    m_isLoadingCreateTicket = false;
    if (!created) co_return;
    {
        const PropertyUpdateGroup together;
        m_feedbackController.clear();
        m_selectedFeedbackDepartment = SupportDepartmentType::support;
    }
    // The snackbar is skipped when no navigation is available.
    if (auto navigation = appNavigation()) navigation->showSnackBar(sent, SnackBarType::success, 3);
}

void DirectoryStore::startCreateTicket(const QString &text) {
    // The localization is fetched at the press, so the title and the snackbar use the language in
    // effect then.
    spawn(createTicket(text, serviceLocator().get<LocalizationService>()->current()));
}

void DirectoryStore::disposeControllers() {
    if (m_disposed) return;
    // Set first, so a second call returns at the check above.
    m_disposed = true;
    // takeBinding removes the binding but keeps the current value, so the texts stay readable and
    // stop following the service.
    m_policyContent.takeBinding();
    m_agreementContent.takeBinding();
    // Disconnecting with this as the receiver removes every connection from that sender to the
    // store, the locale relay and the FAQ reload handler alike.
    m_localeService->disconnect(this);
    m_directoryService->faqListModel()->disconnect(this);
}

QString DirectoryStore::toString() const {
    const QStringList lines{
        QStringLiteral("countriesList: ") + TextForm::value(countriesList().items()),
        QStringLiteral("policyContent: ") + policyContent(),
        QStringLiteral("agreementContent: ") + agreementContent(),
        QStringLiteral("faqList: ") + TextForm::value(faqList().items()),
        QStringLiteral("findFaqList: ") + TextForm::value(findFaqList().items()),
        QStringLiteral("isLoadingDirectory: ") + TextForm::value(isLoadingDirectory()),
        QStringLiteral("faqTextController: ") + faqTextController(),
        QStringLiteral("selectedFeedbackDepartment: ") + TextForm::value(selectedFeedbackDepartment()),
        QStringLiteral("isLoadingCreateTicket: ") + TextForm::value(isLoadingCreateTicket()),
        QStringLiteral("selectLocalization: ") + selectLocalization(),
    };
    return lines.join(QStringLiteral(",\n"));
}
