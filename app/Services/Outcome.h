#pragma once

#include <QString>

#include <optional>
#include <utility>

// How a request ended.
enum class OutcomeKind {
    Value,    // it succeeded and its answer was read
    Rejected, // the backend answered with a status other than success
    Failed,   // it failed (transport, address, limits) or its answer could not be read
    Outdated, // it was answered after the session it started in had ended: nobody acts on it
};

// What a service hands back to its caller: the value it read, or why there is none. The caller
// decides what the user sees of it; a service only writes its debug lines. A request whose answer
// counts whatever its status (the favourite, review and rating posts, the reset steps) gives
// that answer as its value.
template <class T> class Outcome {
public:
    Outcome(T value) : m_kind(OutcomeKind::Value), m_value(std::move(value)) {}

    // A request may name the refusal for its caller's debug line ("Failed to fetch …").
    static Outcome rejected(int status, QString description = QString()) {
        return Outcome(OutcomeKind::Rejected, status, std::move(description));
    }
    // The description is for a debug line: it never holds an address, a body or a secret.
    static Outcome failed(QString description) {
        return Outcome(OutcomeKind::Failed, 0, std::move(description));
    }
    // An answer (or failure) that came after its session had ended; it shows nothing.
    static Outcome outdated() { return Outcome(OutcomeKind::Outdated, 0, QString()); }
    // The same failure for a value of another type; other holds no value.
    template <class U> static Outcome failureOf(const Outcome<U>& other) {
        return Outcome(other.kind(), other.status(), other.description());
    }

    OutcomeKind kind() const { return m_kind; }
    bool hasValue() const { return m_value.has_value(); }
    explicit operator bool() const { return hasValue(); }
    bool isRejected() const { return m_kind == OutcomeKind::Rejected; }
    bool isFailed() const { return m_kind == OutcomeKind::Failed; }
    bool isOutdated() const { return m_kind == OutcomeKind::Outdated; }

    const T& operator*() const& { return *m_value; }
    T& operator*() & { return *m_value; }
    T&& operator*() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }
    // The value, or nothing.
    const std::optional<T>& value() const { return m_value; }

    // The status of a rejected answer; 0 otherwise.
    int status() const { return m_status; }
    // What failed; empty unless the outcome is a failure or a named refusal.
    const QString& description() const { return m_description; }

private:
    Outcome(OutcomeKind kind, int status, QString description)
        : m_kind(kind), m_status(status), m_description(std::move(description)) {}

    OutcomeKind m_kind;
    std::optional<T> m_value;
    int m_status = 0;
    QString m_description;
};
