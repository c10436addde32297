#pragma once

class QScrollArea;
class QWidget;

// A frameless vertical scroll area over a column, showing the page's own background through it.
class TransparentScroll {
public:
    static QScrollArea* around(QWidget* body, QWidget* parent = nullptr);
};
