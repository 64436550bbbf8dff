/*
 * Builds the application's text styles from a fixed table. Each row gives a style name, a font
 * family, a size key, a weight and a line-height rule. adaptive() resolves the size key through
 * the size table and turns the rule into a line-height factor. It creates one TextStyle per row,
 * owned by the scheme and kept in table order. style() finds a style by its name.
 */
#include "universal_app_tavrinor/app/theme/text_scheme.h"

#include <QHash>
#include <array>
#include <stdexcept>

namespace {

// Font sizes in logical pixels by size key; both form factors have the same
// row and the desktop one is used.
const QHash<QString, int> &desktopSizes() {
    // Built on first use and then shared; each key "textN" maps to N pixels.
    static const QHash<QString, int> sizes{
        {QStringLiteral("text50"), 50}, {QStringLiteral("text40"), 40}, {QStringLiteral("text28"), 28},
        {QStringLiteral("text25"), 25}, {QStringLiteral("text24"), 24}, {QStringLiteral("text22"), 22},
        {QStringLiteral("text20"), 20}, {QStringLiteral("text18"), 18}, {QStringLiteral("text17"), 17},
        {QStringLiteral("text16"), 16}, {QStringLiteral("text15"), 15}, {QStringLiteral("text14"), 14},
        {QStringLiteral("text13"), 13}, {QStringLiteral("text12"), 12}, {QStringLiteral("text11"), 11},
        {QStringLiteral("text8"), 8},
    };
    return sizes;
}

// An unknown key throws std::logic_error, so a mistyped key in the table fails when adaptive()
// runs instead of yielding size 0.
int sizeOf(const char *key) {
    const auto found = desktopSizes().constFind(QLatin1String(key));
    if (found == desktopSizes().constEnd()) throw std::logic_error(std::string("No font size for the key ") + key);
    return *found;
}

const char *const kSourceSansPro = "Source Sans Pro";
const char *const kRaleway = "Raleway";
// Line heights: a factor of the font size, or a 15 px line box (15 over the
// style's own size, or for compact16Bold 15 over the "text12" size).
constexpr double kFifteenPx = -1;
// Real factors are positive, so these negative markers cannot collide with one. They are compared
// exactly, which holds because the table uses the constants themselves.
constexpr double kFifteenPxOverText12 = -2;

// One table row: sizeKey is looked up in the size table, weight is a CSS-style number passed to
// QFont::Weight, and lineHeight is a factor or one of the markers above.
struct StyleRow {
    const char *name;
    const char *family;
    const char *sizeKey;
    int weight;
    double lineHeight;
};

// Row order becomes the order of the scheme's styles. Names must be unique, because style()
// returns the first match.
const std::array<StyleRow, TextScheme::styleCount> kStyles{{
    {"compact50Bold", kSourceSansPro, "text50", 700, 1.0},
    {"compact40SemiBold", kSourceSansPro, "text40", 600, 1.0},
    {"compact25Bold", kSourceSansPro, "text25", 700, 1.0},
    {"compact24Bold", kSourceSansPro, "text24", 700, kFifteenPx},
    {"compact20SemiBold", kSourceSansPro, "text20", 600, 1.0},
    {"compact22SemiBold", kSourceSansPro, "text22", 600, kFifteenPx},
    {"compact18Bold", kSourceSansPro, "text18", 700, kFifteenPx},
    {"compact16Bold", kSourceSansPro, "text16", 700, kFifteenPxOverText12},
    {"compact16SemiBold", kSourceSansPro, "text16", 600, kFifteenPx},
    {"compact15SemiBold", kSourceSansPro, "text15", 600, kFifteenPx},
    {"compact15Regular", kSourceSansPro, "text15", 400, kFifteenPx},
    {"compact14SemiBold", kSourceSansPro, "text14", 600, kFifteenPx},
    {"compact14Regular", kSourceSansPro, "text14", 400, kFifteenPx},
    {"compact13SemiBold", kSourceSansPro, "text13", 600, kFifteenPx},
    {"compact13Regular", kSourceSansPro, "text13", 400, kFifteenPx},
    {"compact12SemiBold", kSourceSansPro, "text12", 600, kFifteenPx},
    {"compact12Regular", kSourceSansPro, "text12", 400, kFifteenPx},
    {"compact11Bold", kSourceSansPro, "text11", 700, kFifteenPx},
    {"compact11Regular", kSourceSansPro, "text11", 400, kFifteenPx},
    {"display28ExtraBold", kRaleway, "text28", 800, 1.2},
    {"display15Bold", kRaleway, "text15", 700, kFifteenPx},
    {"display8ExtraBold", kRaleway, "text8", 800, 1.2},
    {"title22SemiBold", kSourceSansPro, "text22", 600, 1.2},
    {"body22SemiBold", kSourceSansPro, "text22", 600, 1.2},
    {"body18Black", kSourceSansPro, "text18", 900, 1.3},
    {"body18Bold", kSourceSansPro, "text18", 700, 1.3},
    {"body17Bold", kSourceSansPro, "text17", 700, 1.3},
    {"body16Bold", kSourceSansPro, "text16", 700, 1.4},
    {"body16SemiBold", kSourceSansPro, "text16", 600, 1.4},
    {"body16Regular", kSourceSansPro, "text16", 400, 1.4},
    {"body15Bold", kSourceSansPro, "text15", 700, 1.4},
    {"body15Medium", kSourceSansPro, "text15", 500, 1.4},
    {"body15Regular", kSourceSansPro, "text15", 400, 1.4},
    {"body14Bold", kSourceSansPro, "text14", 700, 1.4},
    {"body14MediumTight", kSourceSansPro, "text14", 500, 1.0},
    {"body14Medium", kSourceSansPro, "text14", 500, 1.4},
    {"body14Regular", kSourceSansPro, "text14", 400, 1.4},
    {"body13Bold", kSourceSansPro, "text13", 700, 1.4},
    {"body13SemiBold", kSourceSansPro, "text13", 600, 1.4},
    {"body13Regular", kSourceSansPro, "text13", 400, 1.4},
    {"body12SemiBold", kSourceSansPro, "text12", 600, 1.4},
    {"body12Regular", kSourceSansPro, "text12", 400, 1.4},
    {"body11Bold", kSourceSansPro, "text11", 700, 1.3},
    {"body11SemiBold", kSourceSansPro, "text11", 600, 1.3},
    {"body11Regular", kSourceSansPro, "text11", 400, 1.3},
}};

}  // namespace

