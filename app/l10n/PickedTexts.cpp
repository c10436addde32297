/*
 * Each pick is a heap child of its owner and is deleted with it through Qt's ownership. It reruns
 * its function on LanguageChange and still passes the event on.
 */
#include "PickedTexts.h"

#include <QEvent>

PickedTexts::PickedTexts(QObject* owner, std::function<void()> pick)
    : QObject(owner), m_pick(std::move(pick)) {}

void PickedTexts::keep(QObject* owner, std::function<void()> pick) {
    pick();
    onChange(owner, std::move(pick));
}

void PickedTexts::onChange(QObject* owner, std::function<void()> pick) {
    new PickedTexts(owner, std::move(pick));
}

bool PickedTexts::event(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        m_pick();
    return QObject::event(event);
}
