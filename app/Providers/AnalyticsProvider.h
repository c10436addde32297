#pragma once

#include "Model/Analytics/AverageSessionDurationModel.h"
#include "Model/Analytics/EmailListModel.h"
#include "Model/Analytics/IndividualAverageSessionDurationModel.h"
#include "Model/Analytics/IndividualKeywordModel.h"
#include "Model/Analytics/IndividualPopularBookModel.h"
#include "Model/Analytics/LastLoginModel.h"
#include "Model/Analytics/LoggedInUserModel.h"
#include "Model/Analytics/LoggedInUserSessionModel.h"
#include "Model/Analytics/PopularBookModel.h"
#include "Model/Analytics/TopSearchKeywordModel.h"
#include "Model/Analytics/TotalUserModel.h"
#include "Model/Analytics/UserComparisonResult.h"
#include "Services/Outcome.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <optional>

class Providers;

// The state of the statistics view: the access token of the analytics sign-in, the reports and
// backend records that the statistics screens show, the chosen date ranges, loading flags,
// weekday figures and hover marks. Nothing of it is saved.
//
// Each request belongs to a family with a generation: an answer that arrives after a newer request
// of its family started (another range, another student) is dropped. A report answered with an
// error status holds no rows: its record is replaced by an empty one. A report that gets no answer
// it can read, and a backend request that fails or is answered with another status than 200, mark
// their family as failed, and the screens show an error there instead of an empty result. A 401 on
// any report means the token is no longer accepted: sessionExpired() tells the screens to close.
class AnalyticsProvider : public QObject {
    Q_OBJECT
public:
    enum class Request {
        TopKeywords,
        AverageSession,
        PopularBooks,
        LoggedInUsers,
        GroupUsers,
        StudentKeywords,
        StudentSessions,
        StudentBooks,
        LastLogin,
        WeekUsers,
        Count
    };

    explicit AnalyticsProvider(Providers* providers);

    // Fields, written through the operations below.
    bool filterLoader = false;
    bool individualFilterLoader = false;
    std::optional<Model::EmailListModel> allUserEmailModel;
    std::optional<Model::EmailListModel> emailListModel;
    std::optional<Model::TopSearchKeywordModel> topSearchKeywordModel;
    std::optional<Model::AverageSessionDurationModel> averageSessionDurationModel;
    std::optional<Model::PopularBookModel> popularBookModel;
    std::optional<Model::IndividualKeywordModel> searchStudentModel;
    std::optional<Model::IndividualAverageSessionDurationModel> individualAverageSessionDurationModel;
    std::optional<Model::IndividualPopularBookModel> individualPopularBookModel;
    std::optional<Model::UserComparisonResult> userComparisonResult;
    std::optional<Model::LoggedInUserSessionModel> loggedInUserSessionModel;
    qint64 totalUsers = 0;
    std::optional<Model::LastLoginModel> lastLoginModel;
    QString accessToken; // in memory only; never logged
    QString selectDateRangeValue = QStringLiteral("Day");
    QString mostActiveDay;
    QString mondayTime, tuesdayTime, wednesdayTime, thursdayTime, fridayTime, saturdayTime, sundayTime;
    QString individualDateRangeValue = QStringLiteral("Day");
    QString selectedUserId;
    QString selectedEmailId;
    QString individualMostActiveDay;
    QString individualMondayTime, individualTuesdayTime, individualWednesdayTime, individualThursdayTime,
        individualFridayTime, individualSaturdayTime, individualSundayTime;
    bool totalUserHovered = false, loggedUserHovered = false, nonLoggedUserHovered = false,
         averageSesHovered = false, topSearchHovered = false, popularHovered = false,
         individualHovered = false, individualAverageSesHovered = false, individualTopSearchHovered = false,
         individualPopularHovered = false, individualLastLoginHovered = false,
         individualLoginSessionHovered = false;

