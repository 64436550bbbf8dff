/*
 * Renders a double in the text form used by diagnostics: NaN and infinities by name, shortest
 * round-trip decimals inside the plain range, and scientific form outside it.
 */
#include "shared/text_form.h"

#include <charconv>
#include <cmath>
#include <string>

namespace TextForm {

QString number(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    char buffer[64];
    const double magnitude = std::fabs(value);
    // Plain decimals between 1e-6 and 1e21, exponent form outside (like 1e+21, 1.5e-7).
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    std::string text(buffer, result.ptr);

    if (plain) {
        // Whole values gain ".0": 12 prints as "12" and becomes "12.0", and zero becomes "0.0".
        if (text.find('.') == std::string::npos) text += ".0";
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    // to_chars writes "1.5e-07": drop the exponent's leading zeros.
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    const char sign = exponent[0];
    std::string digits = exponent.substr(1);
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    text = mantissa + 'e' + sign + digits;
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

}  // namespace TextForm
