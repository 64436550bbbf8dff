/*
 * Turns text typed into the proxy checker into proxy records, either a single entry or many
 * entries cut from free text.
 */
#include "domain/entities/check_proxy_model.h"

#include <QRegularExpression>
#include <QStringList>

std::optional<CheckProxyModel> parseSingleCheckProxy(const QString &text) {
    // The split keeps empty parts, so "host:" yields an empty port, and three parts give none.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() == 2) return CheckProxyModel{.host = parts[0], .port = parts[1]};
    if (parts.size() == 4)
        return CheckProxyModel{.host = parts[0], .port = parts[1], .username = parts[2], .password = parts[3]};
    return std::nullopt;
}

QList<CheckProxyModel> parseMultipleCheckProxies(const QString &text) {
    // The pattern is compiled once and shared by every call.
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    QList<CheckProxyModel> models;
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts))
        if (auto model = parseSingleCheckProxy(piece)) models.append(*model);
    return models;
}
