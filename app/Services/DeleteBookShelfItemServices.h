#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// Removes one entry of the user's downloads; the outcome is shown as a toast.
class DeleteBookShelfItemServices {
public:
    QCoro::Task<> deleteItem(QString downloadId, QString credential, QString identity);
};
