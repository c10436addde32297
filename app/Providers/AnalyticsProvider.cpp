/*
 * Holds the analytics dashboard's data. It runs the report requests for the overview and for one
 * student, keeps each answer in a model field, and derives the texts the screens read: durations,
 * weekday figures, ranked terms and user lists. Each request kind gets a generation from begin(),
 * and isCurrent() checks it when the answer arrives. forgetUser() raises every generation, so
 * answers still on their way are dropped. settle() records a failure flag per kind. Most setters
 * notify at once, while loader flags and weekday figures go through notifyAfterFrame().
 */
#include "AnalyticsProvider.h"

#include "Providers.h"
#include "Services/AverageSessionDurationServices.h"
#include "Services/GroupUsersEmailServices.h"
#include "Services/IndividualAverageSessionDurationServices.h"
#include "Services/IndividualKeywordServices.h"
#include "Services/IndividualPopularBookServices.h"
#include "Services/LastLoginService.h"
#include "Services/LoggedInUserServices.h"
#include "Services/LoggedInUserSessionServices.h"
#include "Services/PopularBookServices.h"
#include "Services/TopSearchKeywordServices.h"
#include "Services/TotalUsersServices.h"
#include "SessionDurationProvider.h"
#include "Utils/Logging.h"
#include "Utils/SessionKeyPair.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Label -> report start date; French labels and the old spelling "Quater" included.
const QHash<QString, QString>& startDates() {
    // A function-local static, built once on first use. Labels missing from the table fall back to
    // "yesterday" in startDateFor.
    static const QHash<QString, QString> table{
        {QStringLiteral("Day"), QStringLiteral("yesterday")},
        {QStringLiteral("Jour"), QStringLiteral("yesterday")},
        {QStringLiteral("Week"), QStringLiteral("7daysAgo")},
        {QStringLiteral("Semaine"), QStringLiteral("7daysAgo")},
        {QStringLiteral("Month"), QStringLiteral("30daysAgo")},
        {QStringLiteral("Mois"), QStringLiteral("30daysAgo")},
        {QStringLiteral("Quarter"), QStringLiteral("90daysAgo")},
        {QStringLiteral("Quater"), QStringLiteral("90daysAgo")},
        {QStringLiteral("Quatrième"), QStringLiteral("90daysAgo")},
        {QStringLiteral("Year"), QStringLiteral("360daysAgo")},
        {QStringLiteral("Année"), QStringLiteral("360daysAgo")},
    };
    return table;
}

// The word of the period for the backend: "quater" is the backend's own spelling for the logged-in
// users; the student's sessions take "quarter".
QString periodWord(const QString& label, bool studentSpelling) {
    // For example "Quatrième" gives "quarter" for a student and "quater" otherwise, while "Quater"
    // always gives "quater". An unknown label is lowercased for a student and becomes "day"
    // otherwise.
    if (label == QStringLiteral("Day") || label == QStringLiteral("Jour"))
        return QStringLiteral("day");
    if (label == QStringLiteral("Week") || label == QStringLiteral("Semaine"))
        return QStringLiteral("week");
    if (label == QStringLiteral("Month") || label == QStringLiteral("Mois"))
        return QStringLiteral("month");
    if (label == QStringLiteral("Quarter") || label == QStringLiteral("Quatrième"))
        return studentSpelling ? QStringLiteral("quarter") : QStringLiteral("quater");
    if (label == QStringLiteral("Quater"))
        return QStringLiteral("quater");
    if (label == QStringLiteral("Year") || label == QStringLiteral("Année"))
        return QStringLiteral("year");
    return studentSpelling ? label.toLower() : QStringLiteral("day");
}

