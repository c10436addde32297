#pragma once

#include <QObject>

// A clock that tests hand to the countdowns in place of their one-second timers: each second it
// is advanced by is one tick of every countdown that runs on it.
class CountdownTicks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void advance(int seconds);

Q_SIGNALS:
    void tick();
};
