/*
 * Tracks the start-up's status for the window. The status moves from Starting to Running or to
 * Failed, and each change is announced through statusChanged. closeAfterFailure ends the program
 * only after a failure.
 */
#include "universal_app_tavrinor/app/logic/startup/app_startup.h"

#include <QCoreApplication>

#include "shared/app_logger.h"
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"

namespace {
constexpr int kMaxErrorTextLength = 300;
}

// The texts appear before the language of the application is known: they
// follow the system's language, Russian or else English.
AppStartup::AppStartup(QObject *parent)
    : QObject(parent), m_texts(&localizationsOf(localeEnumFromLanguageCode(LocaleService::systemLanguageCode()))) {}

// QML's singleton factory returns the run's own instance, found through the engine, instead of
// building a new one.
AppStartup *AppStartup::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).startup(); }

QString AppStartup::errorTitle() const { return m_texts->startupFailedTitle(); }

QString AppStartup::closeText() const { return m_texts->close(); }

void AppStartup::markRunning() {
    // Only a start that is still Starting becomes Running, so a failed start stays Failed.
    if (m_status != Status::Starting) return;
    m_status = Status::Running;
    emit statusChanged();
}

void AppStartup::markFailed(const QString &reason) {
    // A failure after Running is still recorded; a second failure keeps the first reason.
    if (m_status == Status::Failed) return;
    QString text = Redaction::redact(reason.trimmed());
    // The text is trimmed after redaction, so the limit counts the redacted text. A 400-character
    // reason becomes its first 299 characters plus an ellipsis, 300 in all.
    if (text.size() > kMaxErrorTextLength) text = text.left(kMaxErrorTextLength - 1) + QChar(0x2026);
    m_errorText = text;
    m_status = Status::Failed;
    emit statusChanged();
}

void AppStartup::closeAfterFailure() {
    if (m_status == Status::Failed) QCoreApplication::exit(failureExitCode);
}
