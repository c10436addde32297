#pragma once

#include "BackendDouble.h"
#include "Components/OutlinedTextField.h"
#include "Shared/Navigator.h"
#include "Shared/PlaceholderPage.h"
#include "Utils/CustomSharedPreference.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

#include <optional>

// What the account screen tests of both layouts do and look at: the two accounts of the backend
// double, the stored sign-in values, typing and clicking, the navigation stack by page names and
// the spinners that stand in for the forms' buttons.
namespace AccountScreenSteps {
inline const BackendDouble::User& demo() {
    return BackendDouble::demoAccount();
}
inline const BackendDouble::User& uni() {
    return BackendDouble::institutionalAccount();
}

// The backend path and answer that end a sign-in road with the account's key pair: the personal
// sign-in, or the institutional road's last request (after the SAML post-back).
inline std::pair<QString, DoubleAnswer> keyPairAnswer(bool institutional) {
    if (institutional)
        return {QStringLiteral("saml/complete"),
                DoubleAnswer::json(200, QStringLiteral(R"({"identity":"%1","credential":"%2","user_id":%3})")
                                            .arg(uni().identity, uni().credential)
                                            .arg(uni().id)
                                            .toUtf8())};
    return {QStringLiteral("login"),
            DoubleAnswer::json(
                200, QStringLiteral(R"({"status":"success","data":{"session_token":{)"
                                    R"("o:user":{"o:id":%1},"key_identity":"%2","key_credential":"%3"}}})")
                         .arg(demo().id)
                         .arg(demo().identity, demo().credential)
                         .toUtf8())};
}

inline std::optional<QString> stored(const QString& key) {
    CustomSharedPreference preference;
    return QCoro::waitFor(preference.getSPValue(key));
}

// The keys of the session's key pair and user id that are stored now.
inline QStringList storedSignInKeys() {
    QStringList keys;
    for (const QString& key : {CustomSharedPreference::identityKey, CustomSharedPreference::credentialKey,
                               CustomSharedPreference::userIdKey})
        if (stored(key))
            keys << key;
    return keys;
}

inline void type(OutlinedTextField* field, const QString& text) {
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

inline void click(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The page names of a navigator's stack, bottom first.
inline QStringList pageNames(const Navigator* navigator) {
    QStringList names;
    for (int i = 0; i < navigator->depth(); ++i) {
        QWidget* page = navigator->pageAt(i);
        auto* placeholder = qobject_cast<PlaceholderPage*>(page);
        names << (placeholder ? placeholder->screenName() : (page ? page->objectName() : QString()));
    }
    return names;
}
inline QString topName(const Navigator* navigator) {
    const QStringList names = pageNames(navigator);
    return names.isEmpty() ? QString() : names.last();
}
inline bool spinnerShown(QWidget* screen) {
    const auto stacks = screen->findChildren<QStackedWidget*>(QStringLiteral("spinnerSlot"));
    return !stacks.isEmpty() && stacks.first()->currentIndex() == 1;
}
} // namespace AccountScreenSteps
