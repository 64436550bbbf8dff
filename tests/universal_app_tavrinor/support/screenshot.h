#pragma once

#include <QString>

class QImage;

namespace apptest {

// Saves `image` (a window's grab, a part of the screen, a program's window)
// as "<build>/screenshots/<name>.png" (directory from TAVRINOR_SCREENSHOT_DIR,
// which the screenshot tests set). Returns the file's path, or an empty text
// and the reason in `error` when the window could not be grabbed (a null
// picture), the picture is blank (one colour only) or cannot be written.
// Screenshots are looked at by people, never compared pixel by pixel. A page
// of the application's window: savePicture (gallery.h), which waits for it.
QString saveScreenshot(const QImage &image, const QString &name, QString *error);

}  // namespace apptest
