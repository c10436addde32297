#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class RatingsProvider;

// The item's own rating that a book page shows beside its star: the mean of the item's ratings,
// loaded on demand and again whenever a rating or review post ends (the ratings holder notifies
// with its loader cleared), so that the page follows the user's own new rating without being
// opened again. The answer of the load started last is the one shown.
class ItemMeanRating : public QObject {
    Q_OBJECT
public:
    using Show = std::function<void(std::optional<double> mean)>;

    ItemMeanRating(RatingsProvider* ratings, QString itemId, Show show, QObject* parent);

    // Loads the mean and, from then on, follows the ends of the posts.
    void load();

private:
    QCoro::Task<> run(int generation);

    QPointer<RatingsProvider> m_ratings;
    QString m_itemId;
    Show m_show;
    int m_generation = 0;
    bool m_following = false;
};
