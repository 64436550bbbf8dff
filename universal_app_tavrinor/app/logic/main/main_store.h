#pragma once

#include <QCoroTask>
#include <QObject>

// The main shell's store: the selected tab and the loading of the user's
// data on entry. Stands in until the main window's stores arrive: the shell
// creates it at once, starts init and disposes it when the main flow is left.
class MainStore : public QObject {
    Q_OBJECT
public:
    QCoro::Task<void> init() {
        ++m_initCount;
        co_return;
    }
    void dispose() { m_disposed = true; }

    int initCount() const { return m_initCount; }
    bool isDisposed() const { return m_disposed; }

private:
    int m_initCount = 0;
    bool m_disposed = false;
};
