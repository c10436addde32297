#pragma once

#include "BackendReply.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Removes one entry of the user's downloads.
class DeleteBookShelfItemServices {
public:
    // The answer of a 200; a rejected status or a failure otherwise.
    QCoro::Task<Outcome<BackendReply>> deleteItem(QString downloadId, KeyPair keys);
};
