/*
 * Sizes an outlined field's box from the window, either stretching across its row or at a fixed
 * width of its own. For a tall field, space for the message is kept under the box even while the
 * message is hidden.
 */
#include "CustomTextFieldDesktop.h"

#include <QLabel>
#include <QLineEdit>

CustomTextFieldDesktop::CustomTextFieldDesktop(FieldOptions options, QWidget* parent)
    : OutlinedTextField(std::move(options), parent) {
    if (this->options().tall) {
        // The message line is reserved whether or not a message is shown.
        QSizePolicy policy = m_message->sizePolicy();
        // Makes the layout keep the hidden message's space, which the two-line height set in
        // windowResized then fills.
        policy.setRetainSizeWhenHidden(true);
        m_message->setSizePolicy(policy);
    }
    windowResized();
}

void CustomTextFieldDesktop::windowResized() {
    const bool tall = options().tall;
    if (options().fillWidth) {
        m_box->setFixedHeight(px((tall ? 0.1 : 0.07) * H()));
        m_box->setMinimumWidth(0);
        m_box->setMaximumWidth(QWIDGETSIZE_MAX);
        applyLook(px(0.0098 * W()), tall ? 27 : 22);
        // An ignored horizontal policy lets the row set the width; the return skips the fixed
        // width and message height below.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        return;
    }
    const int boxWidth = px(options().narrow ? 0.25 * W() : W());
    m_box->setFixedSize(boxWidth, px((tall ? 0.1 : 0.07) * H()));
    applyLook(px(0.0098 * W()), tall ? 27 : 22);
    if (tall) {
        const int lineHeight = m_message->fontMetrics().lineSpacing();
        // Two message lines plus 2 px.
        m_message->setFixedHeight(lineHeight * 2 + 2);
    }
    setFixedWidth(boxWidth);
}
