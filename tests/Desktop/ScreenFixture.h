#pragma once

#include "../Services/ServiceFixture.h"
#include "Providers/UserDataProvider.h"
#include "Routes/AppRoutes.h"
#include "Shared/Book/BookOpener.h"
#include "Shared/Navigator.h"
#include "Utils/NoticeChannel.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>
#include <qcoro/qcorotimer.h>

// What the screen tests share: the service fixture's backend and holders in a shown window with a
// root navigator and, on it, a tab navigator (as the main shell has); the collection screens' pages
// as the application makes them; the reader's opening road replaced by one that records what it
// was asked; the toasts that were posted.
struct ScreenFixture : ServiceFixture {
    // The user record that the loading sequence would have loaded (the favourites' owner).
    static void signInUser(Providers& providers) {
        auto& user = providers.get<UserDataProvider>()->userDataModel;
        user.emplace();
        user->oId = BackendDouble::demoAccount().id;
    }

    QWidget window;
    Navigator* root = nullptr;
    Navigator* tab = nullptr;
    QList<BookOpening> opened;
    bool openSucceeds = true;
    int openDelayMs = 0; // how long the reader takes to open
    std::unique_ptr<QSignalSpy> notices;

    bool startScreens() {
        if (!start())
            return false;
        signInUser(providers);
        providers.attach(&window);
        CollectionPages::install(AppRoutes::collectionPages());
        root = new Navigator(Navigator::generatorOnly(
            [](const RouteSettings&) { return Navigator::placeholder(QStringLiteral("Shell")); }));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(root);
        root->pushNamed(QStringLiteral("/"));
        tab = new Navigator(Navigator::generatorOnly(
            [](const RouteSettings&) { return Navigator::placeholder(QStringLiteral("Tab")); }));
        root->push(tab, {QStringLiteral("shell"), {}});
        tab->pushNamed(QStringLiteral("/"));
        window.resize(1280, 800);
        window.show();
        BookOpener::setRoad([this](QWidget*, BookOpening book) -> QCoro::Task<bool> {
            opened.append(book);
            if (openDelayMs > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(openDelayMs));
            co_return openSucceeds;
        });
        notices = std::make_unique<QSignalSpy>(NoticeChannel::instance(), &NoticeChannel::posted);
        return true;
    }

    ~ScreenFixture() { BookOpener::setRoad({}); }

    QStringList toasts() const {
        QStringList list;
        for (const QList<QVariant>& call : *notices)
            list << call.at(0).toString();
        return list;
    }

    QString lastToast() const {
        const QStringList list = toasts();
        return list.isEmpty() ? QString() : list.last();
    }

    template <class Page> Page* top(Navigator* navigator) const {
        return qobject_cast<Page*>(navigator->currentPage());
    }

    // The requests for an item's ratings.
    int ratingRequests() const {
        int count = 0;
        for (const RecordedRequest& request : backend.requests())
            count += request.queryValue(QStringLiteral("motivation")) == QLatin1String("assessing") ? 1 : 0;
        return count;
    }

    // The texts of the labels under a widget that show a number alone (a rating beside a star).
    static QStringList numbersShown(const QWidget* widget) {
        static const QRegularExpression number(QStringLiteral("^\\s*\\d+([.,]\\d+)?\\s*$"));
        QStringList numbers;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            if (number.match(label->text()).hasMatch())
                numbers << label->text().trimmed();
        return numbers;
    }

    int requestsTo(const QByteArray& path, const QByteArray& method = "GET") const {
        int count = 0;
        for (const RecordedRequest& request : backend.requests())
            count += request.path == path && request.method == method ? 1 : 0;
        return count;
    }
};
