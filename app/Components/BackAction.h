#pragma once

class QWidget;

// The shared back action: closes the top route of whatever holds the caller's position, a
// dialog (closed) or a navigator (its top route popped).
class BackAction {
public:
    static void pop(QWidget* context);
};
