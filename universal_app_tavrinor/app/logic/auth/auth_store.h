#pragma once

#include <QObject>

// The sign-in shell's store of the sign-in, registration and recovery forms.
// A placeholder holding only what the route table calls: the sign-in shell
// builds it (no services yet) and calls disposeControllers() when it leaves.
// Its own issue replaces the class and the provider's arguments.
class AuthStore : public QObject {
    Q_OBJECT
public:
    void disposeControllers() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};
