/*
 * Shows a message label above a scroll area whose inner widget holds a three-column grid of chips
 * followed by a stretch. setKeywords is the only way to change the content. After the first build,
 * it skips calls whose terms and failure flag are unchanged; otherwise it deletes the old chips,
 * picks and sizes the message, sets which part is visible and adds new chips row by row. The
 * message text is picked again whenever the picked texts change.
 */
#include "KeywordGrid.h"

#include "Components/AppFonts.h"
#include "CustomKeywordButtonText.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

KeywordGrid::KeywordGrid(bool desktopSizing, QString emptyText, QWidget* parent)
    : SizedWidget(parent), m_desktop(desktopSizing), m_emptyText(std::move(emptyText)),
      m_grid(new QGridLayout()), m_message(new QLabel(this)), m_scroll(new QScrollArea(this)) {
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_grid->setSpacing(10);
    // Three equal columns: a long term is cut in its own third instead of crowding out the others.
    for (int column = 0; column < 3; ++column)
        m_grid->setColumnStretch(column, 1);
    // A report holds up to 500 terms: they scroll inside the band instead of being squeezed into it.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and the chip widget stay transparent so the panel's own background shows
    // through.
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* chips = new QWidget(m_scroll);
    chips->setAutoFillBackground(false);
    auto* chipColumn = new QVBoxLayout(chips);
    chipColumn->setContentsMargins(0, 0, 0, 0);
    chipColumn->addLayout(m_grid);
    // The trailing stretch keeps a short list of chips at the top instead of spreading them out.
    chipColumn->addStretch(1);
    m_scroll->setWidget(chips);
    PickedTexts::onChange(m_message, [this] { pickMessage(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->addWidget(m_message);
    column->addWidget(m_scroll, 1);
    // This first call always builds, because m_built is still false even though the list is empty.
    setKeywords({}, false);
}

void KeywordGrid::pickMessage() {
    // The failure text takes precedence over the empty text.
    m_message->setText(m_failed ? AppTexts::somethingWentWrong.text(this) : m_emptyText);
}

void KeywordGrid::setKeywords(const QStringList& terms, bool failed) {
    if (m_built && terms == m_terms && failed == m_failed)
        return;
    m_built = true;
    m_terms = terms;
    m_failed = failed;
    // takeAt(0) is repeated until it returns null, and each chip is deleted along with its layout
    // item.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    pickMessage();
    // The message font is set only here, when the content is rebuilt.
    m_message->setFont(AppFonts::outfit(m_desktop ? 0.018 * H() : 0.035 * W(), QFont::Medium));
    // Failure shows only the message; an empty list shows the message only if the empty text is
    // not empty; terms show only the scroll area.
    m_message->setVisible(failed || (terms.isEmpty() && !m_emptyText.isEmpty()));
    m_scroll->setVisible(!failed && !terms.isEmpty());
    if (failed)
        return;
    for (int i = 0; i < terms.size(); ++i) {
        auto* chip = new CustomKeywordButtonText(terms[i], Qt::transparent, false, m_desktop, false,
                                                 m_scroll->widget());
        // An Ignored width lets the equal column stretches set each chip's width, and the chip
        // elides its text to fit.
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Terms fill row by row; for example, term 4 lands in row 1, column 1.
        m_grid->addWidget(chip, i / 3, i % 3);
    }
}
