#pragma once

#include "Components/ThemedPage.h"

#include <QList>

class AppBarDesktop;
class CustomTextField;

// The desktop edit form of the profile, in English: the profile picture behind, the page header with
// "Log out", a back arrow and the logo, then two columns of fields and "Save". The fields are bound
// to nothing and "Save" does nothing.
class EditProfileScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit EditProfileScreenDesktop(QWidget* parent = nullptr);

    AppBarDesktop* appBar() const { return m_appBar; }
    // E-mail, password, new password, confirmation.
    QList<CustomTextField*> fields() const { return m_fields; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    AppBarDesktop* m_appBar;
    QList<CustomTextField*> m_fields;
};
