#include "ScaledPicture.h"

#include "Utils/PictureCache.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <utility>

namespace {
// A reading of the file, and whether it is new (not from the picture cache).
ScaledPicture::Reading read(const QString& path, QSize box, Qt::AspectRatioMode mode, bool* fresh) {
    *fresh = false;
    ScaledPicture::Reading result{box, {}, {}};
    if (std::optional<PictureCache::Entry> kept = PictureCache::find(path, box, int(mode))) {
        result.sourceSize = kept->sourceSize;
        result.image = std::move(kept->image);
        return result;
    }
    // Read in the format its name gives: a reader left to guess would load every image plug-in.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return result;
    result.sourceSize = image.size();
    // Scaling the whole picture afterwards is quicker than the reader's row-by-row scaling.
    result.image =
        image.scaled(image.size().scaled(box, mode), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    *fresh = true;
    return result;
}

struct Kept {
    QString path;
    Qt::AspectRatioMode mode;
    ScaledPicture::Reading reading;
};

// The last readings of the process: a screen built again at the same size (the splash, the welcome
// panel of the sign-in screens) draws its picture at once. Used on the UI thread only.
QList<Kept>& kept() {
    static QList<Kept> readings;
    return readings;
}
constexpr qsizetype kKeptReadings = 3;

const ScaledPicture::Reading* findKept(const QString& path, Qt::AspectRatioMode mode, QSize box) {
    for (const Kept& entry : std::as_const(kept())) {
        if (entry.path == path && entry.mode == mode && entry.reading.box == box)
            return &entry.reading;
    }
    return nullptr;
}

void keep(const QString& path, Qt::AspectRatioMode mode, const ScaledPicture::Reading& reading) {
    QList<Kept>& readings = kept();
    readings.removeIf([&](const Kept& entry) {
        return entry.path == path && entry.mode == mode && entry.reading.box == reading.box;
    });
    readings.prepend({path, mode, reading});
    if (readings.size() > kKeptReadings)
        readings.resize(kKeptReadings);
}
} // namespace

ScaledPicture::ScaledPicture(QString path, Qt::AspectRatioMode mode, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_mode(mode) {}

void ScaledPicture::prepare(QSize target, qreal devicePixelRatio) {
    // A widget learns its size several times while its screen is built: the reading starts from
    // the event loop, with the last one.
    const bool scheduled = !m_prepared.isEmpty();
    m_prepared = (QSizeF(target) * devicePixelRatio).toSize();
    if (!scheduled) {
        QTimer::singleShot(0, this, [this] {
            if (request(std::exchange(m_prepared, QSize())))
                Q_EMIT ready();
        });
    }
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

bool ScaledPicture::request(QSize box) {
    if (box.isEmpty())
        return false;
    m_wanted = box;
    if (m_reading || m_wanted == m_box)
        return false;
    if (const Reading* reading = findKept(m_path, m_mode, box)) {
        take(*reading);
        return true;
    }
    start();
    return false;
}

void ScaledPicture::take(const Reading& reading) {
    m_box = reading.box;
    if (!reading.image.isNull()) {
        m_image = reading.image;
        m_sourceSize = reading.sourceSize;
    }
}

void ScaledPicture::start() {
    m_reading = true;
    // The reading holds no pointer to this object: its answer goes through the application object
    // and finds this object gone when it was destroyed meanwhile.
    QThreadPool::globalInstance()->start(
        [self = QPointer<ScaledPicture>(this), path = m_path, box = m_wanted, mode = m_mode] {
            bool fresh = false;
            Reading reading = read(path, box, mode, &fresh);
            QMetaObject::invokeMethod(
                qApp,
                [self, reading] {
                    if (self)
                        self->arrived(reading);
                },
                Qt::QueuedConnection);
            // Kept for the next start once the picture is on its way to the screen.
            if (fresh && !reading.image.isNull())
                PictureCache::store(path, box, int(mode), {reading.image, reading.sourceSize});
        });
}

void ScaledPicture::arrived(const Reading& reading) {
    m_reading = false;
    take(reading);
    if (!reading.image.isNull())
        keep(m_path, m_mode, reading);
    if (m_wanted != m_box)
        start();
    Q_EMIT ready();
}
