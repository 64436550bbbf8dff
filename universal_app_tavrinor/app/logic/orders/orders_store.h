#pragma once

#include <QObject>

// The orders screen's store.
// Stands in until its screens arrive: the shell creates and disposes it.
class OrdersStore : public QObject {
    Q_OBJECT
public:
    void disposeControllers() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
