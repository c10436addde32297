/*
 * Registers the three stored-record adapters, each with its explicit type id, either with the
 * global store vorn::Vorn() or with a store passed in.
 */
#include "Model/Stored/StoredRecordAdapters.h"

#include "Model/Stored/BookInfoAdapter.h"
#include "Model/Stored/ProfileInfoAdapter.h"
#include "Model/Stored/SummaryInfoAdapter.h"
#include "store/VornImpl.h"

void registerStoredRecordAdapters() {
    registerStoredRecordAdapters(vorn::Vorn());
}

void registerStoredRecordAdapters(vorn::VornImpl& store) {
    store.registerAdapter(BookInfoAdapter(0));
    store.registerAdapter(SummaryInfoAdapter(3));
    store.registerAdapter(ProfileInfoAdapter(1));
}
