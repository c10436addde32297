/*
 * Builds a stacked widget whose pages are added in the State enum's order, so setCurrentIndex
 * picks a page by state. load asks the RatingsProvider for the item's comments and ratings and
 * drops any answer superseded by a later load. It then shows the failure, empty or entry page and
 * emits loaded. setSizes scales the fonts and stars to the window height and gives the optional
 * fade overlay its colour.
 */
#include "ReviewsArea.h"

#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/SizedWidget.h"
#include "Components/StarRating.h"
#include "Providers/Providers.h"
#include "Providers/RatingsProvider.h"
#include "Shared/Accounts/TransparentScroll.h"
#include "Shared/Shell/ErrorScreen.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "l10n/HomeTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Fades the review entry out towards its lower edge, over its last 37 %, into the page's colour.
class FadeOverlay : public QWidget {
public:
    explicit FadeOverlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Watches its parent, the scroll area's viewport, so that the overlay can follow its size.
        parent->installEventFilter(this);
    }
    QColor colour = Qt::white;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            // The overlay covers the whole viewport and is raised over the scrolled content on
            // each resize; as a child of the viewport, it does not move when the content scrolls.
            setGeometry(parentWidget()->rect());
            raise();
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Example: at 200 px high the gradient runs from y = 126, fully clear, to y = 200, fully
        // the page colour; the area above y = 126 is left unpainted.
        QLinearGradient gradient(0, height() * 0.63, 0, height());
        QColor clear = colour;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, colour);
        p.fillRect(QRectF(0, height() * 0.63, width(), height() * 0.37), gradient);
    }
};
} // namespace

ReviewsArea::ReviewsArea(QString bookId, bool fadeOut, QWidget* parent)
    : QStackedWidget(parent), m_bookId(std::move(bookId)) {
    setObjectName(QStringLiteral("reviewsArea"));
    // Pages must be added in the State order (Loading, Failed, NoReviews, Entry); any other order
    // would show the wrong page for a state.
    auto* loading = new QWidget(this);
    (new QVBoxLayout(loading))->addWidget(new CustomProgressIndicator(loading), 0, Qt::AlignCenter);
    addWidget(loading);
    addWidget(new ErrorScreen(this));
    m_noReviews = new QLabel(HomeTexts::noReviews.text(this), this);
    m_noReviews->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addWidget(m_noReviews);
    // Created without a parent, then placed inside the scroll area by TransparentScroll::around
    // below.
    auto* entry = new QWidget();
    m_user = new QLabel(entry);
    m_user->setTextFormat(Qt::PlainText);
    m_stars = new StarRating(false, entry);
    m_comment = new QLabel(entry);
    m_comment->setTextFormat(Qt::PlainText);
    m_comment->setWordWrap(true);
    m_comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* divider = new QFrame(entry);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #A3A3AB;"));
    auto* userRow = new QHBoxLayout();
    userRow->addWidget(m_user);
    userRow->addSpacing(16);
    userRow->addWidget(m_stars);
    userRow->addStretch(1);
    auto* entryColumn = new QVBoxLayout(entry);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    entryColumn->addLayout(userRow);
    entryColumn->addWidget(m_comment);
    entryColumn->addWidget(divider);
    entryColumn->addStretch(1);
    // A review longer than the area scrolls within it: cut at the area's foot, its end could not
    // be read. The fade stays at the area's lower edge while the review scrolls under it.
    m_entry = TransparentScroll::around(entry, this);
    m_entry->setObjectName(QStringLiteral("reviewEntry"));
    m_entry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without fadeOut no overlay exists and m_fade stays null, which setSizes checks.
    if (fadeOut)
        m_fade = new FadeOverlay(m_entry->viewport());
    addWidget(m_entry);
}

void ReviewsArea::changeEvent(QEvent* event) {
    QStackedWidget::changeEvent(event);
    // Only the no-reviews text is translated again here; the entry's "User" label keeps its text
    // until the next load.
    if (event->type() == QEvent::LanguageChange)
        m_noReviews->setText(HomeTexts::noReviews.text(this));
}

QCoro::Task<> ReviewsArea::load() {
    Providers* providers = Providers::of(this);
    QPointer<RatingsProvider> ratings = providers ? providers->get<RatingsProvider>() : nullptr;
    if (!ratings)
        co_return;
    QPointer<ReviewsArea> self(this);
    // Each load takes a new generation, and an older load that finishes later sees the mismatch
    // and changes nothing; m_loads counts every load started.
    const int generation = ++m_generation;
    ++m_loads;
    setCurrentIndex(Loading);
    bool answered = false;
    // A thrown error is logged and then handled like a false answer, so the error page shows.
    try {
        answered = co_await ratings->getItemCommentsRating(m_bookId);
    } catch (const std::exception& error) {
        qCDebug(lcBook).noquote() << "reviews not loaded:" << error.what();
    }
    // The load also stops when the area or the provider was destroyed during the wait.
    if (!self || generation != m_generation || !ratings)
        co_return;
    if (!answered) {
        setCurrentIndex(Failed);
        Q_EMIT loaded(std::nullopt);
        co_return;
    }
    // A null rating list and an empty one both show No Reviews.
    if (!ratings->_itemRatingList || ratings->_itemRatingList->empty()) {
        setCurrentIndex(NoReviews);
        Q_EMIT loaded(std::nullopt);
        co_return;
    }
    // The entry's comment is cut to longTextChars, and the stars are hidden when the provider has
    // no user rating.
    m_user->setText(QStringLiteral("User ") + ratings->userID());
    m_stars->setValue(ratings->userRating());
    m_stars->setVisible(ratings->userRating().has_value());
    m_comment->setText(TextUtils::bounded(ratings->userComment(), TextUtils::longTextChars));
    setCurrentIndex(Entry);
    Q_EMIT loaded(ratings->meanOfLoaded());
}

void ReviewsArea::setSizes(qreal windowHeight, const QColor& background) {
    // Sizes are fractions of the window height; at 900 px the label is 18, the stars 19.8 before
    // px(), and the comment 17.1.
    m_noReviews->setFont(AppFonts::outfit(0.02 * windowHeight));
    m_user->setFont(AppFonts::outfit(0.02 * windowHeight, QFont::Bold));
    m_stars->setStarSize(SizedWidget::px(0.022 * windowHeight));
    m_comment->setFont(AppFonts::outfit(0.019 * windowHeight));
    if (m_fade) {
        // The cast relies on m_fade being set only to a FadeOverlay, in the constructor.
        static_cast<FadeOverlay*>(m_fade)->colour = background;
        m_fade->update();
    }
}
