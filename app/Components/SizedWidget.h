#pragma once

#include <QPointer>
#include <QWidget>

// A widget whose sizes are fractions of the window's current width (W) and height (H). It
// watches the window it lies in and calls windowResized() whenever the window's size changes
// (and once when it is first shown), so that the widget grows and shrinks with the window.
class SizedWidget : public QWidget {
    Q_OBJECT
public:
    explicit SizedWidget(QWidget* parent = nullptr);

    // The window whose size the fractions take: the widget's window, or for a widget in a dialog,
    // the application's window under the dialog.
    static QWidget* sizingWindow(const QWidget* widget);
    // That window's size, or a typical window size while it has none yet.
    static QSize windowSizeOf(const QWidget* widget);
    // The application's window, whose size a screen takes while it is being built, before it is
    // placed in that window.
    static void setApplicationWindow(QWidget* window);
    QSize windowSize() const { return windowSizeOf(this); }
    qreal W() const { return windowSize().width(); }
    qreal H() const { return windowSize().height(); }
    // A length in whole logical pixels, never below 1.
    static int px(qreal value);

protected:
    // Puts the window-relative sizes on the children.
    virtual void windowResized() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void watchWindow();

    QPointer<QWidget> m_window;
    QSize m_lastSize;
};
