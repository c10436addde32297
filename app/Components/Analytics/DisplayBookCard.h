#pragma once

#include "Components/SizedWidget.h"

class ElidedLabel;
class QLabel;

// A book of the statistics' popular lists, shown only: the placeholder cover, the title (cleaned
// of markup, at most three lines) and the author (one line, accent colour). It has no action.
class DisplayBookCard : public SizedWidget {
    Q_OBJECT
public:
    DisplayBookCard(QString title, QString author, QWidget* parent = nullptr);

    QString title() const;
    QString author() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 7 / 10; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void windowResized() override;

private:
    QLabel* m_cover;
    ElidedLabel* m_title;
    ElidedLabel* m_author;
};
