#include "ReaderFixture.h"

#include "PdfOutline.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

QByteArray ReaderFixture::makePdf(const QStringList& pageTexts,
                                  const QList<std::pair<QString, int>>& outline) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A6));
    writer.setResolution(96);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
    for (int i = 0; i < pageTexts.size(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(QRect(QPoint(0, 0), area.size()), Qt::TextWordWrap, pageTexts.at(i));
    }
    painter.end();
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
    return !refuseSettings;
}

bool FakeSpeechEngine::setSpeechRate(double rate) {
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
    if (refuseSpeech)
        return false;
    spoken << text;
    return true;
}
