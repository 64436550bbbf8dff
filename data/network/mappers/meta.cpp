/*
 * Converts the page-info and meta parts of a list envelope between JSON, text and hashes.
 * Meta::fromJson requires an object and passes a present, non-null "pagy_info" to
 * PageInfo::fromJson, which also requires an object and reads "next" as an optional integer.
 */
#include "data/network/mappers/meta.h"

#include <QHashFunctions>

#include "data/network/mappers/json_readers.h"

PageInfo PageInfo::fromJson(const nlohmann::ordered_json &json) {
    return PageInfo(JsonReaders::readInt(JsonReaders::requireObject(json, "pagy_info"), "next"));
}

nlohmann::ordered_json PageInfo::toJson() const {
    return {{"next", m_next ? nlohmann::ordered_json(*m_next) : nlohmann::ordered_json(nullptr)}};
}

QString PageInfo::toString() const {
    return QStringLiteral("PageInfo(next: ") + (m_next ? QString::number(*m_next) : QStringLiteral("null")) +
           QLatin1Char(')');
}

std::size_t qHash(const PageInfo &info, std::size_t seed) {
    // The presence flag is hashed along with the value, so an absent next and a next of 0 hash
    // differently.
    return qHashMulti(seed, QStringLiteral("PageInfo"), info.next().has_value(), info.next().value_or(0));
}

Meta Meta::fromJson(const nlohmann::ordered_json &json) {
    const auto &object = JsonReaders::requireObject(json, "meta");
    const auto *pageInfo = JsonReaders::member(object, "pagy_info");
    // A missing or null "pagy_info" gives a Meta without page info rather than an error.
    return Meta(pageInfo ? std::optional<PageInfo>(PageInfo::fromJson(*pageInfo)) : std::nullopt);
}

nlohmann::ordered_json Meta::toJson() const {
    return {{"pagy_info", m_pageInfo ? m_pageInfo->toJson() : nlohmann::ordered_json(nullptr)}};
}

QString Meta::toString() const {
    return QStringLiteral("Meta(pageInfo: ") + (m_pageInfo ? m_pageInfo->toString() : QStringLiteral("null")) +
           QLatin1Char(')');
}

std::size_t qHash(const Meta &meta, std::size_t seed) {
    return qHashMulti(seed, QStringLiteral("Meta"), meta.pageInfo().has_value(),
                      meta.pageInfo() ? qHash(*meta.pageInfo()) : 0);
}
