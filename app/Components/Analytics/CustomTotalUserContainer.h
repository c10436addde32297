#pragma once

#include "Components/SizedWidget.h"

#include <QFont>

class QLabel;

// One row of the statistics' user lists: the e-mail (ten parts of the width) and the user id
// (three parts, centred), each one line cut with an ellipsis, then a divider.
class CustomTotalUserContainer : public SizedWidget {
    Q_OBJECT
public:
    CustomTotalUserContainer(QString email, QString userId, bool desktopSizing, QWidget* parent = nullptr);

    // The row's height in the window that holds widget: 4 % of the window's height, or the text's
    // line where the text, sized from the window's width, stands taller.
    static int rowHeight(const QWidget* widget, bool desktopSizing);

    QLabel* emailLabel() const { return m_email; }
    QLabel* userIdLabel() const { return m_userId; }

protected:
    void windowResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QFont textFont(const QWidget* widget, bool desktopSizing);
    void elide();

    bool m_desktop;
    QString m_emailText;
    QString m_userIdText;
    QWidget* m_row;
    QLabel* m_email;
    QLabel* m_userId;
};
