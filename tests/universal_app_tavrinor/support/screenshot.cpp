/*
 * Refuses a grab that is null, has a zero side or shows one colour, giving the reason through
 * `error`, and otherwise writes it as "<name>.png" under TAVRINOR_SCREENSHOT_DIR or, when that is
 * unset or empty, a "screenshots" folder in the test binary's directory.
 */
#include "universal_app_tavrinor/support/screenshot.h"

#include <QDir>
#include <QImage>

#include "support/test_support.h"

namespace apptest {

namespace {
// Compares every second pixel in each direction with the top-left one, so a 4x4 picture tests
// (0,0), (2,0), (0,2) and (2,2); a picture whose only differing pixels sit at odd places still
// counts as blank.
bool isBlank(const QImage &image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != first) return false;
    return true;
}
}  // namespace

QString saveScreenshot(const QImage &image, const QString &name, QString *error) {
    // Must come before isBlank, which reads pixel (0,0) and so needs at least one pixel.
    if (image.isNull() || image.width() == 0 || image.height() == 0) {
        *error = QStringLiteral("the window could not be grabbed");
        return {};
    }
    if (isBlank(image)) {
        *error = QStringLiteral("the window is blank");
        return {};
    }
    QString directory = qEnvironmentVariable("TAVRINOR_SCREENSHOT_DIR");
    if (directory.isEmpty()) directory = QDir(test::binaryDir()).filePath(QStringLiteral("screenshots"));
    // mkpath also succeeds when the directory already exists, so repeated runs reuse it.
    if (!QDir().mkpath(directory)) {
        *error = QStringLiteral("cannot create ") + directory;
        return {};
    }
    const QString path = QDir(directory).filePath(name + QStringLiteral(".png"));
    if (!image.save(path)) {
        *error = QStringLiteral("cannot write ") + path;
        return {};
    }
    return path;
}

}  // namespace apptest