    // Forgets every report, the token and the selections of the signed-in user (sign-out); answers
    // still on their way are dropped.
    void forgetUser();

    // True when the last answer of the family was a failure or an error status.
    bool failed(Request request) const { return m_failed[index(request)]; }

    // Setters: each stores its argument and notifies.
    void setAllUserEmailModel(Model::EmailListModel model);
    void setTotalUsers(qint64 value);
    void setUserComparisonResult(Model::UserComparisonResult result);
    void setPopularBookServices(Model::PopularBookModel model);
    void setTopSearchKeywordModel(Model::TopSearchKeywordModel model);
    void setAverageSessionDurationModel(Model::AverageSessionDurationModel model);
    void setLoggedInUserSessionModel(Model::LoggedInUserSessionModel model);
    void setIndividualPopularBookModel(Model::IndividualPopularBookModel model);
    void setIndividualAverageSessionDurationModel(Model::IndividualAverageSessionDurationModel model);
    void setSearchStudentModel(Model::IndividualKeywordModel model);
    void setSelectedUserId(QString value);
    void setSelectedEmailId(QString value);
    void setIndividualFilterLoader(bool value);
    void setAccessToken(QString token);
    // Keeps nothing; only notifies.
    void setTotalUserModel(const Model::TotalUserModel& model);
    void setTotalUserModel(const Model::LoggedInUserModel& model);
    // Stores the flag and notifies after the current frame.
    void setFilterLoader(bool value);
    // Stores the per-student label and notifies after the frame; fetches nothing.
    void setIndividualDateRangeValue(QString label);
    // Stores the overview's label, notifies and starts its reload without waiting.
    void setSelectDateRangeValue(QString label);
    // Stores the per-student label, notifies and starts the student's reload.
    void setIndividualSelectDateRangeValue(QString studentId, QString label);

    // Hover marks of the tiles.
    void setTotalUser(bool value);
    void setLoggedUser(bool value);
    void setNonLoggedUser(bool value);
    void setAverageSes(bool value);
    void setTopSearch(bool value);
    void setPopular(bool value);
    void setIndividual(bool value);
    void setIndividualAverageSes(bool value);
    void setIndividualTopSearch(bool value);
    void setIndividualPopular(bool value);
    void setIndividualLastLogin(bool value);
    void setIndividualLoginSession(bool value);

    // Requests; each completes when its own work is done and never fails.
    QCoro::Task<> getTopSearchKeyword(QString startDate);
    QCoro::Task<> getAverageSession(QString startDate);
    QCoro::Task<> getPopularBook(QString startDate);
    QCoro::Task<> fetchLoggedInUserSessions(QString filter);
    QCoro::Task<> groupUserEmailData();
    QCoro::Task<> fetchUpdatedDateData();
    QCoro::Task<> getStudentData(QString startDate, QString studentId);
    QCoro::Task<> getIndividualAverageSession(QString startDate, QString studentId);
    QCoro::Task<> getIndividualPopularBook(QString startDate, QString studentId);
    QCoro::Task<> fetchLastLogin(QString studentId);
    void getDataIndividualSelectDateRangeValue(QString studentId);
    QCoro::Task<> getLoggedInUserData();
    QCoro::Task<> getTotalUserData();

    // The first load of the overview, for the range of the highlighted (first) range button:
    // stores its label, then the sessions, keywords, popular books and logged-in users one after
    // another, and the group's users alongside. True when at least one of them gave figures.
    QCoro::Task<bool> overviewFirstLoad(QString firstLabel);
    // The compact overview's first load: the same reports, then the two seven-day user reports and
    // the logged-in users.
    QCoro::Task<bool> compactFirstLoad(QString firstLabel);
    // A search of the per-student screen: last login, keywords, sessions, weekday figures, books
    // and login history, for the per-student range.
    void searchStudent(QString studentId);
    // The compact search: keywords, sessions, weekday figures and books only.
    void searchStudentCompact(QString studentId);

