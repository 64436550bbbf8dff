/*
 * Stores the focus flag, signalling only when it really changes.
 */
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"

void TextFieldState::setHasFocus(bool hasFocus) {
    if (hasFocus == m_hasFocus) return;
    m_hasFocus = hasFocus;
    emit hasFocusChanged(hasFocus);
}
