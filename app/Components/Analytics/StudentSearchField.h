#pragma once

#include "Components/SizedWidget.h"

class QLabel;
class QLineEdit;
class TapArea;

// The student search of the per-student statistics: an outlined field (hint "Search Student ID")
// with the search button at its end, and the validation message under it. Only the button
// searches; the Enter key does not.
class StudentSearchField : public SizedWidget {
    Q_OBJECT
public:
    explicit StudentSearchField(bool desktopSizing, QWidget* parent = nullptr);

    // The text exactly as typed.
    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }
    QLabel* messageLabel() const { return m_message; }
    // Shows "Enter Student ID" under the field when it is empty; true when it holds text.
    bool validate();
    // Taps the search button as the user would.
    void tapSearch();

Q_SIGNALS:
    // The search button was tapped and the field holds text.
    void searchRequested(const QString& studentId);
    void textChanged(const QString& text);

protected:
    void windowResized() override;

private:
    bool m_desktop;
    QWidget* m_box;
    QLineEdit* m_edit;
    TapArea* m_button;
    QLabel* m_icon;
    QLabel* m_message;
};
