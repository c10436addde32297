#include "SignOutEntry.h"

#include "AppFonts.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "DialogButton.h"
#include "OutsidePressGuard.h"
#include "Providers/Providers.h"
#include "Providers/SignOut.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "SizedWidget.h"
#include "Utils/Logging.h"
#include "l10n/AccountTexts.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"

#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr qreal kCornerRadius = 14;

QString destinationOf(SignOutEntry::Kind kind) {
    switch (kind) {
    case SignOutEntry::Kind::Compact:
        return RouteNames::signInScreen;
    case SignOutEntry::Kind::ReadingListBar:
        return RouteNames::onBoardScreenDesktop;
    case SignOutEntry::Kind::DesktopHeader:
        break;
    }
    return RouteNames::loginScreenDesktop;
}

QDialog* buildDialog(Navigator* root, qreal height, qreal width, SignOutEntry::Kind kind) {
    const bool compact = kind == SignOutEntry::Kind::Compact;
    // A popup: a click outside it closes it like "No", and only that: the press that closed it is
    // not passed on to what lies under the pointer.
    auto* dialog = new QDialog(root, Qt::Popup | Qt::FramelessWindowHint);
    dialog->setObjectName(QStringLiteral("signOutDialog"));
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_NoMouseReplay);
    OutsidePressGuard::guard(dialog);
    // The desktop dialogs are English in both languages; the compact one follows the localisation.
    auto* question = new QLabel(compact ? AccountTexts::logoutQuestion.text(root)
                                        : QString::fromUtf8(AccountTexts::logoutQuestion.english),
                                dialog);
    question->setObjectName(QStringLiteral("question"));
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    question->setFont(AppFonts::outfit(compact ? 16 : 0.013 * width, QFont::Medium));
    const QString yesText = compact ? AppTexts::yes.text(root) : QStringLiteral("Yes");
    const QString noText = compact ? AppTexts::no.text(root) : QStringLiteral("No");
    const QSize buttonSize =
        compact ? QSize(100, 40) : QSize(SizedWidget::px(0.08 * width), SizedWidget::px(0.045 * height));
    const qreal fontSize = compact ? 15 : 0.011 * width;
    auto* yes = new DialogButton(
        QColor(Styles::accent), QColor(Styles::accent), yesText, [dialog] { dialog->accept(); }, buttonSize,
        fontSize, dialog);
    auto* no = new DialogButton(
        QColor(Qt::transparent), QColor(Styles::accent), noText, [dialog] { dialog->reject(); }, buttonSize,
        fontSize, dialog);
    yes->setObjectName(QStringLiteral("yesButton"));
    no->setObjectName(QStringLiteral("noButton"));
    if (compact) {
        PickedTexts::keepText(question, AccountTexts::logoutQuestion);
        PickedTexts::keepText(yes, AppTexts::yes);
        PickedTexts::keepText(no, AppTexts::no);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addSpacing(20);
    buttons->addWidget(no);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(dialog);
    column->addStretch(1);
    column->addWidget(question);
    column->addSpacing(compact ? 6 : 12);
    column->addLayout(buttons);
    column->addStretch(1);
    if (compact) {
        // 12 % of the screen's height holds the question and the 40-point buttons.
        column->setContentsMargins(16, 4, 16, 4);
        column->setSpacing(0);
        dialog->setFixedHeight(SizedWidget::px(0.12 * height));
        dialog->setFixedWidth(dialog->sizeHint().width());
    } else {
        dialog->setFixedSize(SizedWidget::px(0.25 * width), SizedWidget::px(0.155 * height));
    }
    // Rounded on screen: the window itself takes the shape, not only its painting.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(dialog->size())), kCornerRadius, kCornerRadius);
    dialog->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    return dialog;
}
} // namespace

QCoro::Task<bool> SignOutEntry::showExitPopup(QWidget* context, qreal height, qreal width, Kind kind) {
    QPointer<Navigator> root = context ? Navigator::of(context, true) : nullptr;
    Providers* frame = context ? Providers::of(context) : nullptr;
    if (!root || !frame)
        co_return false;
    QPointer<Providers> providers(frame);
    QPointer<QDialog> dialog = buildDialog(root, height, width, kind);
    // A popup is placed by hand: in the middle of the window.
    const QWidget* window = root->window();
    dialog->move(window->mapToGlobal(window->rect().center()) - dialog->rect().center());
    dialog->open();
    const int answer = co_await qCoro(dialog.data(), &QDialog::finished);
    // Deleted only now: the answer reaches this coroutine through a queued connection, which a
    // dialog deleted on close would drop.
    if (dialog)
        dialog->deleteLater();
    if (answer != QDialog::Accepted || !providers)
        co_return false;
    const QStringList failed = co_await SignOut::run(*providers);
    if (!failed.isEmpty())
        ShowToast::showToast(AppTexts::somethingWentWrong.text());
    // Nothing of the signed-in screens stays to go back to.
    if (root)
        root->pushNamedAndRemoveUntil(destinationOf(kind), [](const RouteSettings&) { return false; });
    co_return true;
}

void SignOutEntry::showCompact(QWidget* context) {
    const QSize window = SizedWidget::windowSizeOf(context);
    showExitPopup(context, window.height(), window.width(), Kind::Compact);
}

void SignOutEntry::showDesktop(QWidget* context, qreal height, qreal width) {
    showExitPopup(context, height, width, Kind::DesktopHeader);
}

void SignOutEntry::showReadingListBar(QWidget* context, qreal height, qreal width) {
    showExitPopup(context, height, width, Kind::ReadingListBar);
}
