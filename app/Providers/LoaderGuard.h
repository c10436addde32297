#pragma once

#include <QPointer>

// Sets a holder's loader flag for the life of one operation and clears it on every exit; a holder
// gone with its frame is left alone.
template <class Holder> class LoaderGuard {
public:
    explicit LoaderGuard(Holder* holder) : m_holder(holder) { holder->setLoader(true); }
    ~LoaderGuard() {
        if (m_holder)
            m_holder->setLoader(false);
    }
    LoaderGuard(const LoaderGuard&) = delete;
    LoaderGuard& operator=(const LoaderGuard&) = delete;
    bool alive() const { return !m_holder.isNull(); }

private:
    QPointer<Holder> m_holder;
};
