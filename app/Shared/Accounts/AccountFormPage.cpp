/*
 * Lays out the desktop account form. The welcome picture covers the left side, and a column placed
 * from half the window's width stacks the heading, a two-part prompt, the screen's content layout
 * and the logo between flexible gaps. All sizes are fractions of W() and H(). windowResized
 * reapplies them, refits every added text and calls place, and resizeEvent calls place as well.
 * SignInFormLink connects the page to the sign-in holder and runs loginChanged on each
 * notification. The page forwards its spinner, eye and provider calls to the link.
 */
#include "AccountFormPage.h"

#include "Components/AppFonts.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/Styles.h"
#include "EyeToggle.h"
#include "Shared/Info/CustomAppLogoDesktop.h"
#include "Shared/Info/WelcomeWidgetDesktop.h"
#include "SignInFormLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The colour of the heading and of typed text in the column's line edits.
constexpr QRgb kDarkText = 0xFF222227;
}

// m_content has no parent here; it gets one when it is added to the column layout below. If the
// link finds the holder during construction, loginChanged runs while the object is still an
// AccountFormPage, so a subclass override is not called then.
AccountFormPage::AccountFormPage(bool welcomePicture, QWidget* parent)
    : ThemedPage(parent), m_welcome(new WelcomeWidgetDesktop(welcomePicture, this)),
      m_column(new QWidget(this)), m_heading(new QLabel(m_column)), m_content(new QVBoxLayout()),
      m_bottomGap(new QWidget(m_column)), m_logo(new CustomAppLogoDesktop(m_column)),
      m_link(new SignInFormLink(this, [this] { loginChanged(); })) {
    m_promptLabel = new QLabel(m_column);
    m_boldPromptLabel = new QLabel(m_column);
    // Plain text, so headings and prompts are never read as rich text.
    for (QLabel* label : {m_heading, m_promptLabel, m_boldPromptLabel})
        label->setTextFormat(Qt::PlainText);
    m_heading->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kDarkText).name()));
    m_promptLabel->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_boldPromptLabel->setStyleSheet(m_promptLabel->styleSheet());
    // Typed text stays readable on the light picture in both themes.
    m_column->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(QColor(kDarkText).name()));

    auto* prompt = new QHBoxLayout();
    prompt->setContentsMargins(0, 0, 0, 0);
    prompt->setSpacing(0);
    prompt->addWidget(m_promptLabel);
    prompt->addWidget(m_boldPromptLabel);
    prompt->addStretch(1);

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The stretches before the heading and after the content center the form vertically, while the
    // logo and the bottom gap stay at the bottom.
    column->addStretch(1);
    column->addWidget(m_heading);
    column->addLayout(prompt);
    column->addSpacing(16);
    column->addLayout(m_content);
    column->addStretch(1);
    column->addWidget(m_logo, 0, Qt::AlignLeft);
    column->addWidget(m_bottomGap);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(10);
    // A virtual call in a constructor runs this class's version, so only this class's fonts and
    // placement are applied at this point.
    windowResized();
    // Tries to find the holder now. If the page is not under the frame yet, the link tries again
    // when the page changes parent or is shown.
    m_link->loginProvider();
}

void AccountFormPage::setTexts(const QString& heading, const QString& prompt, const QString& boldPrompt) {
    m_heading->setText(heading);
    // An empty heading is hidden, so it takes neither space nor layout spacing.
    m_heading->setVisible(!heading.isEmpty());
    m_promptLabel->setText(prompt);
    m_boldPromptLabel->setText(boldPrompt);
}

QLabel* AccountFormPage::addText(const QString& text, bool bold) {
    // Created without a parent; adding it to m_content reparents it. m_texts keeps it so that
    // windowResized can refit it.
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(m_promptLabel->styleSheet());
    m_texts.append({label, bold});
    fitText(label, bold);
    m_content->addWidget(label);
    return label;
}

QHBoxLayout* AccountFormPage::buttonRow(QWidget* back, QWidget* forward) {
    auto* row = new QHBoxLayout();
    // The gap is px of 1 % of W(): with W() at 1200 the argument is 12.
    row->setSpacing(px(0.01 * W()));
    row->addWidget(back);
    row->addWidget(forward);
    row->addStretch(1);
    return row;
}

LoginProvider* AccountFormPage::loginProvider() {
    return m_link->loginProvider();
}

CustomTextFieldDesktop* AccountFormPage::makeSignInPasswordField(FieldOptions options,
                                                                 std::function<void()> submit) {
    // Each call makes a new eye and replaces m_signInEye. The caller's masking, width, suffix,
    // keyboard action and submit settings are overwritten.
    m_signInEye = m_link->makeEye();
    options.obscure = true;
    options.narrow = true;
    options.suffix = m_signInEye;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    // The submitted text is dropped; submit runs with no argument.
    options.onSubmitted = [submit = std::move(submit)](const QString&) { submit(); };
    auto* field = new CustomTextFieldDesktop(std::move(options));
    field->setObjectName(QStringLiteral("passwordField"));
    // Sized here because windowResized resizes the eye only once m_signInEye is set.
    m_signInEye->setIconSize(px(0.014 * W()));
    m_link->bindPassword(field, m_signInEye);
    return field;
}

QWidget* AccountFormPage::withSpinner(QWidget* button) {
    return m_link->withSpinner(button);
}

void AccountFormPage::windowResized() {
    m_heading->setFont(AppFonts::outfit(0.02 * W(), QFont::DemiBold));
    m_promptLabel->setFont(AppFonts::outfit(0.01 * W()));
    m_boldPromptLabel->setFont(AppFonts::outfit(0.01 * W(), QFont::Bold));
    m_bottomGap->setFixedHeight(px(0.07 * H()));
    if (m_signInEye)
        m_signInEye->setIconSize(px(0.014 * W()));
    // Refit before place, so the texts' new minimum heights are in place when the column is laid
    // out.
    for (const auto& [label, bold] : m_texts)
        fitText(label, bold);
    place();
}

void AccountFormPage::fitText(QLabel* label, bool bold) {
    label->setFont(AppFonts::outfit(0.01 * W(), bold ? QFont::Bold : QFont::Normal));
    // As wide as the fields: a longer line would run off the welcome picture.
    label->setMaximumWidth(px(0.25 * W()));
    // The column's layout asks a text for its height at the column's width, which is wider: a text
    // that wraps only at its own width would get one line too few, and the field and buttons
    // below would be squeezed to make up for it.
    label->setMinimumHeight(label->heightForWidth(label->maximumWidth()));
}

void AccountFormPage::resizeEvent(QResizeEvent* event) {
    ThemedPage::resizeEvent(event);
    place();
}

void AccountFormPage::place() {
    // The picture keeps its own width; only its height follows the page.
    m_welcome->setGeometry(0, 0, m_welcome->width(), height());
    // With W() at 1600 the column's x argument is 800 and its width argument is 480.
    m_column->setGeometry(px(0.5 * W()), 0, px(0.3 * W()), height());
    // Raised so the column lies above the picture where the two overlap.
    m_column->raise();
}
