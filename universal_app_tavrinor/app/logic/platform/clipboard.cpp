/*
 * Hands the text to Qt's clipboard only when the application object is a QGuiApplication and a
 * clipboard exists; otherwise nothing happens.
 */
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void SystemClipboard::setText(const QString &text) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}
