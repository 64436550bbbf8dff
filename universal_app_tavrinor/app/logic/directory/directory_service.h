#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "domain/entities/country_model.h"
#include "domain/entities/faq_model.h"

// The backend's reference content for the whole run: countries, FAQ and the
// two legal documents.
class DirectoryService : public QObject {
    Q_OBJECT
public:
    DirectoryService() = default;

    const QList<CountryModel> &countriesList() const { return m_countriesList; }
    const QList<FAQModel> &faqList() const { return m_faqList; }
    QString policyContent() const { return m_policyContent; }
    QString agreementContent() const { return m_agreementContent; }

signals:
    void changed();

private:
    QList<CountryModel> m_countriesList;
    QList<FAQModel> m_faqList;
    QString m_policyContent;
    QString m_agreementContent;
};