// Missing, empty, unreadable or non-finite text counts as 0 seconds. Spaces around the number are
// allowed.
double secondsOf(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return 0;
    bool ok = false;
    const double value = QString::fromStdString(*text).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Whole minutes first, so that 3599.5 s read 1 h 0 min and never 0 h 60 min.
std::pair<qint64, qint64> hoursAndMinutes(double seconds) {
    // For example 5430 s is 90.5 min, which rounds to 91 min and gives 1 h 31 min.
    const qint64 minutes = std::llround(seconds / 60.0);
    return {minutes / 60, minutes % 60};
}

// Takes the first metric of the first totals row. It returns nullopt when the record, the totals
// or the value is missing or empty, so callers can tell "no figure" from 0.
template <class Record> std::optional<std::string> totalSeconds(const std::optional<Record>& record) {
    if (!record || !record->totals || record->totals->empty())
        return std::nullopt;
    const std::optional<std::string> value = record->totals->front().metric(0);
    if (!value || value->empty())
        return std::nullopt;
    return value;
}

// The order is Monday to Sunday, the same order as the field arrays given to storeWeekdayFigures
// and returned by the weekday text getters. Row dimension 1 is compared against these names
// exactly.
const char* const dayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr int dayCount = 7;

// A row's user count, its weight in the average of its weekday: a row without a readable count
// counts once; a negative count adds nothing.
double usersOf(const std::optional<std::string>& text) {
    // For example "12" weighs 12, "-3" weighs 0, and "abc" or a missing count weighs 1.
    if (!text)
        return 1;
    bool ok = false;
    const double value = QString::fromStdString(*text).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 1;
    return std::max(0.0, value);
}

// The weekday texts of the rows, Monday to Sunday, and the busiest day's three letters (empty when
// every day is 0). A row holds the average session of one date, sign-in state and user; a day's
// figure is the average of its rows weighted by their user counts, so that it reads like the
// headline average and not like a sum of averages.
template <class Record>
std::pair<std::vector<QString>, QString> weekdayFigures(const std::optional<Record>& record) {
    std::vector<double> seconds(dayCount, 0.0), users(dayCount, 0.0);
    if (record && record->rows) {
        // A row without a day or a value is skipped, and a day name outside the seven adds
        // nothing.
        for (const Model::Rows& row : *record->rows) {
            const std::optional<std::string> day = row.dimension(1);
            const std::optional<std::string> value = row.metric(0);
            if (!day || !value)
                continue;
            for (int d = 0; d < dayCount; ++d) {
                if (*day != dayNames[d])
                    continue;
                // For example, Monday rows of 600 s for 2 users and 300 s for 1 user give (1200 +
                // 300) / 3 = 500 s.
                const double weight = usersOf(row.metric(1));
                seconds[d] += secondsOf(value) * weight;
                users[d] += weight;
            }
        }
    }
    std::vector<QString> texts;
    QString busiest;
    double maximum = 0;
    for (int d = 0; d < dayCount; ++d) {
        // A day with no weight reads 0. The strict comparison keeps the first of equal days and
        // leaves `busiest` empty when every day is 0.
        const double average = users[d] > 0 ? seconds[d] / users[d] : 0.0;
        texts.push_back(AnalyticsProvider::weekdayText(average));
        if (average > maximum) {
            maximum = average;
            busiest = QString::fromLatin1(dayNames[d]).left(3);
        }
    }
    return {texts, busiest};
}

// Stores the texts and the busiest day in the holder's fields; true when one of them changed.
bool storeWeekdayFigures(const std::pair<std::vector<QString>, QString>& figures,
                         const std::array<QString*, dayCount>& fields, QString& busiestField) {
    const auto& [texts, busiest] = figures;
    bool changed = busiest != busiestField;
    for (std::size_t d = 0; d < fields.size(); ++d) {
        // Every field is still written once a change has been found; the short-circuit only skips
        // the remaining comparisons.
        changed = changed || *fields[d] != texts[d];
        *fields[d] = texts[d];
    }
    busiestField = busiest;
    return changed;
}

// The search terms of a keyword report, one per trimmed term with the user counts of its rows
// (dates, search types) added up, the most searched first; a tie keeps the report's order.
template <class Record> QStringList rankedTerms(const std::optional<Record>& record) {
    QStringList terms;
    std::vector<double> totals;
    QHash<QString, qsizetype> position;
    if (record && record->rows) {
        for (const Model::Rows& row : *record->rows) {
            const std::optional<std::string> value = row.dimension(1);
            // A missing term reads "N/A". Terms are trimmed, so "cat " and "cat" count as one
            // term.
            const QString term = value ? QString::fromStdString(*value).trimmed() : QStringLiteral("N/A");
            qsizetype at = position.value(term, -1);
            if (at < 0) {
                at = terms.size();
                position.insert(term, at);
                terms << term;
                totals.push_back(0);
            }
            // For example rows cat 3, dog 5, cat 4 give cat 7 and dog 5, so the result is cat then
            // dog.
            totals[std::size_t(at)] += usersOf(row.metric(0));
        }
    }
    std::vector<qsizetype> order(std::size_t(terms.size()));
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices with stable_sort leaves terms with equal totals in the order they first
    // appeared.
    std::stable_sort(order.begin(), order.end(), [&totals](qsizetype a, qsizetype b) {
        return totals[std::size_t(a)] > totals[std::size_t(b)];
    });
    QStringList ranked;
    for (qsizetype i : order)
        ranked << terms[i];
    return ranked;
}

// The session's user id, needed by the group's requests.
QCoro::Task<std::optional<QString>> storedUserId() {
    co_return co_await SessionKeyPair::userId();
}
} // namespace

AnalyticsProvider::AnalyticsProvider(Providers* providers) : QObject(providers), m_providers(providers) {}

// Several calls in one event-loop pass lead to a single notify() on the next pass. The flag is
// cleared before notify(), so a change made inside it queues a new pass. Because the timer's
// context is this object, nothing runs after it is deleted.
void AnalyticsProvider::notifyAfterFrame() {
    if (m_notifyQueued)
        return;
    m_notifyQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_notifyQueued = false;
        notify();
    });
}

