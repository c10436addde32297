/*
 * Shows a header tile over either a scroll area of DisplayBookCard widgets, two per row, or a
 * centered message. refresh keeps the last books and failed flag and rebuilds the cards only when
 * either changes; the header is recolored on every call. The message text follows m_failed and is
 * chosen again on each language change. areaHeight sets the scroll area's height as a fraction of
 * the window height.
 */
#include "PopularBooksPane.h"

#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/DisplayBookCard.h"
#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

PopularBooksPane::PopularBooksPane(QString title, qreal areaHeight, QWidget* parent)
    : SizedWidget(parent), m_areaHeight(areaHeight), m_header(nullptr), m_scroll(new QScrollArea(this)),
      m_grid(nullptr), m_message(new QLabel(this)) {
    CustomFilterIconTextRow::Options options;
    options.icon = StatisticsGlyphs::Glyph::Book;
    options.title = std::move(title);
    options.titleColor = QColor(Styles::accent);
    options.valueAtRight = true;
    m_header = new CustomFilterIconTextRow(options, this);
    m_header->setCursor(Qt::ArrowCursor);
    // content is created without a parent; setWidget gives the scroll area ownership of it.
    auto* content = new QWidget();
    m_grid = new QGridLayout(content);
    m_grid->setSpacing(12);
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    column->addWidget(m_scroll);
    column->addWidget(m_message);
    column->addStretch(1);
    // An initial empty refresh sets m_built and shows "No Book Found" before any data arrives.
    refresh({}, false, false);
    PickedTexts::onChange(m_message, [this] { pickMessage(); });
    windowResized();
}

void PopularBooksPane::pickMessage() {
    m_message->setText(m_failed ? AppTexts::somethingWentWrong.text(this) : QStringLiteral("No Book Found"));
}

void PopularBooksPane::refresh(const QList<Book>& books, bool failed, bool dark) {
    m_header->setDark(dark);
    // m_built lets the first call through even though it matches the default state of no books and
    // no failure.
    if (m_built && books == m_books && failed == m_failed)
        return;
    m_built = true;
    m_books = books;
    m_failed = failed;
    // Each card is deleted together with its layout item, so repeated refreshes do not pile up old
    // cards.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool empty = failed || books.isEmpty();
    pickMessage();
    m_message->setVisible(empty);
    m_scroll->setVisible(!empty);
    // Book i goes to row i/2, column i%2. Example: with five books, the fifth sits alone at row 2,
    // column 0.
    for (int i = 0; i < books.size() && !failed; ++i)
        m_grid->addWidget(new DisplayBookCard(books[i].first, books[i].second, m_scroll->widget()), i / 2,
                          i % 2);
    // An empty stretched row after the last card keeps the cards packed at the top of the scroll
    // area.
    m_grid->setRowStretch(m_grid->rowCount(), 1);
}

void PopularBooksPane::windowResized() {
    // Example: an areaHeight of 0.57 at height 800 gives px(456).
    m_scroll->setFixedHeight(px(m_areaHeight * H()));
    m_message->setFont(AppFonts::outfit(0.018 * H(), QFont::Medium));
    m_message->setMinimumHeight(px(0.2 * H()));
}
