#pragma once

#include <QPlainTextEdit>

// The review text field: an outlined box (radius 12, grey, 2 wide) of at most nine lines, without
// spelling help; the hint in grey Murecho, 1.05 % of the window width on the desktop form and
// 4.2 % on the compact one.
class WriteReviewTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    WriteReviewTextField(bool desktop, QString hintText, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void restyle();

    bool m_desktop;
};
