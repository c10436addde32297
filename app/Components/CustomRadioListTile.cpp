#include "CustomRadioListTile.h"

#include "Styles.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>

CustomRadioListTile::CustomRadioListTile(QString title, bool value, bool groupValue,
                                         std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_value(value), m_radio(new QRadioButton(m_title, this)),
      m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("radio:") + m_title);
    setCursor(Qt::PointingHandCursor);
    m_radio->setChecked(value == groupValue);
    // The tile decides; the button only shows the state.
    m_radio->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_radio->setFocusPolicy(Qt::NoFocus);
    // The style's own mark takes its outline from the window colour and vanishes on the dark theme.
    m_radio->setStyleSheet(Styles::accentRadioButton());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->addWidget(m_radio);
}

bool CustomRadioListTile::isSelected() const {
    return m_radio->isChecked();
}

void CustomRadioListTile::choose() {
    if (m_onChanged)
        m_onChanged(m_value);
}

void CustomRadioListTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose();
}
