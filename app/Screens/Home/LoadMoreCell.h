#pragma once

#include <QWidget>

#include <functional>

// The last cell of the compact result lists: the button "Load more", or the large spinner while
// the next page is fetched.
class LoadMoreCell : public QWidget {
    Q_OBJECT
public:
    LoadMoreCell(bool loading, std::function<void()> onTap, QWidget* parent = nullptr);
};
