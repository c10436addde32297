#pragma once

#include "AccountChangePage.h"

#include <array>

#include <qcoro/qcorotask.h>

class AccountChangeButton;
class CustomTextField;
class EyeToggle;

// The password change: the previous password, the new one and its confirmation, each hidden until
// its eye is tapped, and the button that sends the change.
class UpdatePassword : public AccountChangePage {
    Q_OBJECT
public:
    explicit UpdatePassword(QWidget* parent = nullptr);

    enum Field { Previous = 0, New = 1, Confirmation = 2 };
    CustomTextField* field(Field which) const { return m_fields[which]; }
    EyeToggle* eye(Field which) const { return m_eyes[which]; }
    AccountChangeButton* updateButton() const { return m_update; }

    // Validates the form, then sends the change (refused while a request runs).
    void update();

private:
    void flip(Field which);
    QCoro::Task<> send(QString newPassword, QString previousPassword);

    std::array<CustomTextField*, 3> m_fields{};
    std::array<EyeToggle*, 3> m_eyes{};
    std::array<bool, 3> m_obscure{true, true, true};
    AccountChangeButton* m_update;
};
