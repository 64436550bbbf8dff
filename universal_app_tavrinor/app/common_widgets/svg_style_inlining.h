#pragma once

#include <QString>

// Writes the fill and stroke colours that an SVG document gives through CSS
// class rules onto the tags of those classes (a tag's own attribute wins),
// then drops the style blocks. A document whose style blocks set no fill or
// stroke of a class comes back unchanged, style blocks included. The SVG
// renderer reads presentation attributes only, so class colours would be lost.
QString inlineSvgStyles(const QString &svg);
