#pragma once

#include "SizedWidget.h"

class QLabel;
class QVBoxLayout;

// A cover card 0.27 W wide: the cover (the placeholder asset itself, any other address as a
// network image), the title in up to six lines (eight for a long title) and the author in the
// accent colour; a gap of 20 at its right unless flush. It reacts to no tap.
class ShowBooksWidget : public SizedWidget {
    Q_OBJECT
public:
    ShowBooksWidget(QString title, QString author, QString cover, bool longTitle = false,
                    bool flushEnd = false, QWidget* parent = nullptr);

    QWidget* coverWidget() const { return m_cover; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* authorLabel() const { return m_author; }

protected:
    void windowResized() override;

private:
    bool m_longTitle;
    bool m_flushEnd;
    QWidget* m_column;
    QWidget* m_cover;
    QLabel* m_title;
    QLabel* m_author;
};
