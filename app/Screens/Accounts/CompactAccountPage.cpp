/*
 * Lays out the compact account frame: a borderless scroll area whose transparent surface holds the
 * centred column (logo, gap, heading, two-part prompt, content layout) above a foot picture.
 * Screens fill it through setHeading, setPrompt, addText, content(), buttonRow and withSpinner,
 * and choose a picture with setBackgroundPicture. windowResized recomputes every size from the
 * column width CW() and the window's height. The setters call CompactAccountPage::windowResized
 * non-virtually, so they can run from subclass constructors. SignInFormLink ties the page to the
 * login holder, supplying spinners and the sign-in eye and calling loginChanged on its
 * notifications.
 */
#include "CompactAccountPage.h"

#include "Components/AppFonts.h"
#include "Components/AppLogo.h"
#include "Components/CustomTextField.h"
#include "Components/FootPicture.h"
#include "Components/Styles.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Accounts/SignInFormLink.h"
#include "Utils/AppPaths.h"
#include "l10n/PickedTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// A phone's width: the compact screens stay readable in a wide window.
constexpr qreal kColumnMax = 480;
// Applied on both sides of the column, so contentWidth subtracts it twice.
constexpr int kSideMargin = 18;
} // namespace

CompactAccountPage::CompactAccountPage(QWidget* parent)
    : ThemedPage(parent), m_scroll(new QScrollArea(this)), m_column(new QWidget()),
      m_logoGap(new QWidget(m_column)), m_heading(new QLabel(m_column)), m_prompt(new QLabel(m_column)),
      m_boldPrompt(new QLabel(m_column)), m_content(new QVBoxLayout()), m_picture(new FootPicture()),
      m_link(new SignInFormLink(this, [this] { loginChanged(); })) {
    // Plain text, so markup characters in a heading or prompt show exactly as typed.
    for (QLabel* label : {m_heading, m_prompt, m_boldPrompt})
        label->setTextFormat(Qt::PlainText);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setWordWrap(true);
    m_prompt->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    // The bold half copies the accent colour from the first half's style.
    m_boldPrompt->setStyleSheet(m_prompt->styleSheet());

    auto* prompt = new QHBoxLayout();
    prompt->setContentsMargins(0, 0, 0, 0);
    prompt->setSpacing(0);
    prompt->addWidget(m_prompt);
    prompt->addWidget(m_boldPrompt);
    // The trailing stretch keeps the two prompt halves together at the left.
    prompt->addStretch(1);

    auto* logo = new AppLogo(m_column);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(kSideMargin, 16, kSideMargin, 24);
    column->setSpacing(8);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(m_logoGap);
    column->addWidget(m_heading);
    column->addLayout(prompt);
    column->addSpacing(12);
    column->addLayout(m_content);
    column->addStretch(1);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(12);

    // The column, centred, on a transparent scrolling surface over the page's own painting; the
    // picture stands at the surface's foot, below the column: in a short window it gives up its
    // room to the column's texts and fields instead of lying under them.
    m_picture->hide();
    auto* surface = new QWidget();
    auto* centring = new QHBoxLayout();
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(1);
    centring->addWidget(m_column);
    centring->addStretch(1);
    auto* stack = new QVBoxLayout(surface);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addLayout(centring);
    // Stretch factor 1 gives the picture whatever height the column leaves; in a short window the
    // column keeps its height and the picture shrinks.
    stack->addWidget(m_picture, 1);
    m_scroll->setWidget(surface);
    // Resizable, so the surface is at least as tall as the viewport and the picture can reach the
    // bottom.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The second selector matches the surface under the viewport; clearing both lets the themed
    // page's own painting show through.
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    surface->setAutoFillBackground(false);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_scroll);
    // In this constructor the call runs only this class's version, even in a subclass that
    // overrides it.
    windowResized();
    m_link->loginProvider();
}

qreal CompactAccountPage::columnWidth(const QWidget* widget) {
    // A 1200-wide window gives 480; a 360-wide window gives 360.
    return qMin(qreal(SizedWidget::windowSizeOf(widget).width()), kColumnMax);
}

qreal CompactAccountPage::contentWidth(const QWidget* widget) {
    // With a 480 column the content is 480 − 36 = 444; the floor of 1 keeps widths positive in a
    // window narrower than the two margins.
    return qMax(qreal(1), columnWidth(widget) - 2 * kSideMargin);
}

