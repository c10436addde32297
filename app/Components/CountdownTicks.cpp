/*
 * Emits one tick per second advanced, synchronously; zero or a negative count emits nothing.
 */
#include "CountdownTicks.h"

void CountdownTicks::advance(int seconds) {
    for (int i = 0; i < seconds; ++i)
        Q_EMIT tick();
}
