/*
 * Shows notice-channel messages as a transient, click-through toast window over an anchor window.
 * showToast() bounds the text, places the window through place(), fades it in and starts the
 * display timer. The timer's timeout runs fadeOut(), and the fade's finished handler hides the
 * window only when the fade ended at opacity 0, so a finished fade-in leaves it shown. An event
 * filter on the installed window re-places a showing toast when that window moves, resizes or
 * shows.
 */
#include "ToastOverlay.h"

#include "Utils/NoticeChannel.h"
#include "Utils/TextUtils.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 10;
constexpr int kMaxWidth = 560;

// The message with every run of characters wider than the box (an e-mail address, a long link)
// made breakable anywhere: a wrapping label would otherwise cut it off at both sides.
QString breakableOverWidth(const QString& message, const QFontMetrics& metrics, int width) {
    QString out;
    QString run;
    const auto flush = [&] {
        out += metrics.horizontalAdvance(run) > width ? TextUtils::breakableAnywhere(run) : run;
        run.clear();
    };
    // Whitespace ends a run and is copied as it is, so only an unbroken run wider than the box is
    // altered; shorter words keep their natural break points.
    for (const QChar c : message) {
        if (c.isSpace()) {
            flush();
            out += c;
        } else {
            run += c;
        }
    }
    flush();
    return out;
}
} // namespace

ToastOverlay* ToastOverlay::instance() {
    // Held in a QPointer, so after the aboutToQuit deleteLater a later call builds a new overlay
    // instead of returning a dangling pointer.
    static QPointer<ToastOverlay> overlay;
    if (!overlay)
        overlay = new ToastOverlay();
    return overlay;
}

ToastOverlay::ToastOverlay()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      m_label(new QLabel(this)), m_fade(new QPropertyAnimation(this, "windowOpacity", this)) {
    setObjectName(QStringLiteral("toastOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);

    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent; font-size: 14px;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->addWidget(m_label);

    m_displayTimer.setSingleShot(true);
    m_displayTimer.setTimerType(Qt::PreciseTimer);
    m_displayTimer.setInterval(std::chrono::seconds(3));
    connect(&m_displayTimer, &QTimer::timeout, this, &ToastOverlay::fadeOut);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_fade->endValue().toDouble() == 0.0) {
            m_showing = false;
            hide();
        }
    });
    connect(NoticeChannel::instance(), &NoticeChannel::posted, this, &ToastOverlay::showToast);
    // The overlay lives as long as the application.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

void ToastOverlay::install(QWidget* window) {
    // Switching windows removes the filter from the previous one, so its moves no longer re-place
    // the toast.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window ? window->window() : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
}

QWidget* ToastOverlay::anchorWindow() const {
    if (m_window && m_window->isVisible())
        return m_window;
    // The overlay is itself a window and may be the active one; it is excluded so that the toast
    // never anchors to itself.
    if (QWidget* active = QApplication::activeWindow(); active && active != this)
        return active->window();
    return m_window;
}

QString ToastOverlay::text() const {
    return m_message;
}

void ToastOverlay::setDisplayDuration(std::chrono::milliseconds duration) {
    m_displayTimer.setInterval(duration);
}

void ToastOverlay::setFadeDuration(std::chrono::milliseconds duration) {
    m_fadeDuration = duration;
}

void ToastOverlay::showToast(const QString& message) {
    // Stops a fade in progress, such as the previous toast's fade-out, so its finished handler
    // cannot hide the new toast.
    m_fade->stop();
    m_message = TextUtils::bounded(message, TextUtils::shortTextChars);
    m_showing = true;
    place();
    if (m_fadeDuration.count() > 0) {
        m_fade->setDuration(int(m_fadeDuration.count()));
        // A toast that is still partly visible fades in from its current opacity instead of
        // dropping to 0. A hidden toast starts from 0.
        m_fade->setStartValue(windowOpacity() < 1.0 && isVisible() ? windowOpacity() : 0.0);
        m_fade->setEndValue(1.0);
        setWindowOpacity(m_fade->startValue().toDouble());
    } else {
        setWindowOpacity(1.0);
    }
    show();
    raise();
    if (m_fadeDuration.count() > 0)
        m_fade->start();
    m_displayTimer.start(); // 3 s from this toast's own appearance
}

void ToastOverlay::fadeOut() {
    if (m_fadeDuration.count() <= 0) {
        m_showing = false;
        hide();
        return;
    }
    m_fade->stop();
    m_fade->setDuration(int(m_fadeDuration.count()));
    // Starts from the current opacity, so a fade-out begun during the fade-in does not jump up
    // first.
    m_fade->setStartValue(windowOpacity());
    m_fade->setEndValue(0.0);
    m_fade->start();
}

void ToastOverlay::place() {
    QWidget* window = anchorWindow();
    const QRect area = window ? QRect(window->mapToGlobal(QPoint(0, 0)), window->size())
                              : (screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600));
    // A 1000-px-wide area gives min(560, 800) = 560 and a 300-px one gives 240. The floor of 120
    // applies below 150 px (149 × 4 / 5 = 119).
    const int maxWidth = qMax(120, qMin(kMaxWidth, area.width() * 4 / 5));
    // The 36 is the layout's 18 px left and right margins, so the label plus its margins fits the
    // box.
    m_label->setMaximumWidth(maxWidth - 36);
    // Polishing first applies the style sheet's 14 px font, so the metrics below measure the font
    // actually shown.
    m_label->ensurePolished();
    m_label->setText(breakableOverWidth(m_message, m_label->fontMetrics(), maxWidth - 36));
    // A wrapping label guesses a narrow width of its own; give it the text's width, so that only
    // a message wider than the box wraps.
    int textWidth = 0;
    for (const QString& line : m_label->text().split(QLatin1Char('\n')))
        textWidth = qMax(textWidth, m_label->fontMetrics().horizontalAdvance(line) + 2);
    m_label->setMinimumWidth(qMin(textWidth, maxWidth - 36));
    adjustSize();
    const QSize size = sizeHint().boundedTo(QSize(maxWidth, area.height()));
    resize(size);
    // Centred horizontally; aligned at nine tenths of the height.
    const int x = area.x() + (area.width() - size.width()) / 2;
    // For an area 800 high at y 0 and a 40-px toast, y = round(0.9 × 760) = 684.
    const int y = area.y() + qRound(0.9 * (area.height() - size.height()));
    move(x, y);
}

void ToastOverlay::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(box, QColor(30, 30, 30, 210));
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Only while showing, since a hidden toast is placed again by showToast() anyway.
    if (watched == m_window && m_showing &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return QWidget::eventFilter(watched, event);
}
