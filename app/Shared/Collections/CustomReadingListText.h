#pragma once

#include "Components/SizedWidget.h"

class QLabel;

// The empty text of the reading-list screens: "No book found", centred, 20 % of the window's
// height below the top of its area.
class CustomReadingListText : public SizedWidget {
    Q_OBJECT
public:
    explicit CustomReadingListText(QWidget* parent = nullptr);
    QString text() const;

protected:
    void windowResized() override;

private:
    QLabel* m_text;
};
