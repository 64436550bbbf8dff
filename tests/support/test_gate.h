#pragma once

#include <QObject>

namespace test {

// Holds a fake back until the test opens it: the fake awaits
// `qCoro(&gate, &test::Gate::opened)`. A signal of its own, because QCoro's
// signal awaiter binds the private tag of QObject's own signals
// (objectNameChanged, ...) to a null reference, undefined behaviour that the
// sanitizer run stops at.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

}  // namespace test
