/*
 * Wraps QApplication::notify so that, while tracing is on, each event the UI thread delivers from
 * its loop (depth 1) is timed and recorded. Each record holds its receiver, the events nested
 * inside it by type, any painted region in window coordinates, and the change in a caller-supplied
 * built-cell count. The frame probe calls turnEnded at each tick, and the events gathered since
 * the previous tick form one turn. When the probe marks a turn as the longest, it replaces the
 * kept worst list, along with the thread's processor time and context switches over that turn.
 * printWorst reports that list slowest first, and resetWorst clears it.
 */
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaEnum>
#include <QPaintEvent>
#include <QRegion>
#include <QString>
#include <QThread>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

// An application that, when asked, keeps what the event loop delivered between two turns of a
// frame probe: every event delivered from the loop itself with its time, what it delivered in
// turn (by type), and how many cells were built while it ran. The longest turn's list is kept
// and printed, so that a slow frame says what it was made of.
class TracingApplication : public QApplication {
public:
    using QApplication::QApplication;

    void setTracing(bool on) { m_on = on; }
    void setBuiltCount(std::function<int()> built) { m_built = std::move(built); }

    // From the probe's tick: a turn ended.
    void turnEnded(double gapMs, bool longest) {
        // Usage is sampled on every call, even with tracing off, so the next turn's difference
        // always starts at this tick.
        const Usage now = usage();
        if (m_on && longest) {
            m_worst = m_turn;
            m_worstGap = gapMs;
            // The turn's own share: for example, 812.0 ms of processor time now minus 800.0 ms at
            // the turn's start gives 12.0 ms.
            m_worstUsage = {now.cpuMs - m_turnStart.cpuMs, now.waits - m_turnStart.waits,
                            now.preempted - m_turnStart.preempted};
        }
        // Cleared whether or not this turn was the longest, so a turn holds only what was
        // delivered since the previous tick.
        m_turn.clear();
        m_turnStart = now;
    }

    void resetWorst() {
        m_turnStart = usage();
        m_worst.clear();
        m_worstGap = 0;
        m_turn.clear();
        m_turnStart = usage();
    }

