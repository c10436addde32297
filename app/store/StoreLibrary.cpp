// Anchor of the store library.
