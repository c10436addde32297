#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The text-to-speech engine of a screen that reads aloud. Values follow the screens' scales:
// rate 0 to 1 (0.5 is normal speed), volume 0 to 1, pitch 0.5 to 2 (1 is normal). Each setting
// and speak() answer false, with errorString(), when the engine refuses.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<SpeechEngine>()>;

    // A new engine from the factory (the system's speech engine unless tests set another).
    static std::unique_ptr<SpeechEngine> create();
    static void setFactory(Factory factory);

    virtual bool setLanguage(const QString& language) = 0; // "en-GB"
    virtual bool setSpeechRate(double rate) = 0;
    virtual bool setVolume(double volume) = 0;
    virtual bool setPitch(double pitch) = 0;
    // True once the engine has taken the text; completed() follows when all of it was spoken.
    virtual bool speak(const QString& text) = 0;
    virtual void stop() = 0;
    virtual QString errorString() const = 0;

Q_SIGNALS:
    // The text given to speak() has been spoken in full (not after stop()).
    void completed();
    void errorOccurred(const QString& message);
};
