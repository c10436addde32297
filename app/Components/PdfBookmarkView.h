#pragma once

#include "Modules/PdfOutlineEntry.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

// The bookmarks (outline) of a document as a tree beside the pages; choosing one turns to it.
class PdfBookmarkView : public QWidget {
    Q_OBJECT
public:
    explicit PdfBookmarkView(QWidget* parent = nullptr);

    void setOutline(const QList<PdfOutlineEntry>& outline);
    QTreeWidget* tree() const { return m_tree; }

Q_SIGNALS:
    void bookmarkChosen(int page);
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTreeWidget* m_tree;
    QLabel* m_empty;
};
