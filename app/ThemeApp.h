#pragma once

#include "Shared/RouteNames.h"

#include <QPointer>
#include <QWidget>

class Navigator;
class QLabel;
class QVariantAnimation;

// Builds the application inside the frame: theme, root navigator with the named routes and
// their fallback, and the initial route "splashScreenDesktop".
class ThemeApp : public QWidget {
    Q_OBJECT
public:
    static constexpr int themeAnimationMs = 200;
    static constexpr const char* title = "Tamsel Digital Library";
    static constexpr QLatin1String initialRoute = RouteNames::splashScreenDesktop;

    explicit ThemeApp(QWidget* parent = nullptr);

    Navigator* rootNavigator() const { return m_navigator; }
    bool isDark() const { return m_dark; }

Q_SIGNALS:
    // The localisation changed; screens pick their texts again (rebuildTexts).
    void localizationChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyTheme(bool dark, bool animated);
    // Sends QEvent::LanguageChange through every window of the application.
    void rebuildTexts();

    Navigator* m_navigator;
    bool m_dark = false;
    bool m_themeApplied = false;
    QPointer<QLabel> m_fade;
};
