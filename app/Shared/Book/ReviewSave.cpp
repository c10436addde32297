/*
 * Checks a review form's input, then sends the rating and the review through the RatingsProvider.
 * save only runs the checks and starts send. send raises the saving flag and sends the rating
 * unless the same stars were already taken, then sends the review. On success it thanks the user,
 * emits saved and pops the form if the form is still the current page.
 */
#include "ReviewSave.h"

#include "Components/ShowToast.h"
#include "Providers/Providers.h"
#include "Providers/RatingsProvider.h"
#include "Shared/Navigator.h"
#include "l10n/HomeTexts.h"

#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

ReviewSave::ReviewSave(QWidget* form, QString bookId)
    : QObject(form), m_form(form), m_bookId(std::move(bookId)) {}

void ReviewSave::save(std::optional<int> stars, const QString& text) {
    // A save already sending ignores further taps.
    if (m_saving)
        return;
    if (!stars) {
        ShowToast::showToast(HomeTexts::pleaseGiveRating.text(m_form));
        return;
    }
    if (text.isEmpty()) {
        ShowToast::showToast(HomeTexts::pleaseGiveReview.text(m_form));
        return;
    }
    send(*stars, text);
}

QCoro::Task<> ReviewSave::send(int stars, QString text) {
    Providers* providers = Providers::of(m_form);
    QPointer<RatingsProvider> ratings = providers ? providers->get<RatingsProvider>() : nullptr;
    if (!ratings)
        co_return;
    QPointer<ReviewSave> self(this);
    QPointer<QWidget> form(m_form);
    const QString bookId = m_bookId;
    m_saving = true;
    Q_EMIT savingChanged();
    const auto done = qScopeGuard([self] {
        if (!self)
            return;
        self->m_saving = false;
        Q_EMIT self->savingChanged();
    });
    // Example: 4 stars taken on a first try whose review failed; saving again with 4 skips the
    // rating and sends only the review.
    if (m_ratingTaken != stars) {
        const bool rated = co_await ratings->giveRating(bookId, stars);
        if (!rated || !ratings)
            co_return;
        if (self)
            m_ratingTaken = stars;
    }
    if (!co_await ratings->giveReview(bookId, text))
        co_return;
    ShowToast::showToast(HomeTexts::thankYouForReview.text());
    // The thank-you shows even when the form is gone; the signal and the pop need both this object
    // and the form alive.
    if (!self || !form)
        co_return;
    Q_EMIT saved();
    // The form is popped only when it is on top, so a page pushed over it meanwhile stays.
    if (Navigator* navigator = Navigator::of(form))
        if (navigator->currentPage() == form)
            navigator->pop();
}
