/*
 * Holds the top-picks list fetched from the backend and hands its entries to screens one field at
 * a time, by position. getTopPickBooks reads the stored key pair and builds a service that uses
 * the provider's response cache. It passes the request to HolderRequest::keep with a callback that
 * stores a received list through topPicksModel. Every getter goes through at, which yields null
 * for an absent list or an out-of-range position, so each getter falls back to its own default.
 * forgetUser clears the list and emits notified so the screens rebuild.
 */
#include "TopPicksProvider.h"

#include "EntryFields.h"
#include "HolderRequest.h"
#include "Providers.h"
#include "RequiredPreference.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Services/TopPicksService.h"

#include <QPointer>

TopPicksProvider::TopPicksProvider(Providers* providers)
    : QObject(providers), responseCache(ResponseCache::shared()) {}

QCoro::Task<Outcome<std::vector<Model::TopPicksModel>>> TopPicksProvider::getTopPickBooks() {
    // The guard is taken before the first suspension because the key-pair await can outlive this
    // object; after that await, this is used only once self confirms the provider still exists.
    QPointer<TopPicksProvider> self(this);
    TopPicksService service;
    service.cache = responseCache;
    const KeyPair keys = co_await RequiredPreference::keyPair();
    // A provider destroyed during the key-pair read ends the task with a failed outcome, and no
    // member is touched.
    if (!self)
        co_return Outcome<std::vector<Model::TopPicksModel>>::failed(QStringLiteral("the holder is gone"));
    auto pending =
        HolderRequest::keep(this, service.getTopPickBooks(keys),
                            [this](const std::vector<Model::TopPicksModel>& list) { topPicksModel(list); });
    co_return co_await std::move(pending);
}

void TopPicksProvider::forgetUser() {
    _topPicksModel.reset();
    Q_EMIT notified();
}

// Both checks are needed: an absent list and an index at or past size() both yield null, and the
// getters turn null into their defaults. With three entries, i == 3 gives null.
const Model::TopPicksModel* TopPicksProvider::at(std::size_t i) const {
    if (!_topPicksModel || i >= _topPicksModel->size())
        return nullptr;
    return &(*_topPicksModel)[i];
}

QString TopPicksProvider::getBookTitle(std::size_t i) const {
    return EntryFields::first(at(i), &Model::TopPicksModel::dctermsTitle, "unknown");
}

QString TopPicksProvider::getAuthorName(std::size_t i) const {
    return EntryFields::first(at(i), &Model::TopPicksModel::dctermsCreator, "unknown");
}

QString TopPicksProvider::getBookDescription(std::size_t i) const {
    return EntryFields::first(at(i), &Model::TopPicksModel::dctermsDescription, "unknown");
}

QString TopPicksProvider::getBookSubject(std::size_t i) const {
    return EntryFields::first(at(i), &Model::TopPicksModel::dctermsSubject, "unknown");
}

QString TopPicksProvider::publicationType(std::size_t i) const {
    return EntryFields::first(at(i), &Model::TopPicksModel::tamselPublicationType, "article");
}

QString TopPicksProvider::getBookId(std::size_t i) const {
    const auto* item = at(i);
    // oId is optional, so an entry without it gives an empty string, just as a missing entry does.
    return item && item->oId ? QString::number(*item->oId) : QString();
}

QString TopPicksProvider::getTotalPages(std::size_t i) const {
    return EntryFields::first(at(i), &Model::TopPicksModel::biboNumPages, "0");
}

QString TopPicksProvider::getBookSize(std::size_t i) const {
    const auto* item = at(i);
    return item ? QString::fromStdString(item->sizeInMegabytes()) : QStringLiteral("0.1");
}

std::optional<QString> TopPicksProvider::getLink(std::size_t i) const {
    const auto* item = at(i);
    const std::optional<std::string> link = item ? item->documentAddress() : std::nullopt;
    return link ? std::optional<QString>(QString::fromStdString(*link)) : std::nullopt;
}

QString TopPicksProvider::getBooksThumbNail(std::size_t i) const {
    const auto* item = at(i);
    const std::optional<std::string> cover = item ? item->coverAddress() : std::nullopt;
    // A missing entry or a missing cover address both show the bundled article image.
    return cover ? QString::fromStdString(*cover) : QStringLiteral("assets/images/article.png");
}

QString TopPicksProvider::getSample(std::size_t i) const {
    const auto* item = at(i);
    return item ? QString::fromStdString(item->sampleAddress()) : QString();
}
