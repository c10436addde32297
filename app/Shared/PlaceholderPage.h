#pragma once

#include <QWidget>

// Stands for a screen that this build does not have yet: it only names the screen.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& screenName, QWidget* parent = nullptr);
    QString screenName() const { return m_screenName; }

private:
    QString m_screenName;
};
