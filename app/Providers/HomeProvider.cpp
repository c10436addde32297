#include "HomeProvider.h"

#include "ConnectivityProvider.h"
#include "DownloadItemProvider.h"
#include "Model/Stored/ProfileInfoModel.h"
#include "Providers.h"
#include "Services/DocumentAccessService.h"
#include "Services/PdfDownloadService.h"
#include "UserDataProvider.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Logging.h"
#include "store/VornImpl.h"

namespace {
const char* const kBookshelfBox = "bookshelfDatabase";
const char* const kSummaryBox = "tamsel_summaries";

QCoro::Task<QString> preference(QString key) {
    CustomSharedPreference preferences;
    co_return (co_await preferences.getSPValue(key)).value_or(QString());
}
} // namespace

HomeProvider::HomeProvider(Providers* providers) : QObject(providers), m_providers(providers) {}

void HomeProvider::setLoader(bool value) {
    m_loader = value;
    Q_EMIT notified();
}

void HomeProvider::setSelectUserFilterValue(const QString& label) {
    selectUserFilterValue = label;
    Q_EMIT notified();
}

QString HomeProvider::choiceOf(const QString& label) {
    if (label == QLatin1String("Livre") || label == QLatin1String("Book"))
        return QStringLiteral("book");
    if (label == QLatin1String("Article"))
        return QStringLiteral("article");
    return QStringLiteral("all");
}

bool HomeProvider::typeMatches(const QString& publicationType, const QString& choice) {
    return choice == QLatin1String("all") || publicationType.toLower().contains(choice);
}

QCoro::Task<> HomeProvider::addProfileInfo() {
    auto box = vorn::Vorn().openBox<ProfileInfoModel>("profileDatabase");
    if (!box->isEmpty()) {
        qCDebug(lcCollections) << "profile record already stored";
        co_return;
    }
    auto profile = std::make_shared<ProfileInfoModel>();
    profile->displayName = "unknown";
    profile->email = "not found";
    if (const auto& user = m_providers->get<UserDataProvider>()->userDataModel) {
        if (user->oName)
            profile->displayName = *user->oName;
        if (user->oEmail)
            profile->email = *user->oEmail;
    }
    box->add(profile);
    qCDebug(lcCollections) << "profile record stored";
}

QCoro::Task<> HomeProvider::addSingleItemDatabase(std::shared_ptr<const BookInfo> book) {
    auto box = vorn::Vorn().openBox<BookInfo>(kBookshelfBox);
    try {
        bool held = false;
        for (const auto& stored : box->values()) {
            if (stored && stored->id == book->id) {
                held = true;
                break;
            }
        }
        if (held) {
            qCDebug(lcCollections).noquote()
                << QStringLiteral("This item is already added into Vorn ") + QString::fromStdString(book->id);
        } else {
            const std::int64_t key = box->add(book);
            qCDebug(lcCollections).noquote()
                << QStringLiteral("Item added into Vorn successfully: ") + QString::number(key);
        }
    } catch (...) {
        box->close();
        throw;
    }
    box->close();
    // The box has let go of the record; so does this frame, before the whole box is read again.
    book.reset();
    box.reset();
    co_await fetchDataBaseItems();
}

QCoro::Task<> HomeProvider::fetchDataBaseItems() {
    auto box = vorn::Vorn().openBox<BookInfo>(kBookshelfBox);
    std::vector<std::shared_ptr<const BookInfo>> books;
    try {
        books = box->values().toList();
    } catch (...) {
        box->close();
        throw;
    }
    // The old list goes before the box is closed, so that two lists of whole books never
    // outlive this step together.
    storedBooks = std::move(books);
    m_storedBooksLoaded = true;
    qCDebug(lcCollections).noquote() << QStringLiteral("downloaded books data length ") +
                                            QString::number(storedBooks.size());
    box->close();
    Q_EMIT notified();
    co_return;
}

std::shared_ptr<const BookInfo> HomeProvider::storedBook(const QString& bookId) const {
    const std::string id = bookId.toStdString();
    for (const auto& book : storedBooks)
        if (book && book->id == id)
            return book;
    return {};
}

