#pragma once

#include "Components/SizedWidget.h"

#include <QList>

class CustomTextField;

// The compact edit form of the profile: the top bar with its log-out, a back arrow with the
// heading, four labelled fields and "Save". The fields are bound to nothing and "Save" does
// nothing: what is typed stays on the form while it is shown.
class EditProfileComponents : public SizedWidget {
    Q_OBJECT
public:
    explicit EditProfileComponents(QWidget* parent = nullptr);

    // E-mail, password, new password, confirmation.
    QList<CustomTextField*> fields() const { return m_fields; }

private:
    QList<CustomTextField*> m_fields;
};
