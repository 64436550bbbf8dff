#pragma once

#include <QObject>

// The settings area's store.
// A placeholder holding only what the route table calls: the main shell
// builds it (no services yet) and calls disposeControllers() when it leaves.
// Its own issue replaces the class and the provider's arguments.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    void disposeControllers() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
