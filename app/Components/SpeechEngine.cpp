/*
 * Keeps one process-wide factory that setFactory replaces, and builds each engine from it; while
 * the factory is empty, create() builds a QtSpeechEngine instead.
 */
#include "SpeechEngine.h"

#include "QtSpeechEngine.h"

namespace {
SpeechEngine::Factory& factory() {
    static SpeechEngine::Factory instance;
    return instance;
}
} // namespace

std::unique_ptr<SpeechEngine> SpeechEngine::create() {
    if (factory())
        return factory()();
    return std::make_unique<QtSpeechEngine>();
}

void SpeechEngine::setFactory(Factory next) {
    factory() = std::move(next);
}
