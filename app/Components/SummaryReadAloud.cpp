/*
 * Drives a SpeechEngine through a text one piece at a time. readText sets the engine up if needed,
 * cleans and splits the text, and speaks the first piece. Each completion then speaks the next
 * piece, until the last one ends the reading. stop() is where every ending goes: finishing, a
 * refused piece, an engine error or an explicit stop. It clears the pieces and the speaking flag,
 * and completed() checks that flag so it can drop completions that arrive late.
 */
#include "SummaryReadAloud.h"

#include "Utils/Logging.h"
#include "Utils/ReadAloudText.h"

const QList<double>& SummaryReadAloud::rateChoices() {
    static const QList<double> choices{0.3, 0.4, 0.5, 0.6, 0.7};
    return choices;
}

SummaryReadAloud::SummaryReadAloud(std::unique_ptr<SpeechEngine> engine, QObject* parent)
    : QObject(parent), m_engine(std::move(engine)) {}

bool SummaryReadAloud::initTts() {
    if (m_setUp)
        return true;
    // The && chain stops at the first setting the engine refuses, so the settings after it are not
    // applied. The message then comes from the engine's errorString, or from a fixed text when
    // there is no engine.
    const bool ready = m_engine && m_engine->setLanguage(QString::fromLatin1(voiceLanguage)) &&
                       m_engine->setSpeechRate(m_rate) && m_engine->setVolume(1.0) && m_engine->setPitch(0.9);
    if (!ready) {
        const QString error = m_engine ? m_engine->errorString() : QStringLiteral("no speech engine");
        Q_EMIT message(QStringLiteral("Failed to initialize TTS: ") + error);
        return false;
    }
    // These connections are made only once, because m_setUp returns early on later calls.
    // Connecting twice would run completed() twice per piece and skip pieces.
    connect(m_engine.get(), &SpeechEngine::completed, this, &SummaryReadAloud::completed);
    connect(m_engine.get(), &SpeechEngine::errorOccurred, this, &SummaryReadAloud::failed);
    m_setUp = true;
    return true;
}

void SummaryReadAloud::setSpeaking(bool speaking) {
    // speakingChanged fires only on a real change, so repeated stops stay silent.
    if (m_speaking == speaking)
        return;
    m_speaking = speaking;
    Q_EMIT speakingChanged(speaking);
}

void SummaryReadAloud::readText(const QString& text) {
    if (text.isEmpty()) {
        Q_EMIT message(QStringLiteral("No text available to read"));
        return;
    }
    // A screen whose engine could not be set up stays idle with the set-up's message.
    if (!m_setUp && !initTts())
        return;
    const QString cleaned = ReadAloudText::sanitize(text);
    m_pieces = ReadAloudText::chunks(cleaned);
    qCDebug(lcBook).noquote()
        << QStringLiteral("TTS chunks: %1, Total chars: %2").arg(m_pieces.size()).arg(cleaned.size());
    if (m_pieces.isEmpty()) {
        readError(QStringLiteral("the text has nothing to read"));
        return;
    }
    m_current = 0;
    // The rate is applied again on every start, which is how setSpeechRate takes effect. m_current
    // is reset before the first piece is handed over.
    if (!m_engine->setSpeechRate(m_rate) || !m_engine->speak(m_pieces.first())) {
        readError(m_engine->errorString());
        return;
    }
    setSpeaking(true);
}

void SummaryReadAloud::readError(const QString& error) {
    qCDebug(lcBook).noquote() << QStringLiteral("TTS read error: ") + error;
    // Stopping first means listeners of message see the reader already idle.
    stop();
    Q_EMIT message(QStringLiteral("Error reading text: ") + error);
}

void SummaryReadAloud::stop() {
    if (m_engine)
        m_engine->stop();
    m_pieces.clear();
    m_current = 0;
    setSpeaking(false);
}

void SummaryReadAloud::completed() {
    if (!m_speaking)
        return; // a completion that follows a stop
    // With 3 pieces, a completion at piece 0 speaks piece 1, and one at piece 1 speaks piece 2. A
    // completion at piece 2 stops the reading and posts "Finished reading".
    if (m_current + 1 < m_pieces.size()) {
        ++m_current;
        if (!m_engine->speak(m_pieces.at(m_current)))
            readError(m_engine->errorString());
        return;
    }
    stop();
    Q_EMIT message(QStringLiteral("Finished reading"));
}

void SummaryReadAloud::failed(const QString& error) {
    qCDebug(lcBook).noquote() << QStringLiteral("TTS error: ") + error;
    // The reader is idle before engineFailed reaches the screen.
    stop();
    Q_EMIT engineFailed(error);
}
