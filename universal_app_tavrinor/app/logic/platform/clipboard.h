#pragma once

#include <QString>

// The system clipboard, as every copy of the application reaches it: one
// registration in the service locator (a recording fake in tests), so that
// what was copied can be checked without a window system.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual void setText(const QString &text) = 0;
};

// Qt's clipboard of the running GUI application; without one (a program
// without a window system) the text is dropped.
class SystemClipboard : public Clipboard {
public:
    void setText(const QString &text) override;
};
