#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

// "Save" of a review form, shared by the desktop and the compact form: the checks with their
// toasts (a rating was chosen, then there is a text; spaces count as text), then the rating and,
// once the backend took it, the review. When both were taken: the thank-you, saved() and the form
// closed; a refusal or a failure keeps the form with the holder's message, and saving again sends
// only what was not taken (a rating already taken is not sent again unless the stars changed).
class ReviewSave : public QObject {
    Q_OBJECT
public:
    ReviewSave(QWidget* form, QString bookId);

    bool isSaving() const { return m_saving; }
    void save(std::optional<int> stars, const QString& text);

Q_SIGNALS:
    void savingChanged();
    void saved();

private:
    QCoro::Task<> send(int stars, QString text);

    QWidget* m_form;
    QString m_bookId;
    bool m_saving = false;
    std::optional<int> m_ratingTaken; // the stars the backend took from this form
};