template <class T> bool AnalyticsProvider::settle(Request request, const Outcome<T>& outcome) {
    // The failure flag is rewritten on every settle. A 401 emits sessionExpired only for the
    // report kinds, not for the group, logged-in or last-login requests. The return value tells
    // the caller whether the outcome holds a result.
    m_failed[index(request)] = !outcome.hasValue();
    if (outcome.isRejected() && outcome.status() == 401 && request != Request::GroupUsers &&
        request != Request::LoggedInUsers && request != Request::LastLogin) {
        qCDebug(lcAnalytics) << "Unauthorized access detected. Navigating to profile page...";
        emit sessionExpired();
    }
    return outcome.hasValue();
}

// --- setters --------------------------------------------------------------------------------

void AnalyticsProvider::setAllUserEmailModel(Model::EmailListModel model) {
    allUserEmailModel = std::move(model);
    notify();
}

void AnalyticsProvider::setTotalUsers(qint64 value) {
    totalUsers = value;
    notify();
}

void AnalyticsProvider::setUserComparisonResult(Model::UserComparisonResult result) {
    userComparisonResult = std::move(result);
    notify();
}

void AnalyticsProvider::setPopularBookServices(Model::PopularBookModel model) {
    popularBookModel = std::move(model);
    notify();
}

void AnalyticsProvider::setTopSearchKeywordModel(Model::TopSearchKeywordModel model) {
    topSearchKeywordModel = std::move(model);
    notify();
}

void AnalyticsProvider::setAverageSessionDurationModel(Model::AverageSessionDurationModel model) {
    averageSessionDurationModel = std::move(model);
    notify();
}

void AnalyticsProvider::setLoggedInUserSessionModel(Model::LoggedInUserSessionModel model) {
    loggedInUserSessionModel = std::move(model);
    notify();
}

void AnalyticsProvider::setIndividualPopularBookModel(Model::IndividualPopularBookModel model) {
    individualPopularBookModel = std::move(model);
    notify();
}

void AnalyticsProvider::setIndividualAverageSessionDurationModel(
    Model::IndividualAverageSessionDurationModel model) {
    individualAverageSessionDurationModel = std::move(model);
    notify();
}

void AnalyticsProvider::setSearchStudentModel(Model::IndividualKeywordModel model) {
    searchStudentModel = std::move(model);
    notify();
}

void AnalyticsProvider::setSelectedUserId(QString value) {
    selectedUserId = std::move(value);
    notify();
}

void AnalyticsProvider::setSelectedEmailId(QString value) {
    selectedEmailId = std::move(value);
    notify();
}

void AnalyticsProvider::setIndividualFilterLoader(bool value) {
    individualFilterLoader = value;
    notify();
}

void AnalyticsProvider::setAccessToken(QString token) {
    accessToken = std::move(token);
    notify();
}

// Both overloads only notify; the model they are given is not kept.
void AnalyticsProvider::setTotalUserModel(const Model::TotalUserModel&) {
    notify();
}

void AnalyticsProvider::setTotalUserModel(const Model::LoggedInUserModel&) {
    notify();
}

void AnalyticsProvider::setFilterLoader(bool value) {
    // Loader flags use the deferred notify, so turning one on and off in the same pass gives one
    // notification.
    filterLoader = value;
    notifyAfterFrame();
}

void AnalyticsProvider::setIndividualDateRangeValue(QString label) {
    individualDateRangeValue = std::move(label);
    notifyAfterFrame();
}

void AnalyticsProvider::setSelectDateRangeValue(QString label) {
    // The counter lets firstLoad see that a range was chosen while it runs. notify() comes before
    // the fetch, so screens show the new label at once.
    ++m_rangeChoices;
    selectDateRangeValue = std::move(label);
    notify();
    fetchUpdatedDateData();
}

void AnalyticsProvider::setIndividualSelectDateRangeValue(QString studentId, QString label) {
    individualDateRangeValue = std::move(label);
    notify();
    getDataIndividualSelectDateRangeValue(std::move(studentId));
}

// Each hover setter stores its flag and then notifies.
#define TDL_HOVER_SETTER(name, field)                                                                        \
    void AnalyticsProvider::name(bool value) {                                                               \
        field = value;                                                                                       \
        notify();                                                                                            \
    }
TDL_HOVER_SETTER(setTotalUser, totalUserHovered)
TDL_HOVER_SETTER(setLoggedUser, loggedUserHovered)
TDL_HOVER_SETTER(setNonLoggedUser, nonLoggedUserHovered)
TDL_HOVER_SETTER(setAverageSes, averageSesHovered)
TDL_HOVER_SETTER(setTopSearch, topSearchHovered)
TDL_HOVER_SETTER(setPopular, popularHovered)
TDL_HOVER_SETTER(setIndividual, individualHovered)
TDL_HOVER_SETTER(setIndividualAverageSes, individualAverageSesHovered)
TDL_HOVER_SETTER(setIndividualTopSearch, individualTopSearchHovered)
TDL_HOVER_SETTER(setIndividualPopular, individualPopularHovered)
TDL_HOVER_SETTER(setIndividualLastLogin, individualLastLoginHovered)
TDL_HOVER_SETTER(setIndividualLoginSession, individualLoginSessionHovered)
#undef TDL_HOVER_SETTER

