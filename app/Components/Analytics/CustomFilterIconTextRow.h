#pragma once

#include "Components/SizedWidget.h"
#include "StatisticsGlyphs.h"
#include "l10n/TextPair.h"

#include <QColor>

#include <functional>
#include <optional>

class ElidedLabel;
class QLabel;
class TapArea;
class TrailingBox;

// A tile of the statistics screens: the icon and the title at the left (one tap target), at the
// right an optional second text and value and the trailing box (a value or an icon, possibly in
// a circle; another tap target); below, an optional band and a divider. Sizes follow the window's
// height in desktop sizing and its width in compact sizing.
class CustomFilterIconTextRow : public SizedWidget {
    Q_OBJECT
public:
    struct Options {
        StatisticsGlyphs::Glyph icon = StatisticsGlyphs::Glyph::Person;
        QColor iconColor = QColor(0xFF7A7A7A);
        std::optional<QColor> titleColor; // none: the theme's text colour
        bool desktopSizing = true;
        bool trailingCircle = false;
        bool plainCircle = false;
        QString title;
        bool valueAtRight = false;
        std::function<void()> titleTap;
        std::function<void()> trailingTap;
        QString value;
        QString secondText;
        StatisticsGlyphs::Glyph trailingIcon = StatisticsGlyphs::Glyph::Forward;
        QWidget* band = nullptr;
        qreal bandHeight = 0; // a fraction of the window's height; 0 hides the band
        bool showSecondText = false;
        bool narrowTrailing = false;
        bool valueBeforeTrailing = false;
        bool selected = false;
        // The pointer enters (true) or leaves (false) the tile.
        std::function<void(bool)> hover;
    };

    explicit CustomFilterIconTextRow(Options options, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }
    void setTitle(const QString& title);
    // The title in the current localisation, now and after each change of language.
    void keepTitle(TextPair title);
    void setValue(const QString& value);
    void setSecondText(const QString& text);
    void setSelected(bool selected);
    // The title's colour while the tile is hovered (none: not hovered).
    void setHoverColor(std::optional<QColor> color);
    void setIconColor(const QColor& color);
    void setTrailingIcon(StatisticsGlyphs::Glyph icon);
    void setBandHeight(qreal fraction);
    void setDark(bool dark);
    // While the trailing box's work runs (an export), it turns in place of its icon.
    void setBusy(bool busy);
    bool isBusy() const;

    QLabel* titleLabel() const { return m_title; }
    // The value before the trailing box: two lines at most, cut with an ellipsis.
    QLabel* valueLabel() const;
    QString trailingText() const;
    StatisticsGlyphs::Glyph trailingIcon() const { return m_options.trailingIcon; }
    QWidget* band() const { return m_bandHolder; }
    QWidget* trailingBox() const;
    QColor titleColor() const;
    QColor currentIconColor() const;
    // Taps as the user would.
    void tapTitle();
    void tapTrailing();

protected:
    void windowResized() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restyle();

    Options m_options;
    std::optional<QColor> m_hoverColor;
    bool m_dark = false;
    QWidget* m_topGap;
    TapArea* m_left;
    QLabel* m_icon;
    QWidget* m_iconGap;
    QLabel* m_title;
    QLabel* m_second;
    ElidedLabel* m_value;
    QWidget* m_trailingGap;
    TrailingBox* m_trailing;
    QWidget* m_bandHolder;
    QWidget* m_bottomGap;
};
