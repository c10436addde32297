/*
 * Shows the screen name as centred plain text, so any markup in a name stays literal; the name is
 * also the object name.
 */
#include "PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& screenName, QWidget* parent)
    : QWidget(parent), m_screenName(screenName) {
    setObjectName(screenName);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(screenName, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
