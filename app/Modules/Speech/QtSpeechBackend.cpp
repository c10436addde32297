/*
 * Adapts QTextToSpeech to the speech module's SpeechBackend interface. Settings and speech calls
 * go straight to the owned QTextToSpeech. Its state changes are translated into the interface's
 * four states and passed to whichever handler is currently set. tdl_create_speech_backend is the
 * exported factory that gives the caller a new backend.
 */
#include "QtSpeechBackend.h"

QtSpeechBackend::QtSpeechBackend() {
    // The connection uses m_speech as its context, so it ends when m_speech is destroyed. The
    // handler is checked on every change because it may be set after construction or left empty.
    QObject::connect(&m_speech, &QTextToSpeech::stateChanged, &m_speech, [this](QTextToSpeech::State state) {
        if (m_handler)
            m_handler(stateOf(state));
    });
}

// Every Qt state other than Ready, Speaking and Paused, its error state among them, becomes Error.
SpeechBackend::State QtSpeechBackend::stateOf(QTextToSpeech::State state) {
    switch (state) {
    case QTextToSpeech::Ready:
        return State::Ready;
    case QTextToSpeech::Speaking:
        return State::Speaking;
    case QTextToSpeech::Paused:
        return State::Paused;
    default:
        return State::Error;
    }
}

bool QtSpeechBackend::hasEngine() const {
    // True when an engine is already in use, or when at least one engine is listed as available.
    return !m_speech.engine().isEmpty() || !QTextToSpeech::availableEngines().isEmpty();
}

SpeechBackend::State QtSpeechBackend::state() const {
    return stateOf(m_speech.state());
}

QString QtSpeechBackend::errorString() const {
    return m_speech.errorString();
}

QList<QLocale> QtSpeechBackend::availableLocales() const {
    return m_speech.availableLocales();
}

void QtSpeechBackend::setLocale(const QLocale& locale) {
    m_speech.setLocale(locale);
}

void QtSpeechBackend::setRate(double rate) {
    m_speech.setRate(rate);
}

void QtSpeechBackend::setPitch(double pitch) {
    m_speech.setPitch(pitch);
}

void QtSpeechBackend::setVolume(double volume) {
    m_speech.setVolume(volume);
}

void QtSpeechBackend::say(const QString& text) {
    m_speech.say(text);
}

void QtSpeechBackend::stop() {
    m_speech.stop();
}

void QtSpeechBackend::setStateHandler(std::function<void(State)> handler) {
    m_handler = std::move(handler);
}

extern "C" __attribute__((visibility("default"))) SpeechBackend* tdl_create_speech_backend() {
    return new QtSpeechBackend;
}

TDL_MODULE_INTERFACE_VERSION(kSpeechInterfaceVersion)
