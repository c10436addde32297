#pragma once

#include <QObject>

#include <functional>
#include <typeindex>
#include <vector>

// The frame's state holders. Each holder is declared once, in a fixed order, and created the
// first time something looks it up; it then lives as long as this object (the whole run).
class Providers : public QObject {
    Q_OBJECT
public:
    struct Declaration {
        std::type_index type;
        const char* name;
        std::function<QObject*(Providers*)> create;
    };

    explicit Providers(QObject* parent = nullptr);
    ~Providers() override;

    // The declarations in the order in which the holders are provided.
    static const std::vector<Declaration>& declarations();

    // The holder of type T, created on first use.
    template <class T> T* get() { return static_cast<T*>(lookup(std::type_index(typeid(T)))); }
    // The holder of type T when it exists already; never creates it.
    template <class T> T* existing() const { return static_cast<T*>(find(std::type_index(typeid(T)))); }
    int createdCount() const;

    // The holders of the frame around an object (a screen, or the holders themselves): the nearest
    // ancestor, or the object itself, that was attached with attach().
    static Providers* of(const QObject* context);
    void attach(QObject* scope);

    // The frame's end, before its screens and holders go: the store's pending work is finished
    // now, while everything that awaits it still exists, and the roads it resumes make no more
    // moves (isEnding()). Each call finishes what was asked for since the one before.
    void end();
    bool isEnding() const { return m_ending; }

Q_SIGNALS:
    void holderCreated(const char* name);

private:
    QObject* lookup(std::type_index type);
    QObject* find(std::type_index type) const;

    std::vector<QObject*> m_holders; // one slot per declaration, in declaration order
    bool m_ending = false;
};
