#pragma once

#include <QCoroTask>
#include <memory>

class AppUseCases;

// Asks whether any backend base URL answers before a signed-in session
// resumes; the first that answers becomes the active one.
class ServerHealthService {
public:
    explicit ServerHealthService(std::shared_ptr<AppUseCases> useCases) : m_useCases(std::move(useCases)) {}

    // False after any failure; never shows a message.
    QCoro::Task<bool> checkServerHealth();

private:
    std::shared_ptr<AppUseCases> m_useCases;
};
