#pragma once

#include <QObject>

// The sign-in shell's store of the sign-in, registration and recovery forms.
// Stands in until its screens arrive: the shell creates and disposes it.
class AuthStore : public QObject {
    Q_OBJECT
public:
    void disposeControllers() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
