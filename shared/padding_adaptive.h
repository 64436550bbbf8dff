#pragma once

#include <QMarginsF>

// The standard insets of a screen's content: 20 left and right, 0 on top, and at
// the bottom the inset the window system reports for the screen (its safe area),
// or `bottom` when it reports none. Screens pass their reported inset in.
QMarginsF paddingAdaptive(qreal reportedBottomInset, qreal bottom = 30);
