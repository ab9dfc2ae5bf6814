// Anchor for the shared precompiled test headers.
