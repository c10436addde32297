#pragma once

#include "SizedWidget.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <chrono>
#include <functional>

#include <qcoro/qcorotask.h>

class CustomProgressIndicator;

// A network image: the spinner while it loads, then the image covering the whole box (aspect
// kept, overflow cut off) with corners of radius 8; the placeholder cover when it cannot be
// loaded or decoded. The placeholder path itself is shown as the local asset, without a request.
class CustomNetworkImage : public SizedWidget {
    Q_OBJECT
public:
    static constexpr const char* placeholderAsset = "assets/images/article.png";

    explicit CustomNetworkImage(QString imageUrl, QWidget* parent = nullptr);

    enum class State { Loading, Loaded, Failed };

    // An address that could not be loaded or decoded is not asked again for a short while
    // (failureMemory): a shelf of covers at an unreachable address would otherwise ask for each
    // of them at every rebuild. A component built after that tries again. The failures are also
    // forgotten when the connection comes back.
    static constexpr std::chrono::milliseconds failureMemory{60'000};
    static void forgetFailures();
    // The clock of the failures' memory, in milliseconds (tests; an empty one puts the steady
    // clock back).
    static void setClockForTesting(std::function<qint64()> clock);
    State state() const { return m_state; }
    QString imageUrl() const { return m_imageUrl; }

Q_SIGNALS:
    void stateChanged();

protected:
    // The picture shown when loading fails.
    virtual QString fallbackAsset() const { return QString::fromLatin1(placeholderAsset); }
    // Draws the loaded image; subclasses may size it differently.
    virtual void paintLoaded(QPainter& painter, const QPixmap& image);
    virtual void paintFailed(QPainter& painter, const QPixmap& fallback);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kMaxSide = 720;
    static constexpr int kMaxFailures = 4096;
    struct DecodedImage {
        QImage image;
        QImage prepared; // as the box shows it, for a box of preparedBox
        QSize preparedBox;
    };
    // The addresses that failed, with the time of their failure.
    static QHash<QString, qint64>& failedAddresses();
    static void rememberFailure(const QString& address);
    static bool failedLately(const QString& address);
    static qint64 now();
    QCoro::Task<> start();
    // The picture decoded in the thread pool, at the size the box needs, and the picture as the box
    // shows it.
    QCoro::Task<DecodedImage> decode(QByteArray bytes) const;
    // How the box shows the image: covering the box (aspect kept, centred), corners rounded, at
    // the box's device pixels. Made in the thread pool: drawn as it is, the paint neither scales
    // nor clips, which would spread its work over helper threads and hold the frame until they
    // ran.
    static QImage coverForBox(const QImage& image, QSize box, qreal ratio);
    static void drawCovering(QPainter& painter, QSize box, const QImage& image);
    void setState(State state);

    QString m_imageUrl;
    State m_state = State::Loading;
    QPixmap m_image;
    QImage m_prepared;
    QSize m_preparedBox;
    QPixmap m_fallback;
    CustomProgressIndicator* m_spinner;
};
