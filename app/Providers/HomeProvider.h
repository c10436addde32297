#pragma once

#include "Model/Stored/SummaryInfo.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class Providers;

class HomeProvider : public QObject {
    Q_OBJECT
public:
    explicit HomeProvider(Providers* providers);

    // Set while a book opens; the book page shows a spinner instead of its Download button.
    bool loader() const { return m_loader; }
    void setLoader(bool value);

    // The label of the chosen home filter button: "Book", "Article", "All" or their French twins.
    QString selectUserFilterValue = QStringLiteral("All");
    void setSelectUserFilterValue(const QString& label);
    // The home filter as a type word: "book", "article" or "all".
    QString currentHomeChoice() const { return choiceOf(selectUserFilterValue); }
    // "Book" and "Livre" give "book", "Article" gives "article", any other label "all".
    static QString choiceOf(const QString& label);
    // Whether a publication type passes a choice: always for "all", else when the type,
    // lower-cased, contains the choice.
    static bool typeMatches(const QString& publicationType, const QString& choice);

    // The AI summaries of the box "tamsel_summaries" in key order, as last reloaded.
    std::vector<std::shared_ptr<const SummaryInfo>> summaryInfoList;

    // Keeps the signed-in user for the offline profile: opens the box "profileDatabase" and, when
    // it is empty, adds a profile record made from the user record (name "unknown" and e-mail
    // "not found" when missing). The box stays open. Raises when the box cannot be opened or
    // written.
    QCoro::Task<> addProfileInfo();
    // Stores a summary unless summaryInfoList already holds one with its id, then reloads the
    // list. Store errors pass to the caller.
    QCoro::Task<> addSingleSummaryDatabase(std::shared_ptr<const SummaryInfo> summary);
    // Replaces summaryInfoList with the box's records and notifies; errors reach the debug log only.
    QCoro::Task<> fetchSummaryDatabaseItems();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    Providers* m_providers;
    bool m_loader = false;
};
