/*
 * Builds the page of one summary: a bar with back, audio-settings and read-aloud taps above a
 * gradient card that holds the Markdown view, all sized from the window width in windowResized.
 * Reading aloud goes through the single SummaryReadAloud the page owns. Its speakingChanged swaps
 * the speaker glyph, its message and the view's message become toasts, and engineFailed opens the
 * error dialog, whose Retry reads again. The first showEvent queues the greeting and confetti over
 * the top-level window. Those two are children of the window rather than of the page, so the
 * destructor schedules their deletion.
 */
#include "SummaryScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/ConfettiOverlay.h"
#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/MarkdownView.h"
#include "Components/ShowToast.h"
#include "Components/SizedButton.h"
#include "Components/Styles.h"
#include "Components/SummaryReadAloud.h"
#include "Shared/Navigator.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The card behind the text: the accent colour at a low opacity fading out downwards.
class SummaryCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Fills a rounded rectangle of radius 18 covering the whole widget, with the gradient running
    // from y 0 to height(), so it spans the card at any size.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor::fromRgba(0x331D8BCE));
        gradient.setColorAt(1, QColor::fromRgba(0x001D8BCE));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 18, 18);
        p.fillPath(path, gradient);
    }
};

// The greeting over the window: a scrim that a tap closes, and a card with a check mark,
// "Summary file is ready." and "Open Summary".
class SuccessModal : public QWidget {
public:
    // The modal is a child of the window and takes its full rect, so the scrim covers everything;
    // the outer column centres the card.
    explicit SuccessModal(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("SummaryReadyModal"));
        setGeometry(window->rect());
        auto* card = new QWidget(this);
        card->setObjectName(QStringLiteral("card"));
        card->setAttribute(Qt::WA_StyledBackground, true);
        card->setStyleSheet(QStringLiteral("#card { background: palette(window); border-radius: 18px; }"));
        auto* check = new QLabel(card);
        check->setAlignment(Qt::AlignCenter);
        // The mark is drawn once into a transparent 72-pixel pixmap: a disc inset by 2 (68 across)
        // and the 40-pixel check at 16, centred because 16 + 40 + 16 = 72.
        QPixmap mark(72, 72);
        mark.fill(Qt::transparent);
        {
            // The painter lives in its own block so it has finished on the pixmap before the label
            // takes it.
            QPainter p(&mark);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(0xFF2EAD5B));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(2, 2, 68, 68));
            p.drawPixmap(16, 16, Glyphs::pixmap(Glyphs::Glyph::Check, Qt::white, 40));
        }
        check->setPixmap(mark);
        auto* text = new QLabel(QStringLiteral("Summary file is ready."), card);
        text->setAlignment(Qt::AlignCenter);
        text->setFont(AppFonts::outfit(22, QFont::DemiBold));
        // As wide as the dialog's column (the dialog takes 30 % of the window).
        auto* open = new SizedButton(
            QColor(Styles::accent), QStringLiteral("Open Summary"), [this] { close(); }, 0.3 * 0.8, card);
        open->setObjectName(QStringLiteral("openSummary"));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(32, 28, 32, 28);
        column->setSpacing(18);
        column->addWidget(check);
        column->addWidget(text);
        column->addWidget(open);
        auto* centre = new QVBoxLayout(this);
        centre->addWidget(card, 0, Qt::AlignCenter);
        // Watching the window lets eventFilter keep the scrim matched to every later resize.
        window->installEventFilter(this);
    }

protected:
    // The scrim is black at alpha 110 of 255 over the modal's whole rect.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 110)); }
    // The card is found by the object name set in the constructor; as a direct child, its geometry
    // is in the same coordinates as event->pos().
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A tap outside the card closes the greeting.
        if (QWidget* card = findChild<QWidget*>(QStringLiteral("card"));
            card && !card->geometry().contains(event->pos()))
            close();
    }
    // Returns the base result after resizing, so the window still handles its own resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }
};
} // namespace

