#pragma once

#include "BackendDouble.h"
#include "Components/OutlinedTextField.h"
#include "Shared/Navigator.h"
#include "Shared/PlaceholderPage.h"
#include "Utils/CustomSharedPreference.h"

#include <QApplication>
#include <QCoroTask>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWindow>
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

// Where a link lies in an area of the screen: the first point, line by line, at which the pointer
// moved there (as the window system moves it) turns into the hand over the widget under it; a
// null point when it nowhere does.
inline QPoint linkPoint(QWidget* area) {
    QWindow* window = area->window()->windowHandle();
    const int step = qMax(2, area->fontMetrics().lineSpacing() / 2);
    for (int y = step / 2; y < area->height(); y += step)
        for (int x = 1; x < area->width(); x += 2) {
            const QPoint global = area->mapToGlobal(QPoint(x, y));
            QTest::mouseMove(window, window->mapFromGlobal(global));
            const QWidget* under = QApplication::widgetAt(global);
            if (under && under->cursor().shape() == Qt::PointingHandCursor)
                return QPoint(x, y);
        }
    return {};
}
// A click at a point of a widget, as the window system sends it.
inline void clickAt(QWidget* widget, const QPoint& point) {
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(point)));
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