template <class T>
QCoro::Task<>
AnalyticsProvider::runReport(Request request, bool individual,
                             std::function<QCoro::Task<Outcome<T>>(std::function<bool()>)> start,
                             std::function<void(T)> keep) {
    // The generation is taken before anything else and captured in `wanted`. That lets the service
    // ask, while it runs, whether its answer is still needed.
    const quint64 generation = begin(request);
    individual ? setIndividualFilterLoader(true) : setFilterLoader(true);
    // The provider may be deleted while the coroutine is suspended; the QPointer shows this when
    // it resumes.
    QPointer<AnalyticsProvider> self(this);
    // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
    std::function<bool()> wanted = [self, request, generation] {
        return self && self->isCurrent(request, generation);
    };
    auto requesting = start(std::move(wanted));
    Outcome<T> outcome = co_await std::move(requesting);
    // A stale answer returns without clearing the loader: a newer request of the same kind is
    // under way and clears it when it ends.
    if (!self || !isCurrent(request, generation))
        co_return;
    // A result is stored through keep. On a 401 or an answer that could not be read, the previous
    // figures stay and the failure flag set by settle remains.
    if (settle(request, outcome)) {
        keep(std::move(*outcome));
    } else if (outcome.isRejected() && outcome.status() != 401) {
        // An error answer holds no rows: the report is empty (its pane shows its empty text), and
        // the previous range's or student's figures go. Only a request that got no answer it could
        // read keeps them, marked as failed.
        m_failed[index(request)] = false;
        keep(T{});
    }
    individual ? setIndividualFilterLoader(false) : setFilterLoader(false);
}

// --- the overview's requests -----------------------------------------------------------------

QCoro::Task<> AnalyticsProvider::getTopSearchKeyword(QString startDate) {
    // The token is copied when the request is made, so a later setAccessToken does not change a
    // request already in flight.
    return runReport<Model::TopSearchKeywordModel>(
        Request::TopKeywords, false,
        [startDate, token = accessToken](std::function<bool()> wanted) {
            return TopSearchKeywordServices().postTopSearchKeywordServices(startDate, token,
                                                                           std::move(wanted));
        },
        [this](Model::TopSearchKeywordModel model) { setTopSearchKeywordModel(std::move(model)); });
}

QCoro::Task<> AnalyticsProvider::getAverageSession(QString startDate) {
    return runReport<Model::AverageSessionDurationModel>(
        Request::AverageSession, false,
        [startDate, token = accessToken](std::function<bool()> wanted) {
            return AverageSessionDurationServices().postAverageSessionDuration(startDate, token,
                                                                               std::move(wanted));
        },
        [this](Model::AverageSessionDurationModel model) {
            setAverageSessionDurationModel(std::move(model));
        });
}

QCoro::Task<> AnalyticsProvider::getPopularBook(QString startDate) {
    return runReport<Model::PopularBookModel>(
        Request::PopularBooks, false,
        [startDate, token = accessToken](std::function<bool()> wanted) {
            return PopularBookServices().postPopularBook(startDate, token, std::move(wanted));
        },
        [this](Model::PopularBookModel model) { setPopularBookServices(std::move(model)); });
}

QCoro::Task<> AnalyticsProvider::fetchLoggedInUserSessions(QString filter) {
    const quint64 generation = begin(Request::LoggedInUsers);
    notify();
    QPointer<AnalyticsProvider> self(this);
    // The stored user id is needed before the request. Without one the failed outcome below is
    // logged and settled like any other failure.
    const std::optional<QString> userId = co_await storedUserId();
    if (!self || !isCurrent(Request::LoggedInUsers, generation))
        co_return;
    Outcome<Model::LoggedInUserSessionModel> outcome =
        Outcome<Model::LoggedInUserSessionModel>::failed(QStringLiteral("no signed-in user id"));
    if (userId) {
        LoggedInUserSessionServices service;
        outcome = co_await service.postLoggedInUserSessionServices(*userId, filter);
        if (!self || !isCurrent(Request::LoggedInUsers, generation))
            co_return;
    } else {
        qCDebug(lcAnalytics).noquote()
            << QStringLiteral("LoggedInUserSessionServices exception: ") + outcome.description();
    }
    // Settling the LoggedInUsers kind never emits sessionExpired, whatever the status.
    if (settle(Request::LoggedInUsers, outcome)) {
        setLoggedInUserSessionModel(*outcome);
    } else {
        // Without the list nobody can be told apart: no count, and no one shown as not signed in.
        loggedInUserSessionModel.reset();
        userComparisonResult.reset();
    }
    notify();
}

void AnalyticsProvider::compareUsers() {
    // The comparison needs both the group's email list and the signed-in list. groupUserEmailData
    // and fetchUpdatedDateData each call it after their own list arrives, so whichever comes
    // second completes it.
    if (emailListModel && loggedInUserSessionModel)
        setUserComparisonResult(
            Model::UserComparisonResult::compareUsers(*emailListModel, &*loggedInUserSessionModel));
}

