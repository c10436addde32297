#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The settings of the outlined form fields. The validator returns the message to show under the
// field, or nothing when the text is valid.
struct FieldOptions {
    enum class ValidationMode { Disabled, OnUserInteraction };
    enum class KeyboardAction { Next, Done };

    QString hintText;
    QIcon prefixIcon;
    QWidget* suffix = nullptr;
    std::function<std::optional<QString>(const QString&)> validator;
    KeyboardAction keyboardAction = KeyboardAction::Next;
    std::function<void(const QString&)> onSubmitted;
    bool obscure = false;
    bool enabled = true;
    bool autofocus = false;
    ValidationMode validationMode = ValidationMode::Disabled;
    // Desktop field only.
    bool narrow = false;
    bool tall = false;
    // Desktop field: as wide as its place in a row instead of the window's width.
    bool fillWidth = false;
};
