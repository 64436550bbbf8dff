#pragma once

#include <QObject>

// The splash shell's store: restores the session and leads through the first run.
// Stands in until its screens arrive: the shell creates and disposes it.
class SplashStore : public QObject {
    Q_OBJECT
public:
    void dispose() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
