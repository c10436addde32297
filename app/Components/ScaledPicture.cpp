#include "ScaledPicture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <utility>

namespace {
ScaledPicture::Reading read(const QString& path, QSize box, Qt::AspectRatioMode mode) {
    ScaledPicture::Reading result{box, {}, {}};
    // Read in the format its name gives: a reader left to guess would load every image plug-in.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QSize source = reader.size();
    if (!source.isValid() || source.isEmpty())
        return result;
    result.sourceSize = source;
    reader.setScaledSize(source.scaled(box, mode));
    QImage image = reader.read();
    if (!image.isNull())
        result.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return result;
}
} // namespace

ScaledPicture::ScaledPicture(QString path, Qt::AspectRatioMode mode, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_mode(mode) {}

void ScaledPicture::prepare(QSize target, qreal devicePixelRatio) {
    // A widget learns its size several times while its screen is built: the reading starts from
    // the event loop, with the last one.
    const bool scheduled = !m_prepared.isEmpty();
    m_prepared = (QSizeF(target) * devicePixelRatio).toSize();
    if (!scheduled)
        QTimer::singleShot(0, this, [this] { request(std::exchange(m_prepared, QSize())); });
}

void ScaledPicture::paint(QPainter& painter, const QRect& target) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    request((QSizeF(target.size()) * ratio).toSize());
    if (m_image.isNull())
        return;
    const QSize shown = m_sourceSize.scaled(target.size(), m_mode);
    const QRect at(target.x() + (target.width() - shown.width()) / 2,
                   target.y() + (target.height() - shown.height()) / 2, shown.width(), shown.height());
    if (m_image.size() != (QSizeF(shown) * ratio).toSize())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(at, m_image);
}

void ScaledPicture::request(QSize box) {
    if (box.isEmpty())
        return;
    m_wanted = box;
    if (!m_reading && m_wanted != m_box)
        start();
}

void ScaledPicture::start() {
    m_reading = true;
    // The reading holds no pointer to this object: its answer goes through the application object
    // and finds this object gone when it was destroyed meanwhile.
    QThreadPool::globalInstance()->start(
        [self = QPointer<ScaledPicture>(this), path = m_path, box = m_wanted, mode = m_mode] {
            Reading reading = read(path, box, mode);
            QMetaObject::invokeMethod(
                qApp,
                [self, reading = std::move(reading)] {
                    if (self)
                        self->arrived(reading);
                },
                Qt::QueuedConnection);
        });
}

void ScaledPicture::arrived(const Reading& reading) {
    m_reading = false;
    m_box = reading.box;
    if (!reading.image.isNull()) {
        m_image = reading.image;
        m_sourceSize = reading.sourceSize;
    }
    if (m_wanted != m_box)
        start();
    Q_EMIT ready();
}
