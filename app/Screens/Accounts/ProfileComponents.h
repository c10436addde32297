#pragma once

#include "Components/SizedWidget.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

class CustomAppBar;
class IconTap;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class RecommendationProvider;
class TapArea;
class TopPicksProvider;
class UserDataProvider;
class ViewAllWidget;

// The compact profile: the user's name and e-mail with the pencil that opens the e-mail and
// password card, the terms-of-use, analytics and about rows, and the shelf of top picks. It shows
// only the spinner until it is fully visible for the first time; each time it becomes fully visible
// while online with recommendations never loaded, the compact loading screen takes the root
// navigator's top route.
class ProfileComponents : public SizedWidget {
    Q_OBJECT
public:
    explicit ProfileComponents(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    CustomAppBar* appBar() const { return m_appBar; }
    IconTap* editButton() const { return m_edit; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* emailLabel() const { return m_email; }
    TapArea* termsLabel() const { return m_termsLabel; }
    TapArea* analyticsLabel() const { return m_analyticsLabel; }
    TapArea* aboutRow() const { return m_aboutRow; }
    QWidget* termsIcon() const { return m_termsIcon; }
    QWidget* analyticsIcon() const { return m_analyticsIcon; }
    // The cover cards of the top picks, in list order.
    QList<TapArea*> topPickCards() const;
    // The heading row of the top picks with its "View all".
    ViewAllWidget* topPicksHeading() const { return m_topPicksHeading; }

    // The analytics sign-in, then the compact statistics.
    QCoro::Task<> authenticateWithGoogle();
    // Opens the top pick at index on the root navigator and logs its click.
    void openTopPick(int index);

protected:
    bool event(QEvent* event) override;
    void windowResized() override;

private:
    void listen();
    void rebuild();
    void showName();
    void rebuildTopPicks();
    void becameFullyVisible();
    void pushOnRoot(const QString& route);

    bool m_loading = true;
    QPointer<UserDataProvider> m_user;
    QPointer<TopPicksProvider> m_topPicks;
    QPointer<RecommendationProvider> m_recommendations;
    QStackedWidget* m_pages;
    CustomAppBar* m_appBar = nullptr;
    IconTap* m_edit = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_email = nullptr;
    TapArea* m_termsLabel = nullptr;
    TapArea* m_analyticsLabel = nullptr;
    TapArea* m_aboutRow = nullptr;
    QWidget* m_termsIcon = nullptr;
    QWidget* m_analyticsIcon = nullptr;
    ViewAllWidget* m_topPicksHeading = nullptr;
    QHBoxLayout* m_topPicksRow = nullptr;
    QScrollArea* m_shelf = nullptr;
};
