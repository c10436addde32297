#include "ReadReviewScreenDesktop.h"

#include "BookPageHeader.h"
#include "Components/AppFonts.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/SizedButton.h"
#include "Components/StarRating.h"
#include "Components/Styles.h"
#include "Desktop/Shell/ErrorScreen.h"
#include "Providers/RatingsProvider.h"
#include "Routes/Navigator.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "WriteReviewScreenDesktop.h"
#include "l10n/HomeTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Fades the review entry out towards its lower edge, over its last 37 %.
class FadeOverlay : public QWidget {
public:
    explicit FadeOverlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        parent->installEventFilter(this);
    }
    QColor colour = Qt::white;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient gradient(0, height() * 0.63, 0, height());
        QColor clear = colour;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, colour);
        p.fillRect(QRectF(0, height() * 0.63, width(), height() * 0.37), gradient);
    }
};
} // namespace

ReadReviewScreenDesktop::ReadReviewScreenDesktop(ReviewPageValues values, QWidget* parent)
    : ThemedPage(parent), m_values(std::move(values)) {
    setObjectName(QStringLiteral("ReadReviewScreenDesktop"));
    auto* header = new BookPageHeader(this);
    auto* cover = new CustomNetworkImage(m_values.thumbnail, this);
    m_title = new QLabel(TextUtils::cleanText(m_values.bookTitle), this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_author = new QLabel(m_values.authorName, this);
    m_author->setTextFormat(Qt::PlainText);
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_starIcon = new QLabel(this);
    m_five = new QLabel(QStringLiteral(" 5"), this);

    m_area = new QStackedWidget(this);
    auto* loading = new QWidget(m_area);
    (new QVBoxLayout(loading))->addWidget(new CustomProgressIndicator(loading), 0, Qt::AlignCenter);
    m_area->addWidget(loading);
    m_area->addWidget(new ErrorScreen(m_area));
    m_noReviews = new QLabel(HomeTexts::noReviews.text(this), m_area);
    m_noReviews->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->addWidget(m_noReviews);
    auto* entry = new QWidget(m_area);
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
    auto* fade = new FadeOverlay(entry);
    fade->setObjectName(QStringLiteral("fade"));
    m_area->addWidget(entry);

    m_writeButton = new SizedButton(
        QColor(Styles::orange), QStringLiteral("Write a Review"), [this] { writeReview(); }, 0.2, this);
    m_writeButton->setObjectName(QStringLiteral("writeReview"));

    auto* starRow = new QHBoxLayout();
    starRow->setSpacing(0);
    starRow->addWidget(m_starIcon);
    starRow->addWidget(m_five);
    starRow->addStretch(1);
    auto* right = new QVBoxLayout();
    right->addWidget(m_title);
    right->addWidget(m_author);
    right->addLayout(starRow);
    right->addSpacing(12);
    right->addWidget(m_area, 1);
    right->addWidget(m_writeButton, 0, Qt::AlignLeft);
    auto* body = new QHBoxLayout();
    body->setSpacing(40);
    body->addWidget(cover, 2);
    body->addLayout(right, 5);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 24, 40, 40);
    column->addWidget(header);
    column->addSpacing(16);
    column->addLayout(body, 1);

    // Loaded once on opening (and again after a save), not at every redraw.
    m_link = new HolderLink(
        this, [this] { load(); }, nullptr);
    windowResized();
}

int ReadReviewScreenDesktop::shownState() const {
    return m_area->currentIndex();
}

QCoro::Task<> ReadReviewScreenDesktop::load() {
    auto* ratings = m_link->get<RatingsProvider>();
    if (!ratings)
        co_return;
    QPointer<ReadReviewScreenDesktop> self(this);
    const int generation = ++m_generation;
    ++m_loads;
    m_area->setCurrentIndex(0);
    bool loaded = false;
    try {
        loaded = co_await ratings->getItemCommentsRating(m_values.bookId);
    } catch (const std::exception& error) {
        qCDebug(lcBook).noquote() << "reviews not loaded:" << error.what();
    }
    if (!self || generation != m_generation)
        co_return;
    if (!loaded) {
        m_area->setCurrentIndex(1);
        co_return;
    }
    if (!ratings->_itemRatingList || ratings->_itemRatingList->empty()) {
        m_area->setCurrentIndex(2);
        co_return;
    }
    const QString user = ratings->userID();
    m_user->setText(QStringLiteral("User ") + user);
    m_stars->setValue(ratings->userRating());
    m_stars->setVisible(ratings->userRating().has_value());
    m_comment->setText(ratings->userComment());
    m_area->setCurrentIndex(3);
}

void ReadReviewScreenDesktop::writeReview() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto* form = new WriteReviewScreenDesktop(m_values);
    QPointer<ReadReviewScreenDesktop> self(this);
    connect(form, &WriteReviewScreenDesktop::saved, this, [self] {
        if (self)
            self->load();
    });
    navigator->push(form, {QStringLiteral("writeReviewScreenDesktop"), {}});
}

void ReadReviewScreenDesktop::windowResized() {
    m_title->setFont(AppFonts::outfit(0.032 * H(), QFont::DemiBold));
    m_author->setFont(AppFonts::outfit(0.022 * H(), QFont::Medium));
    m_starIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Star, QColor(Styles::orange), px(0.025 * H())));
    m_five->setFont(AppFonts::outfit(0.018 * H()));
    m_noReviews->setFont(AppFonts::outfit(0.02 * H()));
    QFont bold = AppFonts::outfit(0.02 * H(), QFont::Bold);
    m_user->setFont(bold);
    m_stars->setStarSize(px(0.022 * H()));
    m_comment->setFont(AppFonts::outfit(0.019 * H()));
    if (auto* fade = findChild<QWidget*>(QStringLiteral("fade")))
        static_cast<FadeOverlay*>(fade)->colour = primaryColor();
}
