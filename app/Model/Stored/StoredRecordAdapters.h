#pragma once

namespace vorn {
class VornImpl;
}

// Registers the adapters of the stored records with the store, in the order BookInfoAdapter
// (type id 0), SummaryInfoAdapter (3), ProfileInfoAdapter (1). Call once at start-up, before
// the store's home folder is set and before any box is opened.
void registerStoredRecordAdapters();
void registerStoredRecordAdapters(vorn::VornImpl& store);
