#pragma once

#include "Model/GeUserReadingListModel.h"
#include "Model/SelectedReadingListModel.h"

#include <optional>
#include <vector>

#include <QObject>

class Providers;

class ReadingListProvider : public QObject {
    Q_OBJECT
public:
    explicit ReadingListProvider(Providers* providers);

    // Written by the reading-list requests without notifying.
    std::optional<Model::GeUserReadingListModel> _geUserReadingListModel;
    std::optional<std::vector<Model::SelectedReadingListModel>> selectedReadingList;

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
