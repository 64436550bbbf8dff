#pragma once

#include <QStringList>

// The interface's two font families, compiled in as resources.
namespace AppFonts {
// Registers the font files with the font database, once per process (later
// calls do nothing). A file that cannot be registered is logged with its name;
// text in its family then falls back to another font.
void load();
// The resource paths of the font files.
QStringList files();
}  // namespace AppFonts
