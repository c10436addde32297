/*
 * Builds widgets for the reading-mode sample pages, each parented to the given widget so that Qt
 * owns it. header nests the title line with a next button, and thumbnail nests a samplePage above
 * a caption.
 */
#include "ReadingModeParts.h"

#include "Components/GlyphButton.h"
#include "Components/Styles.h"
#include "ReadingModeSample.h"
#include "Shared/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

QWidget* ReadingModeParts::titleLine(QWidget* parent) {
    auto* label = new QLabel(ReadingModeSample::titleLine(), parent);
    label->setObjectName(QStringLiteral("titleLine"));
    QFont font = label->font();
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    return label;
}

QWidget* ReadingModeParts::header(QWidget* parent, const QString& nextRoute) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 10, 16, 10);
    row->addWidget(titleLine(header), 1);
    // The callback holds a QPointer to the header, so a press once the header is gone finds no
    // navigator and pushes nothing.
    QPointer<QWidget> guard(header);
    auto* next = new GlyphButton(
        Glyphs::Glyph::ChevronRight, QColor(Styles::accent),
        [guard, nextRoute] {
            // nextRoute is copied into the callback and pushed on the root navigator, not the
            // nearest one, so any tab's navigator in between is skipped.
            if (Navigator* root = guard ? Navigator::of(guard, true) : nullptr)
                root->pushNamed(nextRoute);
        },
        header);
    next->setObjectName(QStringLiteral("next"));
    next->setSide(26);
    row->addWidget(next);
    return header;
}

QWidget* ReadingModeParts::samplePage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("samplePage"));
    // WA_StyledBackground lets the style sheet paint a plain QWidget's background, and the
    // #samplePage selector keeps that style off the page's children.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#samplePage { background: #D9D9D9; border-radius: 6px; }"));
    return page;
}

QWidget* ReadingModeParts::thumbnail(QWidget* parent, const QString& label) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    auto* page = samplePage(box);
    page->setMinimumSize(48, 64);
    column->addWidget(page, 1);
    auto* caption = new QLabel(label, box);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    return box;
}
