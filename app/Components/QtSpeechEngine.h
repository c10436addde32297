#pragma once

#include "SpeechEngine.h"

class QTextToSpeech;

// The system's speech engine through QtTextToSpeech (flite or speech-dispatcher, whichever loads).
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

    QTextToSpeech* m_speech;
    bool m_speaking = false;
    QString m_error;
};
