#pragma once

#include "Components/SizedWidget.h"

#include <QStringList>

#include <vector>

class HolderLink;
class TapButton;

// The home filter row: Book, Article, All (Livre, Article, Toute when the operating system's
// language is French), one of them chosen; the chosen label goes to HomeProvider. A new row starts
// on All once it lies in the frame, and goes back to All whenever the window's size or the
// system's language changes (the labels then follow the language).
class DesktopHomeCustomButtons : public SizedWidget {
    Q_OBJECT
public:
    explicit DesktopHomeCustomButtons(QWidget* parent = nullptr);

    // The language code of the system's locale ("fr", "en", "he" for "iw" …), as every filter row
    // reads it (L10n::getCurrentLocale).
    static QString getCurrentLocale();
    // The three labels in the system's language.
    static QStringList filterList();

    int selectedIndex() const { return m_selectedIndex; }
    // Chooses the button at the index, as a press does.
    void press(int index);
    // Back to All.
    void resetFilter();
    TapButton* button(int index) const { return m_buttons.at(std::size_t(index)); }

protected:
    void windowResized() override;
    bool event(QEvent* event) override;

private:
    void restyle();

    HolderLink* m_link = nullptr;
    int m_selectedIndex = 2;
    QStringList m_labels;
    std::vector<TapButton*> m_buttons;
    QWidget* m_rightGap;
};
