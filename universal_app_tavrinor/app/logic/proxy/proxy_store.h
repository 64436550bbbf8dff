#pragma once

#include <QObject>

// The proxy screens' store: the connect button, the proxy list and its selection.
// Stands in until its screens arrive: the shell creates and disposes it.
class ProxyStore : public QObject {
    Q_OBJECT
public:
    void disposeControllers() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
