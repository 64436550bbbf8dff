#pragma once

#include <QObject>

// The proxy screens' store: the connect button, the proxy list and its selection.
// A placeholder holding only what the route table calls: the main shell
// builds it (no services yet) and calls disposeControllers() when it leaves.
// Its own issue replaces the class and the provider's arguments.
class ProxyStore : public QObject {
    Q_OBJECT
public:
    void disposeControllers() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
