/*
 * Moves the fill and stroke colours of an SVG's class rules onto attributes, working with regular
 * expressions over the raw text. classColours reads every style block into a map from class name
 * to its fill and stroke declarations. inlineSvgStyles copies the text, rewriting each tag that
 * carries a class attribute. rewriteTag inserts the missing attributes before the tag's end.
 */
#include "universal_app_tavrinor/app/common_widgets/svg_style_inlining.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>

namespace {

using Declarations = QList<QPair<QString, QString>>;  // (property, value) in order

const QRegularExpression &styleBlockPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<style\b[^>]*>([\s\S]*?)<\/style>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QHash<QString, Declarations> classColours(const QString &svg) {
    // A rule is one class selector with its braces. For example, '.a{fill:#f00;stroke:none}' maps
    // a to [(fill, #f00), (stroke, none)].
    static const QRegularExpression rulePattern(QStringLiteral(R"(\.([\w-]+)\s*\{([^}]*)\})"));
    static const QRegularExpression declarationPattern(QStringLiteral(R"((fill|stroke)\s*:\s*([^;}\s]+))"),
                                                       QRegularExpression::CaseInsensitiveOption);
    QHash<QString, Declarations> map;
    auto blocks = styleBlockPattern().globalMatch(svg);
    while (blocks.hasNext()) {
        const QString css = blocks.next().captured(1);
        auto rules = rulePattern.globalMatch(css);
        while (rules.hasNext()) {
            const auto rule = rules.next();
            Declarations declarations;
            auto found = declarationPattern.globalMatch(rule.captured(2));
            while (found.hasNext()) {
                const auto declaration = found.next();
                // Property names are lower-cased, so the attribute written is fill or stroke
                // whatever the CSS case.
                declarations.append({declaration.captured(1).toLower(), declaration.captured(2)});
            }
            // A rule with no fill or stroke adds no entry, so it cannot replace an earlier rule
            // for the same class.
            if (!declarations.isEmpty()) {
                map.insert(rule.captured(1), declarations);  // a later rule replaces an earlier one
            }
        }
    }
    return map;
}

QString rewriteTag(QString tag, const QString &classList, const QHash<QString, Declarations> &colours) {
    static const QRegularExpression whiteSpace(QStringLiteral(R"(\s+)"));
    static const QRegularExpression tagEnd(QStringLiteral(R"(\s*\/?>$)"));
    for (const QString &name : classList.split(whiteSpace, Qt::SkipEmptyParts)) {
        const auto it = colours.constFind(name);
        if (it == colours.constEnd()) {
            continue;
        }
        // Classes apply in the order the tag lists them. A property already present, from the tag
        // or an earlier class, is skipped, so the first source wins.
        for (const auto &[property, value] : *it) {
            const QRegularExpression present(QRegularExpression::escape(property) + QStringLiteral(R"(\s*=)"),
                                             QRegularExpression::CaseInsensitiveOption);
            if (tag.contains(present)) {
                continue;
            }
            // tagEnd takes trailing whitespace and an optional slash. For example, '<path
            // class="a"/>' becomes '<path class="a" fill="#f00" />'.
            const bool selfClosing = tag.endsWith(QLatin1String("/>"));
            const QString attribute = QStringLiteral(" %1=\"%2\"").arg(property, value);
            tag.replace(tagEnd, attribute + (selfClosing ? QStringLiteral(" />") : QStringLiteral(">")));
        }
    }
    return tag;
}

}  // namespace

QString inlineSvgStyles(const QString &svg) {
    const QHash<QString, Declarations> colours = classColours(svg);
    if (colours.isEmpty()) {
        return svg;
    }
    // The value must close with the quote that opened it, and it may not contain either quote
    // character.
    static const QRegularExpression classedTag(QStringLiteral(R"(<[^>]+\sclass=(["'])([^"']+)\1[^>]*>)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString result;
    // Leaves a quarter more room for the added attributes.
    result.reserve(svg.size() + svg.size() / 4);
    qsizetype copied = 0;
    auto tags = classedTag.globalMatch(svg);
    while (tags.hasNext()) {
        const auto tag = tags.next();
        // Text between classed tags is copied unchanged.
        result += QStringView(svg).mid(copied, tag.capturedStart() - copied);
        result += rewriteTag(tag.captured(0), tag.captured(2), colours);
        copied = tag.capturedEnd();
    }
    result += QStringView(svg).mid(copied);
    // Style blocks go last; their colours already sit on the tags.
    result.remove(styleBlockPattern());
    return result;
}
