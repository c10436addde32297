/*
 * Lists popular books, of the institution or of the searched student, as cover cards in a
 * three-column grid inside a scrolling box, or a message in their place. rebuild collects title
 * and author pairs from the provider and skips the work when they and the failure flag are
 * unchanged. Otherwise it deletes the old cards and builds new ones. Each card's resizes pass
 * through this page's event filter, so its height keeps following its width.
 */
#include "CompactPopularPage.h"

#include "Components/Analytics/CustomAnalyticBackButton.h"
#include "Components/ElidedLabel.h"
#include "Components/ShowBooksWidget.h"
#include "Providers/AnalyticsProvider.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Width over height: a card's height is its width divided by this.
constexpr qreal cardWidthToHeight = 0.4;

// A card as high as its width asks.
void shapeCard(QWidget* card) {
    // A card 120 wide becomes 300 high.
    card->setFixedHeight(qRound(card->width() / cardWidthToHeight));
}

// In a card of fixed height the cover, the title and the author split it by their stretches
// alone: the cover's picture and the title's wrapped text would otherwise take what they ask.
void shareCardHeight(ShowBooksWidget* card) {
    for (QWidget* part : {card->coverWidget(), static_cast<QWidget*>(card->titleLabel()),
                          static_cast<QWidget*>(card->authorLabel())}) {
        part->setSizePolicy(part->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        if (auto* label = qobject_cast<ElidedLabel*>(part))
            label->setHeightIsShare(true);
    }
}
} // namespace

CompactPopularPage::CompactPopularPage(bool individual, QWidget* parent)
    : CompactStatisticsPage(parent), m_individual(individual), m_box(new QStackedWidget(this)),
      m_scroll(new QScrollArea(m_box)), m_cards(new QWidget(m_scroll)), m_grid(new QGridLayout()),
      m_message(new QLabel(m_box)) {
    auto* back = new CustomAnalyticBackButton(false, QStringLiteral("Popular Books by User"), this);
    // Only the group page takes the translated title; the student page keeps the fixed text.
    if (!individual)
        PickedTexts::keepText(back->label(), StatisticsTexts::popularBooksByInstitution);
    column()->addWidget(back);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    auto* cardColumn = new QVBoxLayout(m_cards);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->addLayout(m_grid);
    cardColumn->addStretch(1);
    m_cards->setAutoFillBackground(false);
    m_scroll->setWidget(m_cards);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_box->addWidget(m_scroll);
    m_box->addWidget(m_message);
    // The message is picked again whenever the picked texts change, so the error text follows
    // them.
    PickedTexts::onChange(m_message, [this] { pickMessage(); });
    column()->addWidget(m_box);
    column()->addStretch(1);
    // Sets the box height once, before any resize.
    windowResized();
}

QWidget* CompactPopularPage::bookBox() const {
    return m_box;
}

QList<QWidget*> CompactPopularPage::cards() const {
    QList<QWidget*> found;
    // Only grid items that hold a widget count, and the grid holds only cards.
    for (int i = 0; i < m_grid->count(); ++i)
        if (QWidget* card = m_grid->itemAt(i)->widget())
            found << card;
    return found;
}

void CompactPopularPage::windowResized() {
    CompactStatisticsPage::windowResized();
    // The box takes 80 % of H() through px, and the cards scroll inside it.
    m_box->setFixedHeight(px(0.8 * H()));
}

bool CompactPopularPage::eventFilter(QObject* watched, QEvent* event) {
    // A card takes its width from the window; its height follows.
    if (event->type() == QEvent::Resize && watched->isWidgetType() && watched->parent() == m_cards)
        shapeCard(static_cast<QWidget*>(watched));
    return CompactStatisticsPage::eventFilter(watched, event);
}

void CompactPopularPage::pickMessage() {
    m_message->setText(m_failed ? AppTexts::somethingWentWrong.text(this) : QStringLiteral("No Book Found"));
}

void CompactPopularPage::rebuild() {
    AnalyticsProvider* holder = analytics();
    if (!holder)
        return;
    using Request = AnalyticsProvider::Request;
    QList<QPair<QString, QString>> books;
    if (m_individual) {
        // Student rows need both the model and its rows. A missing dimension falls back to the
        // placeholder name or author.
        if (holder->individualPopularBookModel && holder->individualPopularBookModel->rows)
            for (const Model::Rows& row : *holder->individualPopularBookModel->rows)
                books.append({QString::fromStdString(row.dimension(0).value_or("No Book Name")),
                              QString::fromStdString(row.dimension(1).value_or("No Author Name"))});
    } else {
        for (int i = 0; i < holder->popularBookLength(); ++i)
            books.append({holder->getPopularBookName(i), holder->getPopularBookAuthorName(i)});
    }
    const bool failed = holder->failed(m_individual ? Request::StudentBooks : Request::PopularBooks);
    // Nothing is rebuilt when the books and the failure flag match the last build. m_built forces
    // the first build even when the list is empty and nothing failed.
    if (m_built && books == m_books && failed == m_failed)
        return;
    m_built = true;
    m_books = books;
    m_failed = failed;
    // takeAt(0) empties the grid from the front, deleting each card widget together with its
    // layout item.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    pickMessage();
    // The message shows for a failed request or for no books; otherwise the scroll area shows.
    m_box->setCurrentWidget(failed || books.isEmpty() ? static_cast<QWidget*>(m_message) : m_scroll);
    // The loop does not run on failure, so the grid stays empty behind the message.
    for (int i = 0; i < books.size() && !failed; ++i) {
        auto* card =
            new ShowBooksWidget(books[i].first, books[i].second, QStringLiteral("assets/images/article.png"),
                                !m_individual, true, m_cards);
        // Height sharing is set before the first shaping. From then on the filter reshapes the
        // card whenever its size changes.
        shareCardHeight(card);
        shapeCard(card);
        card->installEventFilter(this);
        // Three per line: the fifth book (i = 4) goes to row 1, column 1.
        m_grid->addWidget(card, i / 3, i % 3);
    }
}
