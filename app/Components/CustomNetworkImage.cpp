#include "CustomNetworkImage.h"

#include "CustomProgressIndicator.h"
#include "NetworkImageLoader.h"
#include "Utils/AppPaths.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>

CustomNetworkImage::CustomNetworkImage(QString imageUrl, QWidget* parent)
    : SizedWidget(parent), m_imageUrl(std::move(imageUrl)), m_spinner(new CustomProgressIndicator(this)) {
    setMinimumSize(8, 8);
    // Started from the event loop, so that a subclass's fallback picture is in place.
    QTimer::singleShot(0, this, [this] {
        if (m_imageUrl.isEmpty() || m_imageUrl == QLatin1String(placeholderAsset))
            setState(State::Failed);
        else
            start();
    });
}

QCoro::Task<> CustomNetworkImage::start() {
    QPointer<CustomNetworkImage> self(this);
    QPixmap image;
    try {
        const QByteArray bytes = co_await NetworkImageLoader::load(m_imageUrl);
        if (!self)
            co_return;
        image.loadFromData(bytes);
    } catch (const std::exception&) {
        // Nothing is reported: the placeholder stands in for the image.
    }
    if (!self)
        co_return;
    if (image.isNull()) {
        setState(State::Failed);
    } else {
        m_image = image;
        setState(State::Loaded);
    }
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
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    p.setClipPath(clip);
    const QSize scaled = image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    p.drawPixmap(target, image);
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
