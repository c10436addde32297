/*
 * Builds the inputs for the reader tests: A6 PDF bytes drawn one page per text with QPdfWriter,
 * with an outline added by PdfOutline::append when one is given, then handed over as
 * DocumentBytes. The fake speech engine records every setting and text it is asked for, and
 * answers failure while the static refusal flags are set. ReaderWindow gives a window with
 * Providers and a Navigator that already holds a plain "base" page, so readers pushed later have a
 * page below them. The lookups scan the application's top-level widgets for visible ReaderDialogs,
 * and scan captured log lines for toast texts.
 */
#include "ReaderFixture.h"

#include "Components/ReaderDialog.h"
#include "LogCapture.h"
#include "PdfOutline.h"
#include "Providers/Providers.h"
#include "Routes/AppRoutes.h"
#include "Routes/RouteGenerator.h"
#include "Shared/Navigator.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QVBoxLayout>

QByteArray ReaderFixture::makePdf(const QStringList& pageTexts,
                                  const QList<std::pair<QString, int>>& outline) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A6));
    // At 96 dpi, paintRectPixels below gives the page area in the same pixels as the 12 px font.
    writer.setResolution(96);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    // Each page's text is word-wrapped inside a rectangle of this page area's size, placed at the
    // page origin.
    const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
    for (int i = 0; i < pageTexts.size(); ++i) {
        // The painter has already opened the first page, so a new page is only started for the
        // second text and later ones.
        if (i > 0)
            writer.newPage();
        painter.drawText(QRect(QPoint(0, 0), area.size()), Qt::TextWordWrap, pageTexts.at(i));
    }
    // Ending the painter finishes the PDF into the buffer, so data must not be used before this.
    painter.end();
    // With no outline the bytes go back exactly as written.
    return outline.isEmpty() ? data : PdfOutline::append(data, outline);
}

DocumentBytes::Shared ReaderFixture::bytes(const QByteArray& data) {
    return DocumentBytes::take(std::vector<std::uint8_t>(data.begin(), data.end()));
}

void FakeSpeechEngine::install() {
    SpeechEngine::setFactory([] { return std::make_unique<FakeSpeechEngine>(); });
}

bool FakeSpeechEngine::setLanguage(const QString& value) {
    language = value;
    // The value is stored even when refused, so a test can still see what was asked.
    return !refuseSettings;
}

bool FakeSpeechEngine::setSpeechRate(double rate) {
    // Every request is appended, so a test can check the whole sequence of rates.
    rates << rate;
    return !refuseSettings;
}

bool FakeSpeechEngine::setVolume(double value) {
    volume = value;
    return !refuseSettings;
}

bool FakeSpeechEngine::setPitch(double value) {
    pitch = value;
    return !refuseSettings;
}

bool FakeSpeechEngine::speak(const QString& text) {
    // Refusal comes before recording, so refused texts never show up in spoken.
    if (refuseSpeech)
        return false;
    spoken << text;
    return true;
}

ReaderWindow::ReaderWindow() : window(new QWidget()), providers(new Providers(window)) {
    providers->attach(window);
    window->resize(1100, 760);
    navigator = new Navigator(
        Navigator::tableWithFallback(&AppRoutes::routes, &RouteGenerator::generateRoute), window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator);
    auto* base = new QWidget();
    base->setObjectName(QStringLiteral("base"));
    // Pushed before any test page, so the navigator has a page under every reader that is pushed
    // later.
    navigator->push(base, {QStringLiteral("base"), {}});
}

ReaderWindow::~ReaderWindow() {
    // Reader dialogs are top-level widgets outside window's children, so they are deleted here,
    // before the window itself.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<ReaderDialog*>(top))
            delete top;
    delete window;
}

void ReaderWindow::pushPage(QWidget* page) {
    navigator->push(page, {page->objectName(), {}});
    window->show();
}

QStringList ReaderFixture::toasts(const LogCapture& log) {
    // Compiled once. It captures what lies between the quotes at the end of a line: a line ending
    // in Toast: "Saved" gives Saved.
    static const QRegularExpression toast(QStringLiteral("Toast: \"(.*)\"$"));
    QStringList found;
    for (const QString& line : log.lines())
        if (const auto match = toast.match(line); match.hasMatch())
            found << match.captured(1);
    return found;
}

ReaderDialog* ReaderFixture::dialog(const QString& title) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<ReaderDialog*>(top); d && d->isVisible() && d->title() == title)
            return d;
    return nullptr;
}
