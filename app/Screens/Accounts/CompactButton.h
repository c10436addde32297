#pragma once

#include "Shared/Accounts/FormButton.h"

struct TextPair;

// A button of the compact account forms: the form button at its compact height, as wide as its
// share of the compact column's content (CompactAccountPage::contentWidth).
class CompactButton : public FormButton {
    Q_OBJECT
public:
    CompactButton(Kind kind, QString text, std::function<void()> onTap, qreal share = 1.0, bool arrow = false,
                  QWidget* parent = nullptr);

    // "Back" / "Retour" (outlined): closes screen while it is its navigator's top route.
    static CompactButton* back(QWidget* screen, qreal share = 0.48);
    // A filled button with its forward arrow.
    static CompactButton* next(const QString& text, std::function<void()> onTap, qreal share = 0.48);

protected:
    void windowResized() override;
    void changeEvent(QEvent* event) override;

private:
    qreal m_share;
    const TextPair* m_label = nullptr; // a label in two languages, picked again when they change
};
