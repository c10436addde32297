/*
 * Declares the QTextToSpeech speech backend: m_speech does the speaking, m_handler receives the
 * states that the constructor's connection translates, and stateOf is the one translation used by
 * both state() and that connection.
 */
#pragma once

#include "Modules/SpeechBackend.h"

#include <QTextToSpeech>

// The speech backend over QtTextToSpeech (flite or speech-dispatcher, whichever loads).
class QtSpeechBackend : public SpeechBackend {
public:
    QtSpeechBackend();

    bool hasEngine() const override;
    State state() const override;
    QString errorString() const override;
    QList<QLocale> availableLocales() const override;
    void setLocale(const QLocale& locale) override;
    void setRate(double rate) override;
    void setPitch(double pitch) override;
    void setVolume(double volume) override;
    void say(const QString& text) override;
    void stop() override;
    void setStateHandler(std::function<void(State)> handler) override;

private:
    static State stateOf(QTextToSpeech::State state);

    QTextToSpeech m_speech;
    std::function<void(State)> m_handler;
};
