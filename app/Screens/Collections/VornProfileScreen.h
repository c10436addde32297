#pragma once

#include "Components/ThemedPage.h"

#include <qcoro/qcorotask.h>

class QLabel;
class QStackedWidget;

// The compact offline profile: the stored profile's name and e-mail, the terms of use and the
// about page. The stored profile is read when the screen becomes fully visible.
class VornProfileScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit VornProfileScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    QString displayName() const;
    QString email() const;
    bool showsNoData() const;
    QCoro::Task<> load();

private:
    void rebuild();

    bool m_loading = true;
    QStackedWidget* m_content;
    QLabel* m_name;
    QLabel* m_email;
};
