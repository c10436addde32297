#pragma once

#include <QObject>

// Resolves the localisation again when the system's languages change while the application
// runs (QEvent::LocaleChange reaching the application), and tells the frame to rebuild.
class LocaleChangeWatcher : public QObject {
    Q_OBJECT
public:
    explicit LocaleChangeWatcher(QObject* parent = nullptr);

Q_SIGNALS:
    // The current localisation changed; screens should rebuild their texts.
    void localizationChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
