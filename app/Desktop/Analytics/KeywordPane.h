#pragma once

#include "Components/SizedWidget.h"

#include <QStringList>

class CustomFilterIconTextRow;
class KeywordGrid;

// The keyword pane of the statistics screens: a header tile and the keyword chips, three per line.
class KeywordPane : public SizedWidget {
    Q_OBJECT
public:
    // emptyText: what the pane says when there is no keyword ("" for nothing at all).
    explicit KeywordPane(QString emptyText, QWidget* parent = nullptr);

    void refresh(const QStringList& terms, bool failed, bool dark);
    KeywordGrid* grid() const { return m_grid; }

private:
    CustomFilterIconTextRow* m_header;
    KeywordGrid* m_grid;
};
