#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

// A picture file drawn at the size it is shown: read and scaled in the thread pool, so that a large
// picture holds up neither the first frame nor a resize. Nothing is drawn until the first reading
// arrives; after a resize the last one is drawn stretched until the one of the new size arrives.
// One reading at a time: a run of resizes asks for the last size only. The last few readings of
// the process are kept, so a screen built again at the same size draws its picture at once.
class ScaledPicture : public QObject {
    Q_OBJECT
public:
    // A picture read at the size of a target box (device pixels).
    struct Reading {
        QSize box;
        QSize sourceSize;
        QImage image;
    };

    // KeepAspectRatio fits the picture inside the target; KeepAspectRatioByExpanding covers it,
    // the overflow cut off. Either way it is centred.
    ScaledPicture(QString path, Qt::AspectRatioMode mode, QObject* parent = nullptr);

    // Starts reading at the size of a target (logical pixels) before the first paint asks for it.
    void prepare(QSize target, qreal devicePixelRatio);
    void paint(QPainter& painter, const QRect& target);

    // The reading at hand, in device pixels (empty before the first one arrives).
    QSize readSize() const { return m_image.size(); }
    // The size of the file's picture; empty until the first reading arrives or when it is unreadable.
    QSize sourceSize() const { return m_sourceSize; }

Q_SIGNALS:
    // A reading arrived: the picture's widget repaints.
    void ready();

private:
    // True when a kept reading of that size was taken at once.
    bool request(QSize box);
    void take(const Reading& reading);
    void start();
    void arrived(const Reading& reading);

    QString m_path;
    Qt::AspectRatioMode m_mode;
    QImage m_image;
    QSize m_sourceSize;
    QSize m_box;    // the target of m_image, in device pixels
    QSize m_wanted; // the target last asked for
    QSize m_prepared;
    bool m_reading = false;
};
