/*
 * Builds a screen's content margins, preferring any nonzero reported bottom inset.
 */
#include "shared/padding_adaptive.h"

QMarginsF paddingAdaptive(qreal reportedBottomInset, qreal bottom) {
    return QMarginsF(20, 0, 20, reportedBottomInset != 0 ? reportedBottomInset : bottom);
}
