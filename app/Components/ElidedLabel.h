#pragma once

#include <QLabel>

// A plain-text label that shows at most a given number of lines and cuts the rest off with an
// ellipsis. Server text goes through it as plain text, never as rich text, and only its first
// TextUtils::longTextChars characters are kept (it is laid out again at each resize).
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return m_fullText; }
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    // The label takes the height its layout shares out to it (a card of fixed height) instead of
    // asking for its whole text's.
    void setHeightIsShare(bool share);
    // The height of the whole text at that width, up to maxLines lines: the lines last shown were
    // laid out for another width and would keep a narrowing label to their count.
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    // The full text laid out at the width, cut after maxLines lines with an ellipsis.
    QString shownText(int maxLines, int lineWidth) const;
    // The height of a text as the label draws it at that width, which at some font sizes is a
    // little more than lineSpacing a line.
    int drawnHeight(const QString& text, int lineWidth) const;

    QString m_fullText;
    int m_maxLines = 1;
    bool m_heightIsShare = false;
    bool m_textPending = false; // not laid out yet: the label has neither a size nor been shown
};
