#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QLabel;
class QPropertyAnimation;

// The frame's toast: one short text at a time in a dark translucent rounded box, centred
// horizontally at nine tenths of the window's height, above every screen and dialog (modal
// ones included), click-through and never taking focus. It is a window of its own over the
// frame's window, so navigation underneath leaves it alone. Shown for 3 s, then it fades out;
// a new text takes the place of the one shown and gets its own 3 s. It shows every text posted
// on the notice channel.
class ToastOverlay : public QWidget {
    Q_OBJECT
public:
    // The overlay of the run, made on first use.
    static ToastOverlay* instance();

    // The window the toasts sit over (the frame's top-level window). Without one, or while it
    // is hidden, the active window serves.
    void install(QWidget* window);
    void showToast(const QString& message);

    QString text() const;
    // True from showToast until the toast has faded out.
    bool isShowing() const { return m_showing; }
    // The single-shot timer of the display time (observable by tests).
    QTimer* displayTimer() { return &m_displayTimer; }
    void setDisplayDuration(std::chrono::milliseconds duration);
    void setFadeDuration(std::chrono::milliseconds duration);
    // The window the toast is currently placed over.
    QWidget* anchorWindow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToastOverlay();
    void place();
    void fadeOut();

    QLabel* m_label;
    QString m_message; // as given; the label may show it with break opportunities added
    QTimer m_displayTimer;
    QPropertyAnimation* m_fade;
    std::chrono::milliseconds m_fadeDuration{250};
    QPointer<QWidget> m_window;
    bool m_showing = false;
};
