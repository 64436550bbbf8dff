#pragma once

#include <QObject>

// The splash shell's store: restores the session and leads through the first run.
// A placeholder holding only what the route table needs: the splash shell
// builds it as soon as the shell appears (no services yet) and never
// disposes it. Its own issue replaces the class and the provider's arguments.
class SplashStore : public QObject {
    Q_OBJECT
public:
    void dispose() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
