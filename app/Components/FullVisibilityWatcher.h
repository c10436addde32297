#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Tells when a widget becomes fully visible: shown, inside a shown window and not cut off or
// covered (its visible region is its whole rectangle). It reports each time the widget turns
// fully visible after having been hidden or partly hidden, for example when the screen above it in
// a navigator is popped.
class FullVisibilityWatcher : public QObject {
    Q_OBJECT
public:
    explicit FullVisibilityWatcher(QWidget* widget);

    static bool isFullyVisible(const QWidget* widget);

Q_SIGNALS:
    void becameFullyVisible();
    // Hidden, covered or cut off after having been fully visible.
    void stoppedBeingFullyVisible();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleCheck();
    void check();

    QPointer<QWidget> m_widget;
    bool m_wasFullyVisible = false;
    bool m_checkPending = false;
};
