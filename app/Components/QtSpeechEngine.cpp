/*
 * Speaks through a backend created from the speech module; when the module or its entry cannot be
 * had, m_speech stays null and usable() makes every call fail with a reason in m_error. m_speaking
 * marks an utterance this object started, so the backend's state handler turns its next Ready into
 * completed() and its next Error into errorOccurred(); stop() clears the mark so that the Ready
 * after a stop is not reported.
 */
#include "QtSpeechEngine.h"

#include "Modules/SpeechBackend.h"
#include "Utils/ModuleLibrary.h"

#include <algorithm>

using State = SpeechBackend::State;

QtSpeechEngine::QtSpeechEngine() {
    const auto create = ModuleLibrary::entryAs<CreateSpeechBackend>(kSpeechModule, kCreateSpeechBackend,
                                                                    kSpeechInterfaceVersion);
    m_speech.reset(create ? create() : nullptr);
    if (!m_speech)
        return;
    // The handler captures this; the destructor removes it so no state change reaches a destroyed
    // object.
    m_speech->setStateHandler([this](State state) {
        if (state == State::Ready && m_speaking) {
            m_speaking = false;
            Q_EMIT completed();
        } else if (state == State::Error && m_speaking) {
            m_speaking = false;
            Q_EMIT errorOccurred(m_speech->errorString());
        }
    });
}

QtSpeechEngine::~QtSpeechEngine() {
    m_speaking = false;
    // The engine may report its last change of state while it goes.
    if (m_speech)
        m_speech->setStateHandler(nullptr);
}

bool QtSpeechEngine::usable() {
    if (!m_speech) {
        m_error = QStringLiteral("the speech module could not be loaded");
        return false;
    }
    if (!m_speech->hasEngine()) {
        m_error = QStringLiteral("no speech engine is installed");
        return false;
    }
    if (m_speech->state() == State::Error) {
        m_error = m_speech->errorString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("the speech engine did not start");
        return false;
    }
    return true;
}

bool QtSpeechEngine::setLanguage(const QString& language) {
    if (!usable())
        return false;
    // An exact locale match is tried first, then any locale of the same language; with neither,
    // the locale stays as it was and the call still succeeds.
    const QLocale wanted(language);
    const QList<QLocale> locales = m_speech->availableLocales();
    // An engine without the wanted variant still speaks the language.
    auto match = std::find(locales.begin(), locales.end(), wanted);
    if (match == locales.end())
        match = std::find_if(locales.begin(), locales.end(),
                             [&](const QLocale& l) { return l.language() == wanted.language(); });
    if (match != locales.end())
        m_speech->setLocale(*match);
    return true;
}

bool QtSpeechEngine::setSpeechRate(double rate) {
    if (!usable())
        return false;
    // Maps the rate from 0 to 1 onto the backend's -1 to 1: 0.5 gives 0, 0.75 gives 0.5, and 1 or
    // more gives 1.
    m_speech->setRate(std::clamp((rate - 0.5) * 2, -1.0, 1.0));
    return true;
}

bool QtSpeechEngine::setVolume(double volume) {
    if (!usable())
        return false;
    m_speech->setVolume(std::clamp(volume, 0.0, 1.0));
    return true;
}

bool QtSpeechEngine::setPitch(double pitch) {
    if (!usable())
        return false;
    // Pitch 1 is the backend's 0: 1.5 gives 0.5, and 2.5 is clamped to 1.
    m_speech->setPitch(std::clamp(pitch - 1.0, -1.0, 1.0));
    return true;
}

bool QtSpeechEngine::speak(const QString& text) {
    if (!usable())
        return false;
    // Set before say(), so a Ready or Error reported while say() runs is taken as the end of this
    // utterance.
    m_speaking = true;
    m_speech->say(text);
    // An error state right after say() is returned as false with the backend's text, and the flag
    // is cleared so the handler reports nothing more.
    if (m_speech->state() == State::Error) {
        m_speaking = false;
        m_error = m_speech->errorString();
        return false;
    }
    return true;
}

void QtSpeechEngine::stop() {
    // The engine turns ready after a stop too: that is no completion.
    m_speaking = false;
    if (m_speech)
        m_speech->stop();
}

QString QtSpeechEngine::errorString() const {
    return m_error;
}