    // Derived values and row accessors.
    int totalLoggedInUserLength() const;
    int totalSiteUserLength() const;
    // The rows of the Non-Logged-in list and of its export: one for each user that the count below
    // says did not sign in, the comparison's users first and "N/A" past its end; none while the
    // signed-in users are unknown after a failure, and no more than maxListRows.
    int nonLoggedInUserLength() const;
    // How many users did not sign in: the backend's user count minus the logged-in users, 0 when
    // that is negative.
    qint64 nonLoggedInUserCount() const;
    // The most rows the Non-Logged-in list shows: the backend's count is only a number in a header.
    static constexpr int maxListRows = 100000;
    int popularBookLength() const;
    QString getPopularBookName(int index) const;
    QString getPopularBookAuthorName(int index) const;
    QString loggedUserId(int index) const;
    QString loggedUserEmail(int index) const;
    QString nonLoggedUserId(int index) const;
    QString nonLoggedUserEmail(int index) const;
    QString siteUserId(int index) const;
    QString siteUserEmail(int index) const;
    QString studentID() const;
    QString totalHomeAverageSessionTime() const;
    QString totalAverageSessionTime() const;
    QString totalIndividualHomeAverageSessionTime() const;
    QString totalIndividualAverageSessionTime() const;
    // Fill the weekday texts and the busiest day; notify after the frame when a figure changed.
    QString totalAverageSessionTime2();
    QString totalIndividualAverageSessionTime2();
    // The search terms of the group's and the student's keyword reports, as the chips show them.
    QStringList topKeywordTerms() const;
    QStringList studentKeywordTerms() const;
    // The weekday texts as the charts take them, Monday to Sunday.
    QStringList weekdayTexts() const;
    QStringList individualWeekdayTexts() const;
    QString currentDataRangeChoice() const;
    QString currentIndividualDataRangeChoice() const;
    QString currentDateChoice() const;
    QString getSelectedFilterItem(const QString& label) const;

    // Range mappings: the reports' start date and the two backend filter words of a label.
    static QString startDateFor(const QString& label);
    static QString sessionsFilterFor(const QString& label);
    static QString studentFilterFor(const QString& label);
    // Seconds as "<h> h <m> m" or "<h> h : <m> min", and as the weekday form "<h>.<m>".
    static QString hoursMinutes(double seconds, bool longForm);
    static QString weekdayText(double seconds);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
    // A report was refused as unauthorised: the access token has expired.
    void sessionExpired();

private:
    static constexpr std::size_t index(Request request) { return static_cast<std::size_t>(request); }
    quint64 begin(Request request) { return ++m_generation[index(request)]; }
    bool isCurrent(Request request, quint64 generation) const {
        return m_generation[index(request)] == generation;
    }
    // Marks the family's result and follows an expired token; true when the outcome holds a value.
    template <class T> bool settle(Request request, const Outcome<T>& outcome);
    // One report of a family: loader on, the request, its record kept when it is still the
    // family's latest and has a value, loader off. The request is told whether it is still wanted
    // (the family's latest), so that a report read in pages stops once it is not.
    template <class T>
    QCoro::Task<> runReport(Request request, bool individual,
                            std::function<QCoro::Task<Outcome<T>>(std::function<bool()>)> start,
                            std::function<void(T)> keep);
    // The first load of either overview; the compact one asks for the seven-day user reports too.
    QCoro::Task<bool> firstLoad(QString firstLabel, bool weekUsers);
    void compareUsers();
    void notify() { emit notified(); }
    void notifyAfterFrame();

    Providers* m_providers;
    std::array<quint64, static_cast<std::size_t>(Request::Count)> m_generation{};
    std::array<bool, static_cast<std::size_t>(Request::Count)> m_failed{};
    bool m_notifyQueued = false;
    // Counts the overview's range choices, so that a first load sees one made while it runs.
    quint64 m_rangeChoices = 0;
};
