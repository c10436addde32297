#pragma once

#include "l10n/TextPair.h"

#include <QWidget>

#include <functional>

class QLabel;
class TapArea;

// A card of the e-mail and password screen: the title at the left of its top line and the action
// label at the right (only the label reacts to a tap), then the value, centred in a box of the
// full width with a grey outline.
class UpdateCard : public QWidget {
    Q_OBJECT
public:
    // The title and the action's label follow the localisation.
    UpdateCard(TextPair title, TextPair actionLabel, QString value, std::function<void()> action,
               QWidget* parent = nullptr);

    void setValue(const QString& value);
    QLabel* titleLabel() const { return m_title; }
    QLabel* valueLabel() const { return m_value; }
    TapArea* action() const { return m_action; }

private:
    QLabel* m_title;
    TapArea* m_action;
    QLabel* m_value;
};