// Stores the resolved values as given; the line-height factor is not recomputed later.
TextStyle::TextStyle(QString name, QString family, int pixelSize, int weight, qreal lineHeightFactor, QObject *parent)
    : QObject(parent),
      m_name(std::move(name)),
      m_family(std::move(family)),
      m_pixelSize(pixelSize),
      m_weight(weight),
      m_lineHeightFactor(lineHeightFactor) {}

// The QFont carries only the family, pixel size and weight; the line-height factor stays on the
// style for whoever lays out the text.
QFont TextStyle::font() const {
    QFont font(m_family);
    font.setPixelSize(m_pixelSize);
    font.setWeight(QFont::Weight(m_weight));
    return font;
}

// Compares everything but the name, the factor exactly. For example, title22SemiBold and
// body22SemiBold come from identical rows (Source Sans Pro, text22, 600, 1.2), so each looks like
// the other.
bool TextStyle::looksLike(const TextStyle &other) const {
    return m_family == other.m_family && m_pixelSize == other.m_pixelSize && m_weight == other.m_weight &&
           m_lineHeightFactor == other.m_lineHeightFactor;
}

// Each style becomes a child of the scheme and is deleted with it. A missing size key throws
// before the scheme is returned, and the partly built scheme stays with its parent.
TextScheme *TextScheme::adaptive(QObject *parent) {
    auto *scheme = new TextScheme(parent);
    for (const StyleRow &row : kStyles) {
        const int size = sizeOf(row.sizeKey);
        double factor = row.lineHeight;
        // compact14Regular: size 14 gives a factor of 15/14 ≈ 1.071, and 14 × 1.071 makes a 15 px
        // line.
        if (row.lineHeight == kFifteenPx) factor = 15.0 / size;
        // Uses the text12 size instead of the row's own. For compact16Bold the factor is 15/12 =
        // 1.25, so the 16 px font gets a 20 px line.
        if (row.lineHeight == kFifteenPxOverText12) factor = 15.0 / sizeOf("text12");
        scheme->m_styles.append(new TextStyle(QString::fromLatin1(row.name), QString::fromLatin1(row.family), size,
                                              row.weight, factor, scheme));
    }
    return scheme;
}

// A linear search over the table order; an unknown name gives nullptr.
TextStyle *TextScheme::style(const QString &name) const {
    for (TextStyle *style : m_styles)
        if (style->name() == name) return style;
    return nullptr;
}
