#include "WrongEmailDesktop.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "FormButton.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/TextUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WrongEmailDesktop::WrongEmailDesktop(std::optional<QString> email, QWidget* parent)
    : AccountFormPage(false, parent), m_emailAddress(std::move(email)) {
    setObjectName(QStringLiteral("WrongEmailDesktop"));
    setTexts(QString(), QString(), QString());
    const QString dark = QStringLiteral("color: #222227;");
    auto* first = new QLabel(QStringLiteral("Oops, we can’t find"));
    // An address has no space to break a line at: a long one would run out of the column.
    m_address = new QLabel(TextUtils::breakableAnywhere(m_emailAddress.value_or(QString())));
    m_address->setObjectName(QStringLiteral("addressLabel"));
    m_address->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_address->setWordWrap(true);
    auto* emailWord = new QLabel(QStringLiteral(" e-mail"));
    auto* last = new QLabel(QStringLiteral("address"));
    m_hint = new QLabel(QStringLiteral("Please double check your e-mail or register to enjoy\n"
                                       "more than thousand of resources"));
    m_lines = {first, emailWord, last};
    for (QLabel* label : {first, m_address, emailWord, last, m_hint}) {
        // The address is the user's own text: never read as markup.
        label->setTextFormat(Qt::PlainText);
        if (label != m_address)
            label->setStyleSheet(dark);
    }
    m_address->setVisible(m_emailAddress.has_value() && !m_emailAddress->isEmpty());

    auto* second = new QHBoxLayout();
    second->setSpacing(0);
    second->addWidget(m_address);
    second->addWidget(emailWord);
    second->addStretch(1);

    m_back = FormButton::back(this);
    m_register = new FormButton(
        FormButton::Kind::Filled, QStringLiteral("Register"),
        [this] {
            if (Navigator* navigator = Navigator::ofTopRoute(this))
                navigator->pushNamed(RouteNames::signupScreenDesktop);
        },
        0.12, true);
    m_register->setObjectName(QStringLiteral("registerButton"));
    content()->setSpacing(2);
    content()->addWidget(first);
    content()->addLayout(second);
    content()->addWidget(last);
    content()->addSpacing(16);
    content()->addWidget(m_hint);
    content()->addSpacing(24);
    content()->addLayout(buttonRow(m_back, m_register));
    windowResized();
}

void WrongEmailDesktop::windowResized() {
    AccountFormPage::windowResized();
    if (!m_hint)
        return;
    for (QLabel* label : m_lines)
        label->setFont(AppFonts::outfit(0.014 * W(), QFont::Medium));
    m_address->setFont(AppFonts::outfit(0.014 * W(), QFont::Bold));
    // The address and " e-mail" share the fields' width. The address keeps the width of its line
    // up to that share: a wrapped label's own width is a guess that broke short addresses in two.
    const int widest = std::max(1, px(0.25 * W()) - m_lines[1]->sizeHint().width());
    m_address->setMaximumWidth(widest);
    m_address->setMinimumWidth(
        std::min(widest, m_address->fontMetrics().horizontalAdvance(m_address->text()) + 1));
    m_address->setMinimumHeight(m_address->heightForWidth(m_address->maximumWidth()));
    m_hint->setFont(AppFonts::outfit(0.01 * W()));
}