void CompactAccountPage::setHeading(const QString& heading, qreal widthFraction) {
    m_heading->setText(heading);
    m_heading->setVisible(!heading.isEmpty());
    // With the default 0.07 and a 480 column the heading font is 33.6.
    m_headingFraction = widthFraction;
    // Called from the screens' constructors: only this frame's own sizes, never an override's.
    CompactAccountPage::windowResized();
}

void CompactAccountPage::setPrompt(const QString& prompt, const QString& boldPrompt) {
    m_prompt->setText(prompt);
    m_boldPrompt->setText(boldPrompt);
    m_prompt->setVisible(!prompt.isEmpty());
    m_boldPrompt->setVisible(!boldPrompt.isEmpty());
}

QLabel* CompactAccountPage::addText(const QString& text, bool bold, bool accent) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (accent)
        label->setStyleSheet(m_prompt->styleSheet());
    // The bold flag is stored so windowResized can resize each added text with its weight.
    m_texts.append({label, bold});
    m_content->addWidget(label);
    CompactAccountPage::windowResized();
    return label;
}

QHBoxLayout* CompactAccountPage::buttonRow(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 8, 0, 0);
    // Level middles: a spinner slot may stand taller than the plain button beside it, and holds
    // its own button at its middle height.
    row->addWidget(left, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(right, 0, Qt::AlignVCenter);
    return row;
}

LoginProvider* CompactAccountPage::loginProvider() {
    return m_link->loginProvider();
}

QWidget* CompactAccountPage::withSpinner(QWidget* button) {
    QWidget* slot = m_link->withSpinner(button);
    // Fixed policy keeps the slot at its hint size instead of stretching in the button row.
    slot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return slot;
}

CustomTextField* CompactAccountPage::makeSignInPasswordField(FieldOptions options) {
    // Kept so windowResized can size its icon; it stays null on pages without a sign-in password
    // field.
    m_signInEye = m_link->makeEye();
    options.obscure = true;
    options.suffix = m_signInEye;
    auto* field = new CustomTextField(std::move(options));
    field->setObjectName(QStringLiteral("passwordField"));
    // Ties the field's hiding to the eye and to the holder's hide flag.
    m_link->bindPassword(field, m_signInEye);
    return field;
}

void CompactAccountPage::keepTextsPicked(std::function<void()> pick) {
    PickedTexts::keep(this, std::move(pick));
}

void CompactAccountPage::setBackgroundPicture(const QString& asset, qreal heightFraction) {
    m_picture->setPicture(QPixmap(AppPaths::asset(asset)));
    m_pictureFraction = heightFraction;
    // Resizes at once, so the new picture gets its height without waiting for a resize.
    CompactAccountPage::windowResized();
}

void CompactAccountPage::windowResized() {
    const qreal cw = CW();
    m_column->setFixedWidth(px(cw));
    m_logoGap->setFixedHeight(px(0.04 * H()));
    // All fonts scale with the column width: with a 480 column the prompt is 24 and added texts
    // are 19.2.
    m_heading->setFont(AppFonts::outfit(m_headingFraction * cw, QFont::DemiBold));
    m_prompt->setFont(AppFonts::outfit(0.05 * cw));
    m_boldPrompt->setFont(AppFonts::outfit(0.05 * cw, QFont::Bold));
    for (const auto& [label, bold] : m_texts)
        label->setFont(AppFonts::outfit(0.04 * cw, bold ? QFont::Bold : QFont::Normal));
    if (m_signInEye)
        m_signInEye->setIconSize(px(0.05 * cw));
    // The given fraction of the window's height, else the picture's own proportions at the
    // window's width, at most a third of the window's height.
    const QPixmap& picture = m_picture->picture();
    // With no picture set this is skipped. For example, in a 1000 × 900 window a 1600 × 800
    // picture would be 500 tall at full width, so it is capped at a third of the height, 300; qMax
    // guards against a zero width.
    if (!picture.isNull())
        m_picture->setPictureHeight(
            m_pictureFraction > 0 ? px(m_pictureFraction * H())
                                  : px(qMin(H() / 3, picture.height() * W() / qMax(1, picture.width()))));
}
