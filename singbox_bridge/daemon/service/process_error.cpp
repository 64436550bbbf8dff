/*
 * Stores a child-process failure and renders its text once, at construction, into the string that
 * what() returns.
 */
#include "singbox_bridge/daemon/service/process_error.h"

// m_what is declared last, so toString() runs after the other members are set.
ProcessError::ProcessError(QString executable, QStringList arguments, QString message, std::optional<int> errorCode)
    : m_executable(std::move(executable)),
      m_arguments(std::move(arguments)),
      m_message(std::move(message)),
      m_errorCode(errorCode),
      m_what(toString().toStdString()) {}

QString ProcessError::toString() const {
    QString text = QStringLiteral("ProcessException: %1\n  Command: %2").arg(m_message, m_executable);
    if (!m_arguments.isEmpty()) text += QLatin1Char(' ') + m_arguments.join(QLatin1Char(' '));
    if (m_errorCode) text += QStringLiteral(" (exit code %1)").arg(*m_errorCode);
    return text;
}
