// The baseline of the start-up benchmark: a minimal Qt Quick window (one
// rectangle and one text) of the program's size. At its first frame it
// writes "First frame" to standard error, as the program does.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(890, 625);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nRectangle { anchors.fill: parent; color: 'white'\n"
        "  Text { anchors.centerIn: parent; text: 'Baseline'; font.pixelSize: 40 } }",
        QUrl());
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    item->setParentItem(window.contentItem());
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app, [] { std::fprintf(stderr, "First frame\n"); },
        Qt::SingleShotConnection);
    window.show();
    return app.exec();
}
