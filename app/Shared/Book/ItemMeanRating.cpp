/*
 * Loads an item's mean rating and hands it to a callback, loading again on each holder notice once
 * load() has been called. Each load takes a new generation number, and an answer whose generation
 * is no longer the latest is dropped. An answer that arrives after this object is gone is dropped
 * too.
 */
#include "ItemMeanRating.h"

#include "Providers/RatingsProvider.h"

ItemMeanRating::ItemMeanRating(RatingsProvider* ratings, QString itemId, Show show, QObject* parent)
    : QObject(parent), m_ratings(ratings), m_itemId(std::move(itemId)), m_show(std::move(show)) {
    if (m_ratings)
        connect(m_ratings, &RatingsProvider::notified, this, [this] {
            // Notices while the holder's loader is set are skipped; only one sent after it is
            // cleared starts a new load.
            if (m_following && m_ratings && !m_ratings->loader)
                load();
        });
}

void ItemMeanRating::load() {
    m_following = true;
    run(++m_generation);
}

QCoro::Task<> ItemMeanRating::run(int generation) {
    if (!m_ratings)
        co_return;
    QPointer<ItemMeanRating> self(this);
    const std::optional<double> mean = co_await m_ratings->itemMeanRating(m_itemId);
    // A later load (a post ended meanwhile) answers for the page.
    if (self && generation == m_generation && m_show)
        m_show(mean);
}
