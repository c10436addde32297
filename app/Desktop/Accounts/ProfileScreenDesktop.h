#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

class AppBarDesktop;
class ProfileRowDesktop;
class QLabel;
class UNIListProfileDesktop;
class UserDataProvider;

// The root of the Profile tab: the user's name and e-mail, the terms-of-use, analytics and about
// rows, and the university books beside them, under the page header with its "Log out".
class ProfileScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit ProfileScreenDesktop(QWidget* parent = nullptr);

    AppBarDesktop* appBar() const { return m_appBar; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* emailLabel() const { return m_email; }
    ProfileRowDesktop* termsRow() const { return m_terms; }
    ProfileRowDesktop* analyticsRow() const { return m_analytics; }
    ProfileRowDesktop* aboutRow() const { return m_about; }
    UNIListProfileDesktop* universityPanel() const { return m_universities; }

    // The analytics sign-in that leads to the statistics screens.
    void authenticateWithGoogleUsingDesktop();
    // The profile picture behind a page, covering 70 % of the window's width from the left.
    static void paintPicture(QWidget* page, const QPixmap& picture, qreal windowWidth);

protected:
    void windowResized() override;
    void themeChanged() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void listen();
    void rebuild();
    void openInTab(const QString& route);

    QPixmap m_picture;
    QPointer<UserDataProvider> m_user;
    AppBarDesktop* m_appBar = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_nameTitle = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_emailTitle = nullptr;
    QLabel* m_email = nullptr;
    ProfileRowDesktop* m_terms = nullptr;
    ProfileRowDesktop* m_analytics = nullptr;
    ProfileRowDesktop* m_about = nullptr;
    UNIListProfileDesktop* m_universities = nullptr;
};