    // The delivered total sums depth-1 events only, so the turn's gap minus that total is time
    // spent outside event delivery.
    void printWorst(const char* phase) const {
        if (!m_on)
            return;
        double delivered = 0;
        for (const Delivered& event : m_worst)
            delivered += event.ms;
        std::printf("  longest turn of \"%s\": %.1f ms, %zu events from the loop taking %.1f ms (the rest "
                    "outside event delivery)\n",
                    phase, m_worstGap, m_worst.size(), delivered);
        std::printf("    the UI thread ran %.1f ms of it; it waited %ld times and was preempted %ld times\n",
                    m_worstUsage.cpuMs, m_worstUsage.waits, m_worstUsage.preempted);
        std::vector<const Delivered*> sorted;
        for (const Delivered& event : m_worst)
            sorted.push_back(&event);
        std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->ms > b->ms; });
        // At most eight events, slowest first, stopping at the first one under 0.3 ms; because the
        // list is sorted, every later event is shorter too.
        for (std::size_t i = 0; i < sorted.size() && i < 8 && sorted[i]->ms >= 0.3; ++i) {
            const Delivered& event = *sorted[i];
            std::printf("    %6.1f ms  %s to %s, %d cells built\n", event.ms,
                        typeName(event.type).constData(), qPrintable(event.receiver), event.built);
            // The map is ordered by type; copying it to a vector allows sorting by time, and at
            // most six types are printed.
            std::vector<std::pair<int, Inner>> inner(event.inner.begin(), event.inner.end());
            std::sort(inner.begin(), inner.end(), [](auto& a, auto& b) { return a.second.ms > b.second.ms; });
            for (std::size_t j = 0; j < inner.size() && j < 6; ++j)
                std::printf("             %5.1f ms in %4d %s (directly inside)\n", inner[j].second.ms,
                            inner[j].second.count, typeName(inner[j].first).constData());
            if (!event.painted.isEmpty())
                std::printf("             painted %d x %d at (%d, %d) in %d rectangles\n",
                            event.painted.boundingRect().width(), event.painted.boundingRect().height(),
                            event.painted.boundingRect().x(), event.painted.boundingRect().y(),
                            int(event.painted.rectCount()));
            std::printf("             all depths:");
            // all counts nested events at every depth from 2 down, while inner holds only direct
            // children; a std::map prints in ascending type order.
            for (const auto& [type, count] : event.all)
                std::printf(" %s %d", typeName(type).constData(), count);
            std::printf("\n");
        }
    }

    bool notify(QObject* receiver, QEvent* event) override {
        // Only what the UI thread delivers: the others have loops of their own.
        if (!m_on || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // m_depth counts nested notify calls on the UI thread: 1 is an event from the loop, 2 one
        // delivered directly inside it, and so on.
        const int depth = ++m_depth;
        const int type = event->type();
        QElapsedTimer timer;
        timer.start();
        // The counter is read only around depth-1 deliveries, so nested events never call it; with
        // no counter set, the figure is 0.
        const int builtBefore = depth == 1 && m_built ? m_built() : 0;
        // A depth-1 event starts a fresh record, while any deeper event only adds to the current
        // record's count for its type.
        if (depth == 1)
            m_current = Delivered{type, receiverName(receiver), 0, 0, {}, {}, {}};
        else
            ++m_current.all[type];
        if (type == QEvent::Paint && receiver->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(receiver);
            // The paint region arrives in the widget's own coordinates; shifting it by the
            // widget's offset in its window lets paints of several widgets merge into one region.
            m_current.painted += static_cast<QPaintEvent*>(event)->region().translated(
                widget->mapTo(widget->window(), QPoint(0, 0)));
        }
        const bool result = QApplication::notify(receiver, event);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (depth == 1) {
            m_current.ms = ms;
            m_current.built = m_built ? m_built() - builtBefore : 0;
            // The record is moved into the turn only after delivery, because nested calls keep
            // updating m_current while it runs.
            m_turn.push_back(std::move(m_current));
        } else if (depth == 2) {
            // Only depth 2 is timed per type; events deeper than that appear only in the all
            // counts.
            Inner& inner = m_current.inner[type];
            ++inner.count;
            inner.ms += ms;
        }
        --m_depth;
        return result;
    }

private:
    // The UI thread's own processor time and its context switches.
    struct Usage {
        double cpuMs = 0;
        long waits = 0;
        long preempted = 0;
    };
    // RUSAGE_THREAD gives the figures of the calling thread. User and system time are summed: 1 s
    // + 250000 µs user and 0 s + 500000 µs system give 1000 + 750 = 1750 ms. ru_nvcsw counts
    // voluntary switches (waits) and ru_nivcsw involuntary ones (preemptions).
    static Usage usage() {
        rusage use{};
        getrusage(RUSAGE_THREAD, &use);
        return {double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
                    double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3,
                use.ru_nvcsw, use.ru_nivcsw};
    }
    struct Inner {
        int count = 0;
        double ms = 0;
    };
    struct Delivered {
        int type;
        QString receiver;
        double ms;
        int built;
        std::map<int, Inner> inner;
        std::map<int, int> all;
        QRegion painted; // in the window's coordinates
    };

    // The class name, followed by the object name in double quotes when one is set.
    static QString receiverName(QObject* receiver) {
        QString name = QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty())
            name += QLatin1Char('"') + receiver->objectName() + QLatin1Char('"');
        return name;
    }
    static QByteArray typeName(int type) {
        const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
        // valueToKey returns null for numbers QEvent::Type has no key for, and those print as the
        // bare number.
        return key ? QByteArray(key) : QByteArray::number(type);
    }

    bool m_on = false;
    int m_depth = 0;
    std::function<int()> m_built;
    // The depth-1 event being delivered; it is meaningful only while m_depth is at least 1.
    Delivered m_current{};
    std::vector<Delivered> m_turn;
    // The events of the longest turn seen since the last reset, with its gap and usage in the two
    // fields after it.
    std::vector<Delivered> m_worst;
    double m_worstGap = 0;
    // Thread usage at the last tick or reset; each turn's usage is measured from here.
    Usage m_turnStart;
    Usage m_worstUsage;
};
