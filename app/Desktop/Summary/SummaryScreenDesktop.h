#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

#include "Components/ConfettiOverlay.h"
class IconTap;
class MarkdownView;
#include <QDialog>
class QWidget;
class SummaryReadAloud;

// The full-window page of one AI summary: the Markdown text on a card, read aloud on request. It
// greets the reader once per opening with "Summary file is ready." and a burst of confetti.
class SummaryScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit SummaryScreenDesktop(QString summary, QWidget* parent = nullptr);
    ~SummaryScreenDesktop() override;

    QString summary() const { return m_summary; }
    SummaryReadAloud* readAloud() const { return m_readAloud; }
    MarkdownView* markdown() const { return m_markdown; }
    // The success greeting while it is shown.
    QWidget* successModal() const { return m_success; }
    ConfettiOverlay* confetti() const { return m_confetti; }
    IconTap* readAloudButton() const { return m_speaker; }

    // The read-aloud button: stops while speaking, else offers to read the whole document.
    void showTtsDialog();
    void playTts();
    // Reads the whole summary again from its beginning (the error dialog's "Retry").
    void readSummary();
    void showTtsSettingsDialog();
    // The open dialog of the read-aloud (tests close it).
    QDialog* openDialog() const { return m_dialog; }

protected:
    void windowResized() override;
    void showEvent(QShowEvent* event) override;

private:
    void showSuccessModal();
    void showTtsErrorDialog(const QString& message);
    void updateSpeaker();

    QString m_summary;
    SummaryReadAloud* m_readAloud;
    bool m_successShown = false;
    QPointer<QWidget> m_success;
    QPointer<ConfettiOverlay> m_confetti;
    QPointer<QDialog> m_dialog;
    IconTap* m_back;
    IconTap* m_settings;
    IconTap* m_speaker;
    QWidget* m_card;
    MarkdownView* m_markdown;
};
