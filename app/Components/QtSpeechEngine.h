#pragma once

#include "SpeechEngine.h"

#include <memory>

class SpeechBackend;

// The system's speech engine, through the speech module (QtTextToSpeech: flite or
// speech-dispatcher, whichever loads).
class QtSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    QtSpeechEngine();
    ~QtSpeechEngine() override;

    bool setLanguage(const QString& language) override;
    bool setSpeechRate(double rate) override;
    bool setVolume(double volume) override;
    bool setPitch(double pitch) override;
    bool speak(const QString& text) override;
    void stop() override;
    QString errorString() const override;

private:
    bool usable();

    std::unique_ptr<SpeechBackend> m_speech;
    bool m_speaking = false;
    QString m_error;
};
