#pragma once

#include <QList>
#include <QString>
#include <optional>

// A proxy typed in for the proxy checker. A plain record: no equality, no
// text form (it carries a password).
struct CheckProxyModel {
    QString host{};
    QString port{};                     // as typed; the checker parses it
    std::optional<QString> username{};  // only in the four-part form
    std::optional<QString> password{};

    // "host:port" or "host:port:user:password"; any other number of parts gives none.
    static std::optional<CheckProxyModel> fromPiece(const QString &piece);
    // Cuts typed text at runs of white space and commas and reads each piece.
    static QList<CheckProxyModel> parseList(const QString &typed);
};
