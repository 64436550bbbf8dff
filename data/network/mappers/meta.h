/*
 * Holds the optional page info of a list envelope; it converts to and from JSON, and compares and
 * hashes by that one value.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/mappers/page_info.h"

// The "meta" member of a list envelope.
class Meta {
public:
    // The default holds no page info, the same result fromJson gives for a missing or null
    // "pagy_info".
    explicit Meta(std::optional<PageInfo> pageInfo = std::nullopt) : m_pageInfo(std::move(pageInfo)) {}

    const std::optional<PageInfo> &pageInfo() const { return m_pageInfo; }

    static Meta fromJson(const nlohmann::ordered_json &json);  // throws JsonTypeError
    nlohmann::ordered_json toJson() const;                     // {"pagy_info": ...}
    QString toString() const;                                  // "Meta(pageInfo: PageInfo(next: 3))"

    friend bool operator==(const Meta &, const Meta &) = default;

private:
    std::optional<PageInfo> m_pageInfo;
};

std::size_t qHash(const Meta &meta, std::size_t seed = 0);
