/*
 * Builds an outlined field from the options, keeping the base class's look unchanged.
 */
#include "CustomTextField.h"

CustomTextField::CustomTextField(FieldOptions options, QWidget* parent)
    : OutlinedTextField(std::move(options), parent) {}