QCoro::Task<> AnalyticsProvider::groupUserEmailData() {
    const quint64 generation = begin(Request::GroupUsers);
    QPointer<AnalyticsProvider> self(this);
    const std::optional<QString> userId = co_await storedUserId();
    if (!self || !isCurrent(Request::GroupUsers, generation))
        co_return;
    Outcome<GroupUsersEmailServices::GroupUsers> outcome =
        Outcome<GroupUsersEmailServices::GroupUsers>::failed(QStringLiteral("no signed-in user id"));
    if (userId) {
        GroupUsersEmailServices service;
        outcome = co_await service.getGroupUsersServices(*userId);
        if (!self || !isCurrent(Request::GroupUsers, generation))
            co_return;
    } else {
        qCDebug(lcAnalytics).noquote()
            << QStringLiteral("GroupUsersEmailServices exception: ") + outcome.description();
    }
    if (!settle(Request::GroupUsers, outcome)) {
        notify();
        co_return;
    }
    // emailListModel feeds the comparison and the site-user getters. The same list also goes
    // through setAllUserEmailModel so that screens are notified.
    emailListModel = outcome->users;
    setAllUserEmailModel(outcome->users);
    // totalUsers changes only when the answer holds a total; otherwise the previous count stays.
    if (outcome->total)
        setTotalUsers(*outcome->total);
    compareUsers();
}

QCoro::Task<> AnalyticsProvider::fetchUpdatedDateData() {
    // The three reports start without being awaited and run side by side, each under its own kind.
    // The weekday figures are recomputed from whatever averageSessionDurationModel holds at this
    // moment.
    const QString startDate = currentDataRangeChoice();
    getTopSearchKeyword(startDate);
    getAverageSession(startDate);
    getPopularBook(startDate);
    totalAverageSessionTime2();
    QPointer<AnalyticsProvider> self(this);
    // Awaited so that the comparison below runs after the signed-in list has arrived.
    co_await fetchLoggedInUserSessions(currentDateChoice());
    if (!self)
        co_return;
    compareUsers();
    notify();
}

QCoro::Task<> AnalyticsProvider::getLoggedInUserData() {
    // This and getTotalUserData share the WeekUsers kind, and with it one generation and one
    // failure flag.
    return runReport<Model::LoggedInUserModel>(
        Request::WeekUsers, false,
        [token = accessToken](std::function<bool()> wanted) {
            return LoggedInUserServices().postLoggedInUserServices(token, std::move(wanted));
        },
        [this](const Model::LoggedInUserModel& model) { setTotalUserModel(model); });
}

QCoro::Task<> AnalyticsProvider::getTotalUserData() {
    return runReport<Model::TotalUserModel>(
        Request::WeekUsers, false,
        [token = accessToken](std::function<bool()> wanted) {
            return TotalUsersServices().postTotalUsers(token, std::move(wanted));
        },
        [this](const Model::TotalUserModel& model) { setTotalUserModel(model); });
}

QCoro::Task<bool> AnalyticsProvider::overviewFirstLoad(QString firstLabel) {
    return firstLoad(std::move(firstLabel), false);
}

QCoro::Task<bool> AnalyticsProvider::compactFirstLoad(QString firstLabel) {
    return firstLoad(std::move(firstLabel), true);
}

QCoro::Task<bool> AnalyticsProvider::firstLoad(QString firstLabel, bool weekUsers) {
    QPointer<AnalyticsProvider> self(this);
    // The first label is stored directly: no notify, no fetch, and m_rangeChoices stays unchanged,
    // unlike setSelectDateRangeValue.
    selectDateRangeValue = std::move(firstLabel);
    setFilterLoader(true);
    const QString startDate = currentDataRangeChoice();
    // A range chosen meanwhile reloads these reports itself: asking again for the first range
    // would replace its figures.
    const quint64 choices = m_rangeChoices;
    // Capturing by reference is fine here because self and choices live in the coroutine frame
    // until it finishes.
    auto ownRange = [&] { return self && m_rangeChoices == choices; };
    // The reports are awaited one after another. If the user picks another range during the first
    // request, m_rangeChoices changes and the remaining range reports are skipped.
    co_await getAverageSession(startDate);
    if (ownRange())
        co_await getTopSearchKeyword(startDate);
    if (ownRange())
        co_await getPopularBook(startDate);
    // The week-user reports do not depend on the range, so they run whenever weekUsers is set and
    // the provider still exists.
    if (weekUsers && self)
        co_await getTotalUserData();
    if (weekUsers && self)
        co_await getLoggedInUserData();
    // The logged-in users of the first range, which the comparison with the group needs.
    if (ownRange())
        co_await fetchLoggedInUserSessions(currentDateChoice());
    if (!self)
        co_return false;
    // The group list is started without being awaited; the result returned below does not depend
    // on it.
    groupUserEmailData();
    setFilterLoader(false);
    qCDebug(lcAnalytics) << "init";
    qCDebug(lcAnalytics).noquote() << QStringLiteral("Most Active Day ") + mostActiveDay;
    // True unless all four range requests have failed. A request that was skipped keeps whatever
    // failure flag it had before.
    co_return !(failed(Request::AverageSession) && failed(Request::TopKeywords) &&
                failed(Request::PopularBooks) && failed(Request::LoggedInUsers));
}

