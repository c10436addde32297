#pragma once

#include "Components/SizedWidget.h"

class QLabel;

// One row of the statistics' user lists: the e-mail (ten parts of the width) and the user id
// (three parts, centred), each one line cut with an ellipsis, then a divider.
class CustomTotalUserContainer : public SizedWidget {
    Q_OBJECT
public:
    CustomTotalUserContainer(QString email, QString userId, bool desktopSizing, QWidget* parent = nullptr);

    QLabel* emailLabel() const { return m_email; }
    QLabel* userIdLabel() const { return m_userId; }

protected:
    void windowResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elide();

    bool m_desktop;
    QString m_emailText;
    QString m_userIdText;
    QWidget* m_row;
    QLabel* m_email;
    QLabel* m_userId;
};
