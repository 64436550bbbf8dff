#pragma once

#include <QObject>
#include <memory>

#include "universal_app_tavrinor/app/logic/billing/partner_program_service.h"

// The partner programme screen's store; the main shell creates it at the
// first lookup, each with a service of its own, and disposes it on leaving.
class PartnerProgramStore : public QObject {
    Q_OBJECT
public:
    explicit PartnerProgramStore(std::shared_ptr<PartnerProgramService> service) : m_service(std::move(service)) {}

    const std::shared_ptr<PartnerProgramService> &service() const { return m_service; }
    void dispose() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    std::shared_ptr<PartnerProgramService> m_service;
    bool m_disposed = false;
};
