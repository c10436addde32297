// Anchor of the item-model library.
