#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <deque>
#include <optional>

#include "universal_app_tavrinor/app/common_widgets/widget_enums.h"

// The look of a snack bar (the widget kit's enumeration).
using SnackBarType = WidgetEnums::SnackBarType;

// Snack bars shown one at a time: a new one waits until the current one is
// gone, because its time ran out or it was closed. A host in the window
// shows the current one.
class SnackBarQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through NavigationService.snackBars")
    Q_PROPERTY(bool visible READ isVisible NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(QString type READ typeName NOTIFY currentChanged)
    // The same type as a WidgetEnums.SnackBarType value, for the snack bar widget.
    Q_PROPERTY(int typeValue READ typeValue NOTIFY currentChanged)
    Q_PROPERTY(int serial READ serial NOTIFY currentChanged)
public:
    explicit SnackBarQueue(QObject *parent = nullptr);

    void show(const QString &text, SnackBarType type, int durationInSeconds);
    // Hides the current snack bar; the next one, if any, follows.
    Q_INVOKABLE void close();
    // Hides the current snack bar and drops the waiting ones (what a session
    // said goes with it).
    void clear();

    bool isVisible() const { return m_current.has_value(); }
    QString text() const { return m_current ? m_current->text : QString(); }
    SnackBarType type() const { return m_current ? m_current->type : SnackBarType::normal; }
    QString typeName() const;
    int typeValue() const { return int(type()); }
    int durationInSeconds() const { return m_current ? m_current->seconds : 0; }
    int serial() const { return m_serial; }
    int waiting() const { return int(m_waiting.size()); }

    void attachHost() { ++m_hosts; }
    void detachHost();
    bool hasHost() const { return m_hosts > 0; }

signals:
    void currentChanged();

private:
    struct SnackBar {
        QString text;
        SnackBarType type;
        int seconds;
    };
    void showNext();

    std::optional<SnackBar> m_current;
    std::deque<SnackBar> m_waiting;
    QTimer m_timer;
    int m_serial = 0;
    int m_hosts = 0;
};
