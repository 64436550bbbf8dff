#pragma once

#include <QObject>

// The ticket workspace's store.
// Stands in until its screens arrive: the shell creates and disposes it.
class TicketsStore : public QObject {
    Q_OBJECT
public:
    void disposeControllers() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
