/*
 * Copies a local proxy field by field between its database row and its domain model. Enum fields
 * travel as their stored names and timestamps as local-time ISO text. toRow takes the secret id
 * from its caller, not from the model, so the repository decides which key the row points at.
 */
#include "data/storage/repositories/local_proxy_mapper.h"

#include <QRegularExpression>
#include <stdexcept>

#include "shared/enum_traits.h"

LocalProxyModel LocalProxyMapper::toModel(const LocalProxyLocal &row) {
    LocalProxyModel model;
    model.localId = row.id;
    model.name = row.name;
    model.host = row.host;
    model.port = row.port;
    model.protocol = localProxyProtocolFromStoredName(row.protocol);
    model.authenticationMethod = localProxyAuthenticationMethodFromStoredName(row.authenticationMethod);
    model.username = row.username;
    model.secretId = row.secretId;
    model.publicIp = row.publicIp;
    model.countryCode = row.countryCode;
    // The formatted text has no zone designator, so parseDateTime reads it back as local time.
    model.createdAt = formatDateTime(row.createdAt);
    model.updatedAt = formatDateTime(row.updatedAt);
    return model;
}

LocalProxyLocal LocalProxyMapper::toRow(const LocalProxyModel &model, const QString &secretId) {
    LocalProxyLocal row;
    row.id = model.localId;
    row.name = model.name;
    row.host = model.host;
    row.port = model.port;
    row.protocol = enumName(model.protocol);
    row.authenticationMethod = enumName(model.authenticationMethod);
    row.username = model.username;
    row.secretId = secretId;
    row.publicIp = model.publicIp;
    row.countryCode = model.countryCode;
    // Either date failing to parse throws std::invalid_argument out of toRow before any row is
    // returned.
    row.createdAt = parseDateTime(model.createdAt);
    row.updatedAt = parseDateTime(model.updatedAt);
    return row;
}

QString LocalProxyMapper::formatDateTime(const QDateTime &time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDateTime LocalProxyMapper::parseDateTime(const QString &text) {
    // Keep three fraction digits: Qt reads milliseconds only.
    static const QRegularExpression longFraction(QStringLiteral("^(.*[T ]\\d\\d:\\d\\d:\\d\\d[.,]\\d{3})\\d+(.*)$"));
    QString normalized = text.trimmed();
    // Example: "2024-05-01 13:45:10.123456+02:00" matches, with group 1 "2024-05-01 13:45:10.123"
    // and group 2 "+02:00", giving "2024-05-01 13:45:10.123+02:00". Text with three or fewer
    // fraction digits does not match and is kept as is.
    if (const auto match = longFraction.match(normalized); match.hasMatch())
        normalized = match.captured(1) + match.captured(2);
    // The pattern accepts a space between date and time, but Qt::ISODateWithMs expects the 'T'
    // separator, so spaces become 'T'.
    normalized.replace(QLatin1Char(' '), QLatin1Char('T'));
    const QDateTime parsed = QDateTime::fromString(normalized, Qt::ISODateWithMs);
    // The message quotes the caller's untrimmed text, not the normalized one.
    if (!parsed.isValid()) throw std::invalid_argument("Invalid date format: " + text.toStdString());
    return parsed;
}