// --- the per-student requests ----------------------------------------------------------------

QCoro::Task<> AnalyticsProvider::getStudentData(QString startDate, QString studentId) {
    // The selected id is set before the request starts, so screens show the student at once.
    setSelectedUserId(studentId);
    return runReport<Model::IndividualKeywordModel>(
        Request::StudentKeywords, true,
        [startDate, studentId, token = accessToken](std::function<bool()> wanted) {
            return IndividualKeywordServices().postSearchStudentServices(startDate, token, studentId,
                                                                         std::move(wanted));
        },
        [this](Model::IndividualKeywordModel model) { setSearchStudentModel(std::move(model)); });
}

QCoro::Task<> AnalyticsProvider::getIndividualAverageSession(QString startDate, QString studentId) {
    return runReport<Model::IndividualAverageSessionDurationModel>(
        Request::StudentSessions, true,
        [startDate, studentId, token = accessToken](std::function<bool()> wanted) {
            return IndividualAverageSessionDurationServices().postAverageSessionDuration(
                startDate, token, studentId, std::move(wanted));
        },
        [this](Model::IndividualAverageSessionDurationModel model) {
            setIndividualAverageSessionDurationModel(std::move(model));
        });
}

QCoro::Task<> AnalyticsProvider::getIndividualPopularBook(QString startDate, QString studentId) {
    return runReport<Model::IndividualPopularBookModel>(
        Request::StudentBooks, true,
        [startDate, studentId, token = accessToken](std::function<bool()> wanted) {
            return IndividualPopularBookServices().postIndividualPopularBook(startDate, token, studentId,
                                                                             std::move(wanted));
        },
        [this](Model::IndividualPopularBookModel model) { setIndividualPopularBookModel(std::move(model)); });
}

QCoro::Task<> AnalyticsProvider::fetchLastLogin(QString studentId) {
    const quint64 generation = begin(Request::LastLogin);
    setIndividualFilterLoader(true);
    // The email reads "N/A" while the lookup runs and whenever the answer holds none.
    setSelectedEmailId(QStringLiteral("N/A"));
    QPointer<AnalyticsProvider> self(this);
    LastLoginService service;
    const auto outcome = co_await service.getLastLogin(studentId);
    if (!self || !isCurrent(Request::LastLogin, generation))
        co_return;
    // Settling LastLogin never emits sessionExpired. The model and the email are replaced whether
    // or not the request succeeded.
    settle(Request::LastLogin, outcome);
    lastLoginModel = outcome.value();
    const std::optional<std::string> email = lastLoginModel ? lastLoginModel->userEmail : std::nullopt;
    setSelectedEmailId(email ? QString::fromStdString(*email) : QStringLiteral("N/A"));
    if (!outcome)
        qCDebug(lcAnalytics).noquote()
            << QStringLiteral("Error fetching last login: ") + outcome.description();
    setIndividualFilterLoader(false);
}

void AnalyticsProvider::getDataIndividualSelectDateRangeValue(QString studentId) {
    const QString startDate = currentIndividualDataRangeChoice();
    // Every request here starts without being awaited, each under its own kind. The session
    // provider receives the student's period word for the current individual label.
    getStudentData(startDate, studentId);
    getIndividualAverageSession(startDate, studentId);
    getIndividualPopularBook(startDate, studentId);
    totalIndividualAverageSessionTime2();
    fetchLastLogin(studentId);
    if (m_providers)
        m_providers->get<SessionDurationProvider>()->fetchStudentInsights(
            getSelectedFilterItem(individualDateRangeValue), studentId);
    notify();
}

void AnalyticsProvider::searchStudent(QString studentId) {
    const QString startDate = currentIndividualDataRangeChoice();
    fetchLastLogin(studentId);
    getStudentData(startDate, studentId);
    getIndividualAverageSession(startDate, studentId);
    totalIndividualAverageSessionTime2();
    getIndividualPopularBook(startDate, studentId);
    if (m_providers)
        m_providers->get<SessionDurationProvider>()->fetchStudentInsights(
            getSelectedFilterItem(individualDateRangeValue), studentId);
    qCDebug(lcAnalytics).noquote() << studentId;
}

// Same as searchStudent, but it fetches neither the last login nor the session provider's
// insights.
void AnalyticsProvider::searchStudentCompact(QString studentId) {
    const QString startDate = currentIndividualDataRangeChoice();
    getStudentData(startDate, studentId);
    getIndividualAverageSession(startDate, studentId);
    totalIndividualAverageSessionTime2();
    getIndividualPopularBook(startDate, studentId);
    qCDebug(lcAnalytics).noquote() << studentId;
}

// --- derived values --------------------------------------------------------------------------

int AnalyticsProvider::totalLoggedInUserLength() const {
    return loggedInUserSessionModel ? int(loggedInUserSessionModel->loggedInUsers.size()) : 0;
}

int AnalyticsProvider::totalSiteUserLength() const {
    return emailListModel ? int(emailListModel->entries.size()) : 0;
}

