/*
 * A side panel of bookmarks: a title, a close icon and a two-column tree of outline entries
 * (title, page) or a "No bookmarks" label when there are none. setOutline() rebuilds the tree from
 * a flat list whose levels give the nesting. A click on an item emits bookmarkChosen with the
 * item's zero-based page; the close icon emits closeRequested.
 */
#include "PdfBookmarkView.h"

#include "Components/PlainToolTip.h"
#include "Components/Styles.h"
#include "Glyphs.h"
#include "IconTap.h"
#include "Utils/TextUtils.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>

PdfBookmarkView::PdfBookmarkView(QWidget* parent)
    : QWidget(parent), m_tree(new QTreeWidget(this)),
      m_empty(new QLabel(QStringLiteral("No bookmarks"), this)) {
    setObjectName(QStringLiteral("pdfBookmarks"));
    auto* title = new QLabel(QStringLiteral("Bookmarks"), this);
    QFont font = title->font();
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    auto* close = new IconTap(
        Glyphs::icon(Glyphs::Glyph::Close, QColor(Styles::accent)), 18, [this] { Q_EMIT closeRequested(); },
        this);
    close->setObjectName(QStringLiteral("closeBookmarks"));
    auto* header = new QHBoxLayout();
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close);
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setColumnCount(2);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Page numbers take the width they need; titles take the rest.
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_empty->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 10, 10);
    column->addLayout(header);
    column->addWidget(m_tree, 1);
    column->addWidget(m_empty, 1);
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Q_EMIT bookmarkChosen(item->data(0, Qt::UserRole).toInt()); });
    // Until setOutline() is called, only the "No bookmarks" label shows.
    m_tree->hide();
}

void PdfBookmarkView::setOutline(const QList<PdfOutlineEntry>& outline) {
    m_tree->clear();
    QList<QTreeWidgetItem*> parents;
    for (const PdfOutlineEntry& entry : outline) {
        // parents holds the last item at each depth; cut down to the entry's level, its last item
        // is the parent. Levels 0, 1, 1, 0 give A at the root, B and C under A, then D at the
        // root.
        while (parents.size() > entry.level)
            parents.removeLast();
        auto* item =
            parents.isEmpty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.constLast());
        item->setText(0, TextUtils::bounded(entry.title, TextUtils::shortTextChars));
        // Shown from 1; the item's data keeps the zero-based page that is emitted.
        item->setText(1, QString::number(entry.page + 1));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, entry.page);
        // The tooltip gives the whole title as plain text while the column shows a bounded one.
        item->setToolTip(0, PlainToolTip::of(entry.title));
        parents.append(item);
    }
    m_empty->setText(QStringLiteral("No bookmarks"));
    m_tree->setVisible(!outline.isEmpty());
    m_empty->setVisible(outline.isEmpty());
}

void PdfBookmarkView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // A 1-px line in the Mid colour down the left edge sets the panel apart.
    painter.fillRect(QRect(0, 0, 1, height()), palette().color(QPalette::Mid));
}
