#pragma once

#include "OutlinedTextField.h"

// The compact form field: grey outline, also grey while it shows a validation message.
class CustomTextField : public OutlinedTextField {
    Q_OBJECT
public:
    explicit CustomTextField(FieldOptions options, QWidget* parent = nullptr);
};