int AnalyticsProvider::nonLoggedInUserLength() const {
    // While the signed-in request has failed no non-signed-in rows are listed, and the count is
    // capped at maxListRows.
    if (failed(Request::LoggedInUsers))
        return 0;
    return int(std::min<qint64>(nonLoggedInUserCount(), maxListRows));
}

qint64 AnalyticsProvider::nonLoggedInUserCount() const {
    // For example 120 users with 45 signed in gives 75. The result is never below 0.
    return std::max<qint64>(0, totalUsers - totalLoggedInUserLength());
}

int AnalyticsProvider::popularBookLength() const {
    if (!popularBookModel || !popularBookModel->rows)
        return 0;
    int count = 0;
    // Only rows whose dimension 1 is "tdl_download" count. downloadRowValue uses the same filter,
    // so its indexes match this length.
    for (const Model::Rows& row : *popularBookModel->rows)
        if (row.dimension(1) == std::optional<std::string>("tdl_download"))
            ++count;
    return count;
}

namespace {
QString downloadRowValue(const std::optional<Model::PopularBookModel>& model, int index,
                         std::size_t dimension, const QString& fallback) {
    // The index is first checked against all rows, then counted among download rows only. An index
    // past the last download row gets the fallback.
    if (!model || !model->rows || index < 0 || index >= int(model->rows->size()))
        return fallback;
    int count = 0;
    for (const Model::Rows& row : *model->rows) {
        if (row.dimension(1) != std::optional<std::string>("tdl_download"))
            continue;
        // For example index 1 selects the second download row.
        if (count++ == index) {
            const std::optional<std::string> value = row.dimension(dimension);
            return value ? QString::fromStdString(*value) : fallback;
        }
    }
    return fallback;
}

// A missing list or an index out of range gives "N/A".
template <class List, class Get> QString entryValue(const List* list, int index, Get get) {
    if (!list || index < 0 || index >= int(list->size()))
        return QStringLiteral("N/A");
    return QString::fromStdString(get((*list)[std::size_t(index)]));
}
} // namespace

QString AnalyticsProvider::getPopularBookName(int index) const {
    // Dimension 3 of a download row holds the book name and dimension 2 the author, as the two
    // getters read them.
    return downloadRowValue(popularBookModel, index, 3, QStringLiteral("No Book Name"));
}

QString AnalyticsProvider::getPopularBookAuthorName(int index) const {
    return downloadRowValue(popularBookModel, index, 2, QStringLiteral("No Author Name"));
}

QString AnalyticsProvider::loggedUserId(int index) const {
    return entryValue(loggedInUserSessionModel ? &loggedInUserSessionModel->loggedInUsers : nullptr, index,
                      [](const auto& user) { return user.first; });
}

QString AnalyticsProvider::loggedUserEmail(int index) const {
    return entryValue(loggedInUserSessionModel ? &loggedInUserSessionModel->loggedInUsers : nullptr, index,
                      [](const auto& user) { return user.second; });
}

QString AnalyticsProvider::nonLoggedUserId(int index) const {
    return entryValue(userComparisonResult ? &userComparisonResult->nonLoggedInUsers : nullptr, index,
                      [](const Model::EmailEntry& entry) { return entry.id; });
}

QString AnalyticsProvider::nonLoggedUserEmail(int index) const {
    return entryValue(userComparisonResult ? &userComparisonResult->nonLoggedInUsers : nullptr, index,
                      [](const Model::EmailEntry& entry) { return entry.email; });
}

QString AnalyticsProvider::siteUserId(int index) const {
    return entryValue(emailListModel ? &emailListModel->entries : nullptr, index,
                      [](const Model::EmailEntry& entry) { return entry.id; });
}

QString AnalyticsProvider::siteUserEmail(int index) const {
    return entryValue(emailListModel ? &emailListModel->entries : nullptr, index,
                      [](const Model::EmailEntry& entry) { return entry.email; });
}

QString AnalyticsProvider::studentID() const {
    const auto& model = individualAverageSessionDurationModel;
    // The id is read from dimension 3 of the first session row; with no rows it is empty.
    if (!model || !model->rows || model->rows->empty())
        return {};
    const std::optional<std::string> id = model->rows->front().dimension(3);
    return id ? QString::fromStdString(*id) : QString();
}

QString AnalyticsProvider::hoursMinutes(double seconds, bool longForm) {
    const auto [hours, minutes] = hoursAndMinutes(seconds);
    // For example 5430 s gives "1 h : 31 min" in long form and "1 h 31 m" in short form.
    return longForm ? QStringLiteral("%1 h : %2 min").arg(hours).arg(minutes)
                    : QStringLiteral("%1 h %2 m").arg(hours).arg(minutes);
}

QString AnalyticsProvider::weekdayText(double seconds) {
    const auto [hours, minutes] = hoursAndMinutes(seconds);
    // Minutes are not padded: 1 h 5 min reads "1.5" and 1 h 50 min reads "1.50".
    return QStringLiteral("%1.%2").arg(hours).arg(minutes);
}

