#include "CustomNetworkImage.h"

#include "CustomProgressIndicator.h"
#include "NetworkImageLoader.h"
#include "Services/PooledWork.h"
#include "Utils/AppPaths.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcorofuture.h>

CustomNetworkImage::CustomNetworkImage(QString imageUrl, QWidget* parent)
    : SizedWidget(parent), m_imageUrl(std::move(imageUrl)), m_spinner(new CustomProgressIndicator(this)) {
    setMinimumSize(8, 8);
    // Started from the event loop, so that a subclass's fallback picture is in place.
    QTimer::singleShot(0, this, [this] {
        if (m_imageUrl.isEmpty() || m_imageUrl == QLatin1String(placeholderAsset) || failedLately(m_imageUrl))
            setState(State::Failed);
        else
            start();
    });
}

namespace {
std::function<qint64()>& failureClock() {
    static std::function<qint64()> clock;
    return clock;
}
} // namespace

qint64 CustomNetworkImage::now() {
    if (failureClock())
        return failureClock()();
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

void CustomNetworkImage::setClockForTesting(std::function<qint64()> clock) {
    failureClock() = std::move(clock);
}

QHash<QString, qint64>& CustomNetworkImage::failedAddresses() {
    static QHash<QString, qint64> failed;
    return failed;
}

void CustomNetworkImage::rememberFailure(const QString& address) {
    // Bounded: the addresses come from the server. The ones past their memory go first.
    QHash<QString, qint64>& failed = failedAddresses();
    if (failed.size() >= kMaxFailures) {
        const qint64 at = now();
        failed.removeIf([at](QHash<QString, qint64>::iterator entry) {
            return at - entry.value() >= failureMemory.count();
        });
        if (failed.size() >= kMaxFailures)
            failed.clear();
    }
    failed.insert(address, now());
}

bool CustomNetworkImage::failedLately(const QString& address) {
    QHash<QString, qint64>& failed = failedAddresses();
    const auto found = failed.constFind(address);
    if (found == failed.cend())
        return false;
    if (now() - found.value() < failureMemory.count())
        return true;
    failed.erase(found);
    return false;
}

void CustomNetworkImage::forgetFailures() {
    failedAddresses().clear();
}

QCoro::Task<> CustomNetworkImage::start() {
    QPointer<CustomNetworkImage> self(this);
    const QString address = m_imageUrl;
    DecodedImage decoded;
    try {
        const QByteArray bytes = co_await NetworkImageLoader::load(address);
        if (!self)
            co_return;
        auto decoding = decode(bytes);
        decoded = co_await std::move(decoding);
    } catch (const std::exception&) {
        // Nothing is reported: the placeholder stands in for the image.
    }
    // Remembered also when the image went in the meantime (a card scrolled away).
    if (decoded.image.isNull())
        rememberFailure(address);
    if (!self)
        co_return;
    if (decoded.image.isNull()) {
        setState(State::Failed);
    } else {
        m_image = QPixmap::fromImage(std::move(decoded.image));
        m_prepared = std::move(decoded.prepared);
        m_preparedBox = decoded.preparedBox;
        setState(State::Loaded);
    }
}

namespace {
// Decodes a picture no larger than the box needs (a cover fills its box): a big picture costs
// neither the memory nor the time of its full size. Runs in the thread pool.
QImage decodeFor(const QByteArray& bytes, QSize box) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && full.width() > box.width() && full.height() > box.height()) {
        const QSize scaled = full.scaled(box, Qt::KeepAspectRatioByExpanding);
        if (scaled.width() < full.width())
            reader.setScaledSize(scaled);
    }
    return reader.read();
}
} // namespace

QImage CustomNetworkImage::coverForBox(const QImage& image, QSize box, qreal ratio) {
    QImage prepared((QSizeF(box) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (prepared.isNull())
        return {};
    prepared.setDevicePixelRatio(ratio);
    prepared.fill(Qt::transparent);
    QPainter p(&prepared);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    drawCovering(p, box, image);
    return prepared;
}

void CustomNetworkImage::drawCovering(QPainter& p, QSize box, const QImage& image) {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(box)), 8, 8);
    p.setClipPath(clip);
    const QSize scaled = image.size().scaled(box, Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2),
                       scaled);
    p.drawImage(target, image);
}

QCoro::Task<CustomNetworkImage::DecodedImage> CustomNetworkImage::decode(QByteArray bytes) const {
    // A box not laid out yet gets a generous bound, and its picture is made for its size when
    // drawn.
    const qreal ratio = devicePixelRatioF();
    const bool laidOut = width() > 16 && height() > 16;
    const QSize box = laidOut ? (QSizeF(size()) * ratio).toSize() : QSize(kMaxSide, kMaxSide);
    const QSize preparedBox = laidOut ? size() : QSize();
    // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
    std::function<DecodedImage()> work = [bytes, box, preparedBox, ratio] {
        DecodedImage decoded;
        decoded.image = decodeFor(bytes, box);
        if (!decoded.image.isNull() && preparedBox.isValid()) {
            decoded.prepared = coverForBox(decoded.image, preparedBox, ratio);
            decoded.preparedBox = preparedBox;
        }
        return decoded;
    };
    auto decoding = PooledWork::run<DecodedImage>(std::move(work));
    co_return co_await std::move(decoding);
}

void CustomNetworkImage::setState(State state) {
    m_state = state;
    m_spinner->setVisible(state == State::Loading);
    if (state == State::Failed && m_fallback.isNull()) {
        // One decoded copy of a fallback picture for all the images that show it (a shelf of
        // covers that cannot be loaded would otherwise hold one each).
        const QString path = AppPaths::asset(fallbackAsset());
        if (!QPixmapCache::find(path, &m_fallback)) {
            m_fallback = QPixmap(path);
            QPixmapCache::insert(path, m_fallback);
        }
    }
    update();
    Q_EMIT stateChanged();
}

void CustomNetworkImage::resizeEvent(QResizeEvent* event) {
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    SizedWidget::resizeEvent(event);
}

void CustomNetworkImage::paintLoaded(QPainter& p, const QPixmap& image) {
    if (!m_prepared.isNull() && m_preparedBox == size() &&
        m_prepared.devicePixelRatio() == devicePixelRatioF()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawImage(QPoint(0, 0), m_prepared);
        return;
    }
    // The box changed size since (or was not laid out): drawn to its size here.
    drawCovering(p, size(), image.toImage());
}

void CustomNetworkImage::paintFailed(QPainter& p, const QPixmap& fallback) {
    p.drawPixmap(rect(), fallback);
}

void CustomNetworkImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_state == State::Loaded)
        paintLoaded(p, m_image);
    else if (m_state == State::Failed)
        paintFailed(p, m_fallback);
}
