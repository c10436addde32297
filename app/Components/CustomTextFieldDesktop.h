#pragma once

#include "OutlinedTextField.h"

// The desktop form field: a box 0.25 W wide (narrow) or the window's width, 0.07 H high (0.1 H
// tall); its outline turns red in error. A tall field keeps an empty line under its box, which a
// validation message takes, so the form below does not move.
class CustomTextFieldDesktop : public OutlinedTextField {
    Q_OBJECT
public:
    explicit CustomTextFieldDesktop(FieldOptions options, QWidget* parent = nullptr);

protected:
    QColor errorBorderColor() const override { return QColor(Qt::red); }
    void windowResized() override;
};
