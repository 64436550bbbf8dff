/*
 * Declares the text styles the interface reads from QML: TextStyle holds one immutable style, and
 * TextScheme holds the list of 45 of them that adaptive() builds. Every property is CONSTANT, so
 * QML binds to each value once and never waits for a change signal. Each named accessor on
 * TextScheme reads a fixed index in that list. The order in which the list is filled must
 * therefore match those indices exactly. style() finds a style by its name instead.
 */
#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One text style: family, size, weight and the height of its line box. QML
// draws it with `Text.FixedHeight` and `lineHeight` (see AppText.qml), so a
// style whose box is 15 px keeps 15 px lines whatever its font size.
class TextStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Text styles come from AppTheme.textScheme")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(int pixelSize READ pixelSize CONSTANT)
    Q_PROPERTY(int weight READ weight CONSTANT)
    Q_PROPERTY(qreal lineHeightFactor READ lineHeightFactor CONSTANT)
    Q_PROPERTY(qreal lineHeight READ lineHeight CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)
public:
    // All five values are fixed here and no setter exists, which is what makes the CONSTANT
    // properties hold.
    TextStyle(QString name, QString family, int pixelSize, int weight, qreal lineHeightFactor, QObject *parent);

    // The key that TextScheme::style matches on; looksLike leaves it out, so two styles with
    // different names can still compare as alike.
    QString name() const { return m_name; }
    QString family() const { return m_family; }
    // lineHeight multiplies this by the factor: for example, 15 px with a factor of 1.2 gives an
    // 18 px line box.
    int pixelSize() const { return m_pixelSize; }
    int weight() const { return m_weight; }
    // The line box over the font size.
    qreal lineHeightFactor() const { return m_lineHeightFactor; }
    // The line box in logical pixels.
    qreal lineHeight() const { return m_lineHeightFactor * m_pixelSize; }
    // Built on each read: the style keeps no QFont, so it can outlive the
    // application object.
    QFont font() const;

    // Every attribute but the name.
    bool looksLike(const TextStyle &other) const;

private:
    QString m_name;
    QString m_family;
    int m_pixelSize;
    int m_weight;
    // A ratio, not pixels; the pixel box is derived from it on each read, so the two can never
    // disagree.
    qreal m_lineHeightFactor;
};

// The named text styles of the whole interface, all white, in declaration order.
class TextScheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The text scheme comes from AppTheme.textScheme")
    Q_PROPERTY(QList<TextStyle *> styles READ styles CONSTANT)
    Q_PROPERTY(TextStyle *compact50Bold READ compact50Bold CONSTANT)
    Q_PROPERTY(TextStyle *compact40SemiBold READ compact40SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *compact25Bold READ compact25Bold CONSTANT)
    Q_PROPERTY(TextStyle *compact24Bold READ compact24Bold CONSTANT)
    Q_PROPERTY(TextStyle *compact20SemiBold READ compact20SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *compact22SemiBold READ compact22SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *compact18Bold READ compact18Bold CONSTANT)
    Q_PROPERTY(TextStyle *compact16Bold READ compact16Bold CONSTANT)
    Q_PROPERTY(TextStyle *compact16SemiBold READ compact16SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *compact15SemiBold READ compact15SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *compact15Regular READ compact15Regular CONSTANT)
    Q_PROPERTY(TextStyle *compact14SemiBold READ compact14SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *compact14Regular READ compact14Regular CONSTANT)
    Q_PROPERTY(TextStyle *compact13SemiBold READ compact13SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *compact13Regular READ compact13Regular CONSTANT)
    Q_PROPERTY(TextStyle *compact12SemiBold READ compact12SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *compact12Regular READ compact12Regular CONSTANT)
    Q_PROPERTY(TextStyle *compact11Bold READ compact11Bold CONSTANT)
    Q_PROPERTY(TextStyle *compact11Regular READ compact11Regular CONSTANT)
    Q_PROPERTY(TextStyle *display28ExtraBold READ display28ExtraBold CONSTANT)
    Q_PROPERTY(TextStyle *display15Bold READ display15Bold CONSTANT)
    Q_PROPERTY(TextStyle *display8ExtraBold READ display8ExtraBold CONSTANT)
    Q_PROPERTY(TextStyle *title22SemiBold READ title22SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *body22SemiBold READ body22SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *body18Black READ body18Black CONSTANT)
    Q_PROPERTY(TextStyle *body18Bold READ body18Bold CONSTANT)
    Q_PROPERTY(TextStyle *body17Bold READ body17Bold CONSTANT)
    Q_PROPERTY(TextStyle *body16Bold READ body16Bold CONSTANT)
    Q_PROPERTY(TextStyle *body16SemiBold READ body16SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *body16Regular READ body16Regular CONSTANT)
    Q_PROPERTY(TextStyle *body15Bold READ body15Bold CONSTANT)
    Q_PROPERTY(TextStyle *body15Medium READ body15Medium CONSTANT)
    Q_PROPERTY(TextStyle *body15Regular READ body15Regular CONSTANT)
    Q_PROPERTY(TextStyle *body14Bold READ body14Bold CONSTANT)
    Q_PROPERTY(TextStyle *body14MediumTight READ body14MediumTight CONSTANT)
    Q_PROPERTY(TextStyle *body14Medium READ body14Medium CONSTANT)
    Q_PROPERTY(TextStyle *body14Regular READ body14Regular CONSTANT)
    Q_PROPERTY(TextStyle *body13Bold READ body13Bold CONSTANT)
    Q_PROPERTY(TextStyle *body13SemiBold READ body13SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *body13Regular READ body13Regular CONSTANT)
    Q_PROPERTY(TextStyle *body12SemiBold READ body12SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *body12Regular READ body12Regular CONSTANT)
    Q_PROPERTY(TextStyle *body11Bold READ body11Bold CONSTANT)
    Q_PROPERTY(TextStyle *body11SemiBold READ body11SemiBold CONSTANT)
    Q_PROPERTY(TextStyle *body11Regular READ body11Regular CONSTANT)
