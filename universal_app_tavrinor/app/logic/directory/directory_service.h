#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <memory>
#include <optional>

#include "domain/entities/country_model.h"
#include "domain/entities/faq_model.h"
#include "shared/enums/support_department_type.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AppUseCases;

// The backend's reference content for the whole run: the countries proxies
// are sold in, the FAQ, and the two legal documents (HTML); and the feedback
// form's ticket. Created early at start-up, it starts loading the countries
// and the Russian documents at once; the directory store then loads the FAQ
// and the documents in the language in effect.
class DirectoryService : public QObject {
    Q_OBJECT
    Q_PROPERTY(ListModelBase *countriesList READ countriesListModel CONSTANT)
    Q_PROPERTY(ListModelBase *faqList READ faqListModel CONSTANT)
    Q_PROPERTY(QString policyContent READ policyContent NOTIFY policyContentChanged BINDABLE bindablePolicyContent)
    Q_PROPERTY(
        QString agreementContent READ agreementContent NOTIFY agreementContentChanged BINDABLE bindableAgreementContent)
public:
    // Starts init (not awaited).
    explicit DirectoryService(std::shared_ptr<AppUseCases> useCases, QObject *parent = nullptr);
    ~DirectoryService() override;

    // Roles: code, nameEn, nameRu, nameLocal, flagUrl.
    ListModel<CountryModel> &countriesList() { return m_countriesList; }
    ListModelBase *countriesListModel() { return &m_countriesList; }
    // Roles: faqId, titleQustion, titleAnswer (HTML).
    ListModel<FAQModel> &faqList() { return m_faqList; }
    ListModelBase *faqListModel() { return &m_faqList; }
    QString policyContent() const { return m_policyContent.value(); }
    QBindable<QString> bindablePolicyContent() const { return &m_policyContent; }
    QString agreementContent() const { return m_agreementContent.value(); }
    QBindable<QString> bindableAgreementContent() const { return &m_agreementContent; }

    static QList<ListModel<FAQModel>::Role> faqRoles();

    // The countries and the Russian policy and agreement, loaded together.
    QCoro::Task<void> init();
    // A failure shows the error message and keeps the list; true when a list came.
    QCoro::Task<bool> fetchCountries();
    // A failure shows nothing and keeps the text.
    QCoro::Task<void> fetchPolicy(QString languageCode);
    QCoro::Task<void> fetchAgreement(QString languageCode);
    // A failure shows the error message and keeps the list; true when a list came.
    QCoro::Task<bool> fetchFAQ(QString languageCode);
    // A support ticket from the feedback form; a failure shows the error
    // message. True when the backend returned the new ticket.
    QCoro::Task<bool> createTicket(QString name, QString text, SupportDepartmentType department);

signals:
    void policyContentChanged();
    void agreementContentChanged();

private:
    // The content page's HTML; nothing after a failure.
    QCoro::Task<std::optional<QString>> fetchContent(QString key, QString languageCode);

    std::shared_ptr<AppUseCases> m_useCases;
    ListModel<CountryModel> m_countriesList;
    ListModel<FAQModel> m_faqList;
    Q_OBJECT_BINDABLE_PROPERTY(DirectoryService, QString, m_policyContent, &DirectoryService::policyContentChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_policyContent);
    Q_OBJECT_BINDABLE_PROPERTY(DirectoryService, QString, m_agreementContent,
                               &DirectoryService::agreementContentChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_agreementContent);
};
