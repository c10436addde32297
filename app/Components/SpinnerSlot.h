#pragma once

#include <QStackedWidget>

// The place of a form's action button, which the spinner takes while the form's request runs (the
// only guard against a second submission).
class SpinnerSlot : public QStackedWidget {
    Q_OBJECT
public:
    explicit SpinnerSlot(QWidget* button, QWidget* parent = nullptr);

    void setLoading(bool loading) { setCurrentIndex(loading ? 1 : 0); }
    bool isLoading() const { return currentIndex() == 1; }
};
