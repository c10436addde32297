#pragma once

#include "TextPair.h"

#include <QObject>

#include <functional>

// Keeps a widget's bilingual texts in the current localisation: the pick runs once now and again
// each time QEvent::LanguageChange reaches the owner (a widget passes that event on to its
// children, this among them). The pick lives as the owner's child and goes with it, so the owner
// is best the widget whose text the pick sets.
//     PickedTexts::keep(title, [title] { title->setText(StatisticsTexts::analytics.text(title)); });
class PickedTexts : public QObject {
    Q_OBJECT
public:
    static void keep(QObject* owner, std::function<void()> pick);
    // Only on each change: for a screen whose builder already picked its texts (a rebuild).
    static void onChange(QObject* owner, std::function<void()> pick);
    // The widget's setText with the pair's text (a label, a button, a chip).
    template <class Widget> static void keepText(Widget* widget, TextPair pair) {
        keep(widget, [widget, pair] { widget->setText(pair.text(widget)); });
    }
    // A line edit's placeholder.
    template <class Edit> static void keepPlaceholder(Edit* edit, TextPair pair) {
        keep(edit, [edit, pair] { edit->setPlaceholderText(pair.text(edit)); });
    }

protected:
    bool event(QEvent* event) override;

private:
    PickedTexts(QObject* owner, std::function<void()> pick);

    std::function<void()> m_pick;
};