std::optional<QString> HomeProvider::documentName(const QString& fileLink) {
    QString link = fileLink;
    link.replace(QLatin1String(".asp"), QLatin1String(".pdf"));
    // Without "original/" the link names no document of the backend: nothing to ask for.
    if (!link.contains(QLatin1String("original/")))
        return std::nullopt;
    QString name = link.split(QStringLiteral("original/")).last();
    name.remove(QStringLiteral(".pdf"));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> HomeProvider::bookDownloadLocation() const {
    if (!_documentAccessRecord || !_documentAccessRecord->location)
        return std::nullopt;
    return QString::fromStdString(*_documentAccessRecord->location);
}

QCoro::Task<bool> HomeProvider::lookUpDocumentAccess(QString fileLink, Toast showToast) {
    auto toast = [&showToast](const QString& text) {
        if (showToast)
            showToast(text);
    };
    if (fileLink.isEmpty()) {
        toast(QStringLiteral("No response from server"));
        co_return false;
    }
    const std::optional<QString> name = documentName(fileLink);
    if (!name) {
        qCDebug(lcReader) << "document link without a document name: no access lookup";
        co_return false;
    }
    const QString identity = co_await preference(CustomSharedPreference::identityKey);
    const QString credential = co_await preference(CustomSharedPreference::credentialKey);
    DocumentAccessService service;
    DocumentAccessService::Outcome outcome = co_await service.getDocumentAccess(credential, identity, *name);
    if (outcome.record) {
        _documentAccessRecord = std::move(outcome.record);
        co_return true;
    }
    if (outcome.status != 0 && outcome.status != 200)
        toast(QStringLiteral("No response from server"));
    co_return false;
}

QCoro::Task<std::optional<std::vector<std::uint8_t>>>
HomeProvider::downloadItemFromInternet(QString fileLink, Toast showToast) {
    const QString identity = co_await preference(CustomSharedPreference::identityKey);
    const QString credential = co_await preference(CustomSharedPreference::credentialKey);
    if (showToast)
        showToast(QStringLiteral("The Book is downloading, Please wait"));
    PdfDownloadService service;
    QCoro::Task<PdfDownloadService::Outcome> transfer =
        service.download(PdfDownloadService::keyedAddress(fileLink, identity, credential), {});
    PdfDownloadService::Outcome outcome = co_await std::move(transfer);
    co_return std::move(outcome.bytes);
}

QCoro::Task<> HomeProvider::refreshBookshelf() {
    try {
        co_await m_providers->get<DownloadItemProvider>()->getDownloadItem();
    } catch (const std::exception& error) {
        qCDebug(lcReader).noquote() << QStringLiteral("bookshelf not reloaded: ") +
                                           QString::fromUtf8(error.what());
    }
}

QCoro::Task<> HomeProvider::routToPdf(BookOpening book, ReaderOpening steps, bool isDesktopPDF,
                                      DocumentBytes::Shared offlineFilePath) {
    setLoader(true);
    try {
        if (!m_providers->get<ConnectivityProvider>()->isOnline()) {
            qCDebug(lcReader) << "no internet";
            if (steps.openReader)
                steps.openReader({isDesktopPDF, QString(), std::move(offlineFilePath)});
            setLoader(false);
            co_return;
        }
        // Awaited tasks are made first: temporaries of an awaiting expression are not safe across
        // the suspension with this compiler.
        QCoro::Task<bool> lookup = lookUpDocumentAccess(book.fileLink, steps.showToast);
        const bool found = co_await std::move(lookup);
        // The location of this opening's answer only: an earlier book's must not be stored or opened.
        const QString location = found ? bookDownloadLocation().value_or(QString()) : QString();
        if (!m_storedBooksLoaded) {
            try {
                co_await fetchDataBaseItems();
            } catch (const std::exception& error) {
                qCDebug(lcReader).noquote()
                    << QStringLiteral("stored books not read: ") + QString::fromUtf8(error.what());
            }
        }
        bool notPdf = false;
        if (storedBook(book.bookId)) {
            qCDebug(lcReader) << "already downloaded";
        } else {
            QCoro::Task<std::optional<std::vector<std::uint8_t>>> download =
                downloadItemFromInternet(book.fileLink, steps.showToast);
            std::optional<std::vector<std::uint8_t>> bytes = co_await std::move(download);
            if (bytes && !DocumentBytes::isPdf(bytes->data(), bytes->size())) {
                notPdf = true;
                qCDebug(lcReader) << "the downloaded file is not a PDF: nothing stored";
            } else if (bytes) {
                auto record = std::make_shared<BookInfo>();
                record->id = book.bookId.toStdString();
                record->title = book.title.toStdString();
                record->author = book.author.toStdString();
                record->thumbnail = book.thumbnail.toStdString();
                record->description = book.description.toStdString();
                record->size = book.size.toStdString();
                record->totalPages = book.totalPages.toStdString();
                record->link = book.fileLink.toStdString();
                record->subject = book.subject.toStdString();
                record->sampleLink = book.sampleLink.toStdString();
                record->location = location.toStdString();
                record->publicationType = book.publicationType.toStdString();
                record->fileBytes = std::move(*bytes);
                bytes.reset();
                try {
                    co_await addSingleItemDatabase(std::move(record));
                } catch (const std::exception& error) {
                    qCDebug(lcReader).noquote()
                        << QStringLiteral("book not stored: ") + QString::fromUtf8(error.what());
                    steps.toast(QStringLiteral("The book could not be saved for offline reading"));
                }
            }
        }
        refreshBookshelf(); // not awaited
        if (notPdf) {
            if (steps.showLoadFailure)
                steps.showLoadFailure(QStringLiteral("Unable to open the document"),
                                      QStringLiteral("The file is not a PDF document."));
        } else if (!location.isEmpty()) {
            if (steps.openReader)
                steps.openReader({isDesktopPDF, location, {}});
        } else if (auto stored = storedBook(book.bookId)) {
            // Without an address from the backend a stored book still opens, from its own bytes.
            qCDebug(lcReader) << "no document address: opening the stored copy";
            if (steps.openReader)
                steps.openReader({isDesktopPDF, QString(), DocumentBytes::of(stored)});
        } else {
            steps.toast(QStringLiteral("Unexpected response from server"));
        }
    } catch (const std::exception& error) {
        qCDebug(lcReader).noquote() << QStringLiteral("opening failed: ") + QString::fromUtf8(error.what());
    }
    setLoader(false);
}

void HomeProvider::setTopKeyWords() {
    topKeyWords = !topKeyWords;
    emit notified();
}

void HomeProvider::setActiveDays() {
    activeDays = !activeDays;
    emit notified();
}

QCoro::Task<> HomeProvider::addSingleSummaryDatabase(std::shared_ptr<const SummaryInfo> summary) {
    auto box = vorn::Vorn().openBox<SummaryInfo>(kSummaryBox);
    try {
        // The box itself is asked, not only the list: the list is empty until first loaded.
        bool held = false;
        for (const auto& stored : box->values())
            held = held || (stored && stored->id == summary->id);
        if (held) {
            qCDebug(lcCollections).noquote() << QStringLiteral("This summary is already added into Vorn ") +
                                                    QString::fromStdString(summary->id);
        } else {
            const std::int64_t key = box->add(summary);
            qCDebug(lcCollections).noquote()
                << QStringLiteral("Summary added into Vorn successfully: ") + QString::number(key);
        }
    } catch (...) {
        box->close();
        throw;
    }
    box->close();
    box.reset();
    co_await fetchSummaryDatabaseItems();
}

QCoro::Task<> HomeProvider::fetchSummaryDatabaseItems() {
    try {
        auto box = vorn::Vorn().openBox<SummaryInfo>(kSummaryBox);
        try {
            summaryInfoList = box->values().toList();
        } catch (...) {
            box->close();
            throw;
        }
        box->close();
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("summaries not read: ") + QString::fromUtf8(error.what());
    }
    Q_EMIT notified();
    co_return;
}

void HomeProvider::forgetUser() {
    storedBooks.clear();
    m_storedBooksLoaded = false;
    summaryInfoList.clear();
    _documentAccessRecord.reset();
    m_loader = false;
    topKeyWords = true;
    activeDays = true;
    Q_EMIT notified();
}
