#pragma once

#include "Components/SpeechEngine.h"
#include "Model/Stored/DocumentBytes.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <utility>

// Documents and a speech engine for the reader tests.
namespace ReaderFixture {
// A PDF (A6 pages) whose page i holds pageTexts[i] as plain text, with bookmarks when given
// (title, 0-based page).
QByteArray makePdf(const QStringList& pageTexts, const QList<std::pair<QString, int>>& outline = {});
DocumentBytes::Shared bytes(const QByteArray& data);
} // namespace ReaderFixture

// A speech engine that records what it is asked and finishes or fails when the test says so.
class FakeSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    static inline FakeSpeechEngine* last = nullptr;
    // Settings refused (initialisation fails) and texts refused, for the next engines made.
    static inline bool refuseSettings = false;
    static inline bool refuseSpeech = false;
    // Makes SpeechEngine::create() answer fakes.
    static void install();

    FakeSpeechEngine() { last = this; }
    ~FakeSpeechEngine() override {
        if (last == this)
            last = nullptr;
    }

    QString language;
    QList<double> rates;
    double volume = -1;
    double pitch = -1;
    QStringList spoken;
    int stops = 0;

    bool setLanguage(const QString& value) override;
    bool setSpeechRate(double rate) override;
    bool setVolume(double value) override;
    bool setPitch(double value) override;
    bool speak(const QString& text) override;
    static inline int stopsOfAll = 0;
    void stop() override {
        ++stops;
        ++stopsOfAll;
    }
    QString errorString() const override { return QStringLiteral("engine unavailable"); }

    void finishUtterance() { Q_EMIT completed(); }
    void fail(const QString& message) { Q_EMIT errorOccurred(message); }
};

class LogCapture;
class Navigator;
class PdfReaderPage;
class ReaderDialog;
class Providers;
class QWidget;

// A window with the frame's holders and a root navigator whose first page is a plain page, for
// pushing readers on.
struct ReaderWindow {
    ReaderWindow();
    ~ReaderWindow();
    QWidget* window;
    Providers* providers;
    Navigator* navigator;
    // Pushes the page and shows the window.
    template <class Page> Page* push(Page* page) {
        pushPage(page);
        return page;
    }
    void pushPage(QWidget* page);
};

namespace ReaderFixture {
// The toasts among the captured lines, in order.
QStringList toasts(const LogCapture& log);
// The open reader dialog of that title, if any.
ReaderDialog* dialog(const QString& title);
} // namespace ReaderFixture
