#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A C++ type of the fixture's QML module: the root item can only be built when
// the library registered its module's types and import path itself.
class FixtureProbe : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString greeting READ greeting CONSTANT)
public:
    using QObject::QObject;
    QString greeting() const { return QStringLiteral("registered by the library"); }
};
