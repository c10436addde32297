#pragma once

#include "SpeechEngine.h"

#include <QObject>
#include <QStringList>

#include <memory>

// Reading a text aloud piece after piece: the text is cleaned to words, cut into pieces of at
// most 4000 characters and handed to the speech engine one at a time. Idle until the engine took
// the first piece; back to idle on the last piece's completion, a stop, an engine error or a
// failure while starting. Completions that arrive after a stop are ignored.
class SummaryReadAloud : public QObject {
    Q_OBJECT
public:
    static constexpr double initialRate = 0.3;
    static const QList<double>& rateChoices(); // 0.3, 0.4, 0.5, 0.6, 0.7

    explicit SummaryReadAloud(std::unique_ptr<SpeechEngine> engine, QObject* parent = nullptr);

    // The voice's language, whatever the interface's: the clean-up keeps what it can read.
    static constexpr const char* voiceLanguage = "en-US";

    // Sets the engine up (language, rate, volume 1.0, pitch 0.9) and listens to it. A failure
    // posts "Failed to initialize TTS: …" and leaves it unset; reading tries the set-up again.
    bool initTts();
    bool isSetUp() const { return m_setUp; }

    bool speaking() const { return m_speaking; }
    const QStringList& pieces() const { return m_pieces; }
    int currentPiece() const { return m_current; }
    double speechRate() const { return m_rate; }
    // Applies from the next start of reading.
    void setSpeechRate(double rate) { m_rate = rate; }

    void readText(const QString& text);
    void stop();
    SpeechEngine* engine() const { return m_engine.get(); }

Q_SIGNALS:
    void speakingChanged(bool speaking);
    // A text for a toast.
    void message(const QString& text);
    // The engine failed while reading (the screen offers to retry).
    void engineFailed(const QString& error);

private:
    void completed();
    void failed(const QString& error);
    void readError(const QString& error);
    void setSpeaking(bool speaking);

    std::unique_ptr<SpeechEngine> m_engine;
    bool m_setUp = false;
    bool m_speaking = false;
    QStringList m_pieces;
    int m_current = 0;
    double m_rate = initialRate;
};