// The read-aloud object is built in the initializer list so every lambda and connection below can
// use it; being parented to the page, it is deleted with it.
SummaryScreenDesktop::SummaryScreenDesktop(QString summary, QWidget* parent)
    : ThemedPage(parent), m_summary(std::move(summary)),
      m_readAloud(new SummaryReadAloud(SpeechEngine::create(), this)) {
    setObjectName(QStringLiteral("SummaryScreenDesktop"));
    // Back stops any reading before popping, so speech does not outlast the page; with no
    // Navigator above, only the stop happens.
    m_back = new IconTap(
        Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 24,
        [this] {
            m_readAloud->stop();
            if (Navigator* navigator = Navigator::of(this))
                navigator->pop();
        },
        this);
    m_back->setObjectName(QStringLiteral("back"));
    m_settings = new IconTap(
        Glyphs::icon(Glyphs::Glyph::Settings, QColor(Styles::accent)), 20,
        [this] { showTtsSettingsDialog(); }, this);
    m_settings->setObjectName(QStringLiteral("settings"));
    // The speaker starts with an empty icon; updateSpeaker at the end of the constructor sets it.
    m_speaker = new IconTap(
        QIcon(), 20, [this] { showTtsDialog(); }, this);
    m_speaker->setObjectName(QStringLiteral("readAloud"));
    m_card = new SummaryCard(this);
    m_markdown = new MarkdownView(m_card);
    // The view gets the full text, while playTts reads only MarkdownView::shownPart of it.
    m_markdown->setMarkdownText(m_summary);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->addWidget(m_markdown);

    auto* bar = new QHBoxLayout();
    bar->addWidget(m_back);
    bar->addStretch(1);
    bar->addWidget(m_settings);
    bar->addSpacing(12);
    bar->addWidget(m_speaker);
    // Stretch 1 on each side and 100 for the card centre it; once the card reaches its 1200-pixel
    // maximum, the extra width goes to the stretches.
    auto* body = new QHBoxLayout();
    body->addStretch(1);
    body->addWidget(m_card, 100);
    body->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 20, 32, 24);
    column->addLayout(bar);
    column->addSpacing(12);
    column->addLayout(body, 1);

    connect(m_markdown, &MarkdownView::message, this,
            [](const QString& text) { ShowToast::showToast(text); });
    connect(m_readAloud, &SummaryReadAloud::message, this,
            [](const QString& text) { ShowToast::showToast(text); });
    // Each start or stop of speech swaps the glyph between Stop and Speaker.
    connect(m_readAloud, &SummaryReadAloud::speakingChanged, this, &SummaryScreenDesktop::updateSpeaker);
    connect(m_readAloud, &SummaryReadAloud::engineFailed, this, &SummaryScreenDesktop::showTtsErrorDialog);
    // Set up without waiting.
    QTimer::singleShot(0, this, [this] { m_readAloud->initTts(); });
    // Both run once here so the icon and sizes are right before any resize arrives.
    updateSpeaker();
    windowResized();
}

// Stops speech first. The greeting and confetti belong to the window, so deleteLater removes them
// once the current event is done; QPointer turns the checks false if they are already gone.
SummaryScreenDesktop::~SummaryScreenDesktop() {
    m_readAloud->stop();
    if (m_success)
        m_success->deleteLater();
    if (m_confetti)
        m_confetti->deleteLater();
}

// m_successShown limits the greeting to the first show; hiding and showing the same page again
// does not repeat it.
void SummaryScreenDesktop::showEvent(QShowEvent* event) {
    ThemedPage::showEvent(event);
    if (!m_successShown) {
        m_successShown = true;
        // After the first frame.
        QTimer::singleShot(0, this, &SummaryScreenDesktop::showSuccessModal);
    }
}

// Without a top-level window nothing is shown and both pointers stay null.
void SummaryScreenDesktop::showSuccessModal() {
    QWidget* top = window();
    if (!top)
        return;
    m_success = new SuccessModal(top);
    m_success->show();
    m_success->raise();
    m_confetti = new ConfettiOverlay(top);
    m_confetti->play();
}

void SummaryScreenDesktop::updateSpeaker() {
    m_speaker->setIcon(Glyphs::icon(m_readAloud->speaking() ? Glyphs::Glyph::Stop : Glyphs::Glyph::Speaker,
                                    QColor(Styles::accent)));
}

