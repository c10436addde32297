#include "CompactPopularPage.h"

#include "Components/Analytics/CustomAnalyticBackButton.h"
#include "Components/ShowBooksWidget.h"
#include "Providers/AnalyticsProvider.h"
#include "l10n/AppTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

CompactPopularPage::CompactPopularPage(bool individual, QWidget* parent)
    : CompactStatisticsPage(parent), m_individual(individual), m_cards(new QWidget(this)),
      m_grid(new QGridLayout(m_cards)), m_message(new QLabel(this)) {
    column()->addWidget(
        new CustomAnalyticBackButton(false,
                                     individual ? QStringLiteral("Popular Books by User")
                                                : StatisticsTexts::popularBooksByInstitution.text(this),
                                     this));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    column()->addWidget(m_cards);
    column()->addWidget(m_message);
    column()->addStretch(1);
}

void CompactPopularPage::rebuild() {
    AnalyticsProvider* holder = analytics();
    if (!holder)
        return;
    using Request = AnalyticsProvider::Request;
    QList<QPair<QString, QString>> books;
    if (m_individual) {
        if (holder->individualPopularBookModel && holder->individualPopularBookModel->rows)
            for (const Model::Rows& row : *holder->individualPopularBookModel->rows)
                books.append({QString::fromStdString(row.dimension(0).value_or("No Book Name")),
                              QString::fromStdString(row.dimension(1).value_or("No Author Name"))});
    } else {
        for (int i = 0; i < holder->popularBookLength(); ++i)
            books.append({holder->getPopularBookName(i), holder->getPopularBookAuthorName(i)});
    }
    const bool failed = holder->failed(m_individual ? Request::StudentBooks : Request::PopularBooks);
    if (m_built && books == m_books && failed == m_failed)
        return;
    m_built = true;
    m_books = books;
    m_failed = failed;
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_message->setText(failed ? AppTexts::somethingWentWrong.text(this) : QStringLiteral("No Book Found"));
    m_message->setVisible(failed || books.isEmpty());
    for (int i = 0; i < books.size() && !failed; ++i)
        m_grid->addWidget(new ShowBooksWidget(books[i].first, books[i].second,
                                              QStringLiteral("assets/images/article.png"), !m_individual,
                                              true, m_cards),
                          i / 3, i % 3);
}
