#pragma once

#include "ModuleInterface.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

// The system's text-to-speech engine as the speech module offers it. Values are the engine's
// own: rate and pitch -1 to 1 (0 is normal), volume 0 to 1.
class SpeechBackend {
public:
    enum class State { Ready, Speaking, Paused, Error };

    virtual ~SpeechBackend() = default;

    // False when the system has no speech engine at all.
    virtual bool hasEngine() const = 0;
    virtual State state() const = 0;
    virtual QString errorString() const = 0;
    virtual QList<QLocale> availableLocales() const = 0;
    virtual void setLocale(const QLocale& locale) = 0;
    virtual void setRate(double rate) = 0;
    virtual void setPitch(double pitch) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    // Called on the backend's thread at every change of state.
    virtual void setStateHandler(std::function<void(State)> handler) = 0;
};

// The speech module's entry: a new backend, owned by the caller.
using CreateSpeechBackend = SpeechBackend* (*)();
inline constexpr const char* kSpeechModule = "speech";
inline constexpr int kSpeechInterfaceVersion = 1;
inline constexpr const char* kCreateSpeechBackend = "tdl_create_speech_backend";