public:
    // Must match the number of styles in the list: the accessors below use indices 0 through 44,
    // which is 45 positions.
    static constexpr int styleCount = 45;

    // The 45 styles from the desktop row of the size table.
    static TextScheme *adaptive(QObject *parent);

    // The same list, in the same order, that the accessors index; position i here is the style the
    // i-th named property returns.
    const QList<TextStyle *> &styles() const { return m_styles; }
    // By name; nullptr when there is none.
    TextStyle *style(const QString &name) const;

    // Each accessor reads a fixed position, from 0 here to 44 at body11Regular. Inserting or
    // moving a style in the list means renumbering every later accessor, or the names return the
    // wrong styles.
    TextStyle *compact50Bold() const { return m_styles.at(0); }
    TextStyle *compact40SemiBold() const { return m_styles.at(1); }
    TextStyle *compact25Bold() const { return m_styles.at(2); }
    TextStyle *compact24Bold() const { return m_styles.at(3); }
    TextStyle *compact20SemiBold() const { return m_styles.at(4); }
    TextStyle *compact22SemiBold() const { return m_styles.at(5); }
    TextStyle *compact18Bold() const { return m_styles.at(6); }
    TextStyle *compact16Bold() const { return m_styles.at(7); }
    TextStyle *compact16SemiBold() const { return m_styles.at(8); }
    TextStyle *compact15SemiBold() const { return m_styles.at(9); }
    TextStyle *compact15Regular() const { return m_styles.at(10); }
    TextStyle *compact14SemiBold() const { return m_styles.at(11); }
    TextStyle *compact14Regular() const { return m_styles.at(12); }
    TextStyle *compact13SemiBold() const { return m_styles.at(13); }
    TextStyle *compact13Regular() const { return m_styles.at(14); }
    TextStyle *compact12SemiBold() const { return m_styles.at(15); }
    TextStyle *compact12Regular() const { return m_styles.at(16); }
    TextStyle *compact11Bold() const { return m_styles.at(17); }
    TextStyle *compact11Regular() const { return m_styles.at(18); }
    // Indices 19 to 21 hold the display styles; the grouping exists only in the names, since the
    // list itself is flat.
    TextStyle *display28ExtraBold() const { return m_styles.at(19); }
    TextStyle *display15Bold() const { return m_styles.at(20); }
    TextStyle *display8ExtraBold() const { return m_styles.at(21); }
    TextStyle *title22SemiBold() const { return m_styles.at(22); }
    // From index 23 on, the body styles run to the end of the list.
    TextStyle *body22SemiBold() const { return m_styles.at(23); }
    TextStyle *body18Black() const { return m_styles.at(24); }
    TextStyle *body18Bold() const { return m_styles.at(25); }
    TextStyle *body17Bold() const { return m_styles.at(26); }
    TextStyle *body16Bold() const { return m_styles.at(27); }
    TextStyle *body16SemiBold() const { return m_styles.at(28); }
    TextStyle *body16Regular() const { return m_styles.at(29); }
    TextStyle *body15Bold() const { return m_styles.at(30); }
    TextStyle *body15Medium() const { return m_styles.at(31); }
    TextStyle *body15Regular() const { return m_styles.at(32); }
    TextStyle *body14Bold() const { return m_styles.at(33); }
    TextStyle *body14MediumTight() const { return m_styles.at(34); }
    TextStyle *body14Medium() const { return m_styles.at(35); }
    TextStyle *body14Regular() const { return m_styles.at(36); }
    TextStyle *body13Bold() const { return m_styles.at(37); }
    TextStyle *body13SemiBold() const { return m_styles.at(38); }
    TextStyle *body13Regular() const { return m_styles.at(39); }
    TextStyle *body12SemiBold() const { return m_styles.at(40); }
    TextStyle *body12Regular() const { return m_styles.at(41); }
    TextStyle *body11Bold() const { return m_styles.at(42); }
    TextStyle *body11SemiBold() const { return m_styles.at(43); }
    TextStyle *body11Regular() const { return m_styles.at(44); }

private:
    // Private, so adaptive() is the only way to get a scheme. The list starts empty, and until it
    // holds 45 entries the accessors' at() calls are out of range.
    explicit TextScheme(QObject *parent) : QObject(parent) {}
    // Filled once when the scheme is built. Neither the accessors nor style() change it, which
    // keeps the CONSTANT properties true.
    QList<TextStyle *> m_styles;
};