QString AnalyticsProvider::totalHomeAverageSessionTime() const {
    const auto value = totalSeconds(averageSessionDurationModel);
    // With no total, the home text is empty while the full text reads "0 h : 0 min".
    return value ? hoursMinutes(secondsOf(value), false) : QString();
}

QString AnalyticsProvider::totalAverageSessionTime() const {
    const auto value = totalSeconds(averageSessionDurationModel);
    return value ? hoursMinutes(secondsOf(value), true) : QStringLiteral("0 h : 0 min");
}

QString AnalyticsProvider::totalIndividualHomeAverageSessionTime() const {
    const auto value = totalSeconds(individualAverageSessionDurationModel);
    return value ? hoursMinutes(secondsOf(value), false) : QString();
}

QString AnalyticsProvider::totalIndividualAverageSessionTime() const {
    const auto value = totalSeconds(individualAverageSessionDurationModel);
    return value ? hoursMinutes(secondsOf(value), true) : QStringLiteral("0 h : 0 min");
}

QString AnalyticsProvider::totalAverageSessionTime2() {
    // The notification is deferred and sent only when a text or the busiest day actually changed.
    if (storeWeekdayFigures(weekdayFigures(averageSessionDurationModel),
                            {&mondayTime, &tuesdayTime, &wednesdayTime, &thursdayTime, &fridayTime,
                             &saturdayTime, &sundayTime},
                            mostActiveDay))
        notifyAfterFrame();
    return mostActiveDay;
}

QString AnalyticsProvider::totalIndividualAverageSessionTime2() {
    if (storeWeekdayFigures(weekdayFigures(individualAverageSessionDurationModel),
                            {&individualMondayTime, &individualTuesdayTime, &individualWednesdayTime,
                             &individualThursdayTime, &individualFridayTime, &individualSaturdayTime,
                             &individualSundayTime},
                            individualMostActiveDay))
        notifyAfterFrame();
    return individualMostActiveDay;
}

QStringList AnalyticsProvider::topKeywordTerms() const {
    return rankedTerms(topSearchKeywordModel);
}

QStringList AnalyticsProvider::studentKeywordTerms() const {
    return rankedTerms(searchStudentModel);
}

QStringList AnalyticsProvider::weekdayTexts() const {
    return {mondayTime, tuesdayTime, wednesdayTime, thursdayTime, fridayTime, saturdayTime, sundayTime};
}

QStringList AnalyticsProvider::individualWeekdayTexts() const {
    return {individualMondayTime, individualTuesdayTime,  individualWednesdayTime, individualThursdayTime,
            individualFridayTime, individualSaturdayTime, individualSundayTime};
}

QString AnalyticsProvider::startDateFor(const QString& label) {
    // A label missing from the table starts at "yesterday".
    return startDates().value(label, QStringLiteral("yesterday"));
}

QString AnalyticsProvider::sessionsFilterFor(const QString& label) {
    return periodWord(label, false);
}

QString AnalyticsProvider::studentFilterFor(const QString& label) {
    return periodWord(label, true);
}

QString AnalyticsProvider::currentDataRangeChoice() const {
    return startDateFor(selectDateRangeValue);
}

QString AnalyticsProvider::currentIndividualDataRangeChoice() const {
    return startDateFor(individualDateRangeValue);
}

QString AnalyticsProvider::currentDateChoice() const {
    return sessionsFilterFor(selectDateRangeValue);
}

QString AnalyticsProvider::getSelectedFilterItem(const QString& label) const {
    return studentFilterFor(label);
}

// Resets to a signed-out state: models and token cleared, both labels back to "Day", every figure
// text emptied. m_rangeChoices is left as it is.
void AnalyticsProvider::forgetUser() {
    filterLoader = false;
    individualFilterLoader = false;
    allUserEmailModel.reset();
    emailListModel.reset();
    topSearchKeywordModel.reset();
    averageSessionDurationModel.reset();
    popularBookModel.reset();
    searchStudentModel.reset();
    individualAverageSessionDurationModel.reset();
    individualPopularBookModel.reset();
    userComparisonResult.reset();
    loggedInUserSessionModel.reset();
    totalUsers = 0;
    lastLoginModel.reset();
    accessToken.clear();
    selectDateRangeValue = QStringLiteral("Day");
    individualDateRangeValue = QStringLiteral("Day");
    for (QString* text :
         {&mostActiveDay, &mondayTime, &tuesdayTime, &wednesdayTime, &thursdayTime, &fridayTime,
          &saturdayTime, &sundayTime, &selectedUserId, &selectedEmailId, &individualMostActiveDay,
          &individualMondayTime, &individualTuesdayTime, &individualWednesdayTime, &individualThursdayTime,
          &individualFridayTime, &individualSaturdayTime, &individualSundayTime})
        text->clear();
    // A newer generation makes every answer still on its way a stale one.
    for (quint64& generation : m_generation)
        ++generation;
    // Failure flags are cleared, and notified is emitted directly instead of through notify().
    m_failed.fill(false);
    Q_EMIT notified();
}