// Acts as a toggle: while speaking, the tap only stops; otherwise the dialog's Whole Document
// closes it and starts reading through playTts.
void SummaryScreenDesktop::showTtsDialog() {
    if (m_readAloud->speaking()) {
        m_readAloud->stop();
        return;
    }
    auto* dialog = new QDialog(this);
    // Each dialog frees itself on close, and the QPointer m_dialog then reads null.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Text-to-Speech"));
    auto* title = new QLabel(QStringLiteral("Text-to-Speech"), dialog);
    title->setFont(AppFonts::outfit(20, QFont::DemiBold));
    auto* whole = new QPushButton(QStringLiteral("Whole Document"), dialog);
    whole->setObjectName(QStringLiteral("wholeDocument"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    connect(whole, &QPushButton::clicked, this, [this, dialog] {
        dialog->close();
        playTts();
    });
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::close);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(title);
    column->addWidget(whole);
    column->addWidget(cancel, 0, Qt::AlignRight);
    m_dialog = dialog;
    // open() shows the dialog window-modal and returns at once, so nothing here waits for a
    // choice.
    dialog->open();
}

void SummaryScreenDesktop::playTts() {
    // A call while speaking stops instead of restarting, so one call serves as both play and stop.
    if (m_readAloud->speaking()) {
        m_readAloud->stop();
        return;
    }
    // What is shown is what is read.
    m_readAloud->readText(MarkdownView::shownPart(m_summary));
}

// Goes through the same toggle, so from Retry it starts a fresh reading when nothing is speaking.
void SummaryScreenDesktop::readSummary() {
    playTts();
}

void SummaryScreenDesktop::showTtsSettingsDialog() {
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Audio Settings"));
    auto* title = new QLabel(QStringLiteral("Audio Settings"), dialog);
    title->setFont(AppFonts::outfit(20, QFont::DemiBold));
    auto* label = new QLabel(QStringLiteral("Speech Rate"), dialog);
    auto* rates = new QComboBox(dialog);
    rates->setObjectName(QStringLiteral("speechRate"));
    for (double rate : SummaryReadAloud::rateChoices()) {
        rates->addItem(QString::number(rate, 'f', 1), rate);
        // Preselection happens before the currentIndexChanged connection below, so it does not
        // write the rate back; with no fuzzy match, the first item stays selected.
        if (qFuzzyCompare(rate, m_readAloud->speechRate()))
            rates->setCurrentIndex(rates->count() - 1);
    }
    // A new rate applies from the next start of reading.
    connect(rates, &QComboBox::currentIndexChanged, this,
            [this, rates](int index) { m_readAloud->setSpeechRate(rates->itemData(index).toDouble()); });
    auto* save = new QPushButton(QStringLiteral("Save"), dialog);
    // Save only closes, because each change is applied at once; closing any other way keeps the
    // rate too.
    connect(save, &QPushButton::clicked, dialog, &QDialog::close);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(title);
    column->addWidget(label);
    column->addWidget(rates);
    column->addWidget(save, 0, Qt::AlignRight);
    m_dialog = dialog;
    dialog->open();
}

void SummaryScreenDesktop::showTtsErrorDialog(const QString& message) {
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("TTS Error"));
    auto* title = new QLabel(QStringLiteral("TTS Error"), dialog);
    title->setFont(AppFonts::outfit(20, QFont::DemiBold));
    // Plain text keeps the engine's message from being read as rich text, and word wrap fits long
    // messages.
    auto* text = new QLabel(QStringLiteral("Failed to read text: ") + message, dialog);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    auto* retry = new QPushButton(QStringLiteral("Retry"), dialog);
    retry->setObjectName(QStringLiteral("retry"));
    connect(ok, &QPushButton::clicked, dialog, &QDialog::close);
    connect(retry, &QPushButton::clicked, this, [this, dialog] {
        dialog->close();
        readSummary();
    });
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(retry);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(title);
    column->addWidget(text);
    column->addLayout(buttons);
    m_dialog = dialog;
    dialog->open();
}

// Sizes follow the window width W through px: the back icon 2 %, the other icons 1.6 % and the
// card padding 2 %. For example, at W 1500 they are 30, 24 and 30 before px. The cast holds
// because the constructor gave m_card a QVBoxLayout.
void SummaryScreenDesktop::windowResized() {
    m_back->setIconSide(px(0.02 * W()));
    m_settings->setIconSide(px(0.016 * W()));
    m_speaker->setIconSide(px(0.016 * W()));
    m_card->setMaximumWidth(1200);
    static_cast<QVBoxLayout*>(m_card->layout())
        ->setContentsMargins(px(0.02 * W()), px(0.02 * W()), px(0.02 * W()), px(0.02 * W()));
}
