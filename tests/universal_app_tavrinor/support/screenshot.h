#pragma once

#include <QString>

class QImage;
class QQuickWindow;

namespace apptest {

// Saves what `window` shows as "<build>/screenshots/<name>.png" (directory
// from TAVRINOR_SCREENSHOT_DIR, which the screenshot tests set). Returns the
// file's path, or an empty text and the reason in `error` when the window
// cannot be grabbed, the picture is blank (one colour only) or cannot be
// written. Screenshots are looked at by people, never compared pixel by pixel.
QString saveScreenshot(QQuickWindow &window, const QString &name, QString *error);
// The same for a picture taken otherwise (a part of the screen, a program's window).
QString saveScreenshot(const QImage &image, const QString &name, QString *error);

}  // namespace apptest
