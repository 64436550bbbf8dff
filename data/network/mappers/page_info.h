/*
 * Holds the optional number of the next page from a list envelope; it converts to JSON and text,
 * and compares and hashes by that number.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The "pagy_info" member of a list envelope's "meta".
class PageInfo {
public:
    explicit PageInfo(std::optional<qint64> next = std::nullopt) : m_next(next) {}

    const std::optional<qint64> &next() const { return m_next; }

    static PageInfo fromJson(const nlohmann::ordered_json &json);  // throws JsonTypeError
    nlohmann::ordered_json toJson() const;                         // {"next": ...}
    QString toString() const;                                      // "PageInfo(next: 3)"

    friend bool operator==(const PageInfo &, const PageInfo &) = default;

private:
    // Absent when the backend sent no "next" or sent null; toJson writes it back as null.
    std::optional<qint64> m_next;
};

std::size_t qHash(const PageInfo &info, std::size_t seed = 0);
