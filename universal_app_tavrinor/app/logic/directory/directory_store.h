#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "domain/entities/faq_model.h"
#include "shared/enums/support_department_type.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class QQmlEngine;
class QJSEngine;

// The screens' view of the reference content: the service's countries and
// FAQ (its list models themselves) and documents, the FAQ search with its
// own result list, and the feedback form. One for the whole run, owned by the
// application root, which disposes its controllers when it goes. At its
// creation it loads the FAQ and the documents in the language in effect.
class DirectoryStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ListModelBase *countriesList READ countriesListModel CONSTANT)
    Q_PROPERTY(QString policyContent READ policyContent NOTIFY policyContentChanged)
    Q_PROPERTY(QString agreementContent READ agreementContent NOTIFY agreementContentChanged)
    Q_PROPERTY(ListModelBase *faqList READ faqListModel CONSTANT)
    Q_PROPERTY(ListModelBase *findFaqList READ findFaqListModel CONSTANT)
    Q_PROPERTY(bool isLoadingDirectory READ isLoadingDirectory NOTIFY isLoadingDirectoryChanged)
    Q_PROPERTY(QString faqTextController READ faqTextController NOTIFY faqTextControllerChanged)
    Q_PROPERTY(
        int selectedFeedbackDepartment READ selectedFeedbackDepartmentIndex NOTIFY selectedFeedbackDepartmentChanged)
    Q_PROPERTY(bool isLoadingCreateTicket READ isLoadingCreateTicket NOTIFY isLoadingCreateTicketChanged)
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY selectLocalizationChanged)
    Q_PROPERTY(TextFieldState *faqSearchController READ faqSearchController CONSTANT)
    Q_PROPERTY(TextFieldState *feedbackController READ feedbackController CONSTANT)
public:
    // Starts init (not awaited).
    DirectoryStore(std::shared_ptr<DirectoryService> directoryService, std::shared_ptr<LocaleService> localeService);
    ~DirectoryStore() override;
    static DirectoryStore *create(QQmlEngine *engine, QJSEngine *);

    const ListModel<CountryModel> &countriesList() const { return m_directoryService->countriesList(); }
    ListModelBase *countriesListModel() { return m_directoryService->countriesListModel(); }
    QString policyContent() const { return m_policyContent.value(); }
    QString agreementContent() const { return m_agreementContent.value(); }
    const ListModel<FAQModel> &faqList() const { return m_directoryService->faqList(); }
    ListModelBase *faqListModel() { return m_directoryService->faqListModel(); }
    const ListModel<FAQModel> &findFaqList() const { return m_findFaqList; }
    ListModelBase *findFaqListModel() { return &m_findFaqList; }
    bool isLoadingDirectory() const { return m_isLoadingDirectory.value(); }
    QString faqTextController() const { return m_faqTextController.value(); }
    SupportDepartmentType selectedFeedbackDepartment() const { return m_selectedFeedbackDepartment.value(); }
    int selectedFeedbackDepartmentIndex() const { return int(selectedFeedbackDepartment()); }
    bool isLoadingCreateTicket() const { return m_isLoadingCreateTicket.value(); }
    QString selectLocalization() const { return m_localeService->selectLocalization(); }
    TextFieldState *faqSearchController() { return &m_faqSearchController; }
    TextFieldState *feedbackController() { return &m_feedbackController; }

    // The FAQ, the policy and the agreement in the language in effect, loaded
    // together; isLoadingDirectory while they load.
    QCoro::Task<void> init();
    Q_INVOKABLE void setFaqText(const QString &text);
    // findFaqList: the FAQ entries whose question or answer contains the
    // text, case-blind (the answer's HTML is searched as such); an empty
    // text empties it without a request. A new FAQ list (a language switch)
    // is searched again for the search text.
    Q_INVOKABLE void searchAnswer(const QString &text);
    // The search field's edit: setFaqText, then searchAnswer.
    Q_INVOKABLE void changeFaqSearch(const QString &text);
    // The field and the search text emptied (its clear icon, a back navigation).
    Q_INVOKABLE void clearFaqSearch();
    void changeFeedbackDepartment(SupportDepartmentType department);
    Q_INVOKABLE void changeFeedbackDepartment(int index);
    // The department back to support and the message emptied.
    Q_INVOKABLE void resetFeedback();
    // Sends the feedback as a support ticket, 1 s after the form turns busy;
    // on success the form is reset and "Email sent!" shown in the language of
    // `texts`. A failure keeps the form. Ignored while one is on its way.
    QCoro::Task<void> createTicket(QString text, const AppLocalizations &texts);
    // From QML, not awaited, in the current language.
    Q_INVOKABLE void startCreateTicket(const QString &text);
    // Ends the mirroring of the service and of the locale.
    void disposeControllers();

    // "countriesList: <v>,\npolicyContent: <v>,\n...selectLocalization: <v>"
    QString toString() const;

    // The entries of `faq`, in order, whose lower-cased question or answer
    // contains the lower-cased `text`.
    static QList<FAQModel> searchFaq(const QList<FAQModel> &faq, const QString &text);

signals:
    void policyContentChanged();
    void agreementContentChanged();
    void isLoadingDirectoryChanged();
    void faqTextControllerChanged();
    void selectedFeedbackDepartmentChanged();
    void isLoadingCreateTicketChanged();
    void selectLocalizationChanged();

private:
    std::shared_ptr<DirectoryService> m_directoryService;
    std::shared_ptr<LocaleService> m_localeService;
    TextFieldState m_faqSearchController;
    TextFieldState m_feedbackController;
    ListModel<FAQModel> m_findFaqList;
    bool m_disposed = false;

    Q_OBJECT_BINDABLE_PROPERTY(DirectoryStore, QString, m_policyContent, &DirectoryStore::policyContentChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_policyContent);
    Q_OBJECT_BINDABLE_PROPERTY(DirectoryStore, QString, m_agreementContent, &DirectoryStore::agreementContentChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_agreementContent);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DirectoryStore, bool, m_isLoadingDirectory, false,
                                         &DirectoryStore::isLoadingDirectoryChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoadingDirectory);
    Q_OBJECT_BINDABLE_PROPERTY(DirectoryStore, QString, m_faqTextController, &DirectoryStore::faqTextControllerChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_faqTextController);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DirectoryStore, SupportDepartmentType, m_selectedFeedbackDepartment,
                                         SupportDepartmentType::support,
                                         &DirectoryStore::selectedFeedbackDepartmentChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_selectedFeedbackDepartment);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DirectoryStore, bool, m_isLoadingCreateTicket, false,
                                         &DirectoryStore::isLoadingCreateTicketChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoadingCreateTicket);
};
