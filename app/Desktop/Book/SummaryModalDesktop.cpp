/*
 * Shows a fixed-width modal while a summary is generated: a progress indicator, a wrapped, centred
 * title and message, and a "Cancel" button. The dialog deletes itself when closed, and Escape is
 * swallowed.
 */
#include "SummaryModalDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/CustomReadingListButton.h"
#include "Components/SizedWidget.h"
#include "Components/Styles.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

SummaryModalDesktop::SummaryModalDesktop(QWidget* page) : QDialog(page) {
    setObjectName(QStringLiteral("SummaryModalDesktop"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("NIMBA Summary"));
    const QSize window = SizedWidget::windowSizeOf(page);
    // The width is 30% of the window the page sits in; the height follows the contents.
    setFixedWidth(SizedWidget::px(0.3 * window.width()));
    auto* title = new QLabel(QStringLiteral("🤖 Generating your AI Summary..."), this);
    title->setFont(AppFonts::outfit(0.028 * window.height(), QFont::Bold));
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    auto* text =
        new QLabel(QStringLiteral("We are generating the summary for you! This may take a few minutes. "
                                  "Once it’s done, you’ll get quick, chapter-wise insights."),
                   this);
    text->setFont(AppFonts::outfit(0.018 * window.height()));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto* cancel = new CustomReadingListButton(
        Qt::transparent, QColor(Styles::accent), QStringLiteral("Cancel"), [this] { close(); }, this);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 24);
    column->setSpacing(16);
    column->addWidget(new CustomProgressIndicator(this), 0, Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(text);
    column->addWidget(cancel, 0, Qt::AlignCenter);
}

void SummaryModalDesktop::keyPressEvent(QKeyEvent* event) {
    // Only "Cancel" closes the modal.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
