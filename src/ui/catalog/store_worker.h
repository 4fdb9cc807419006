#pragma once
// The package store of a background pool thread, opened on first use. The installer and the mirror
// each keep one, shared with their running pool job so that the job keeps it alive.

#include <string>

#include "store/package_format.h"
#include "store/package_store.h"

namespace qor::ui {

/// A package store connection used by one pool thread, with the checks of its installs.
struct StoreWorker {
    store::PackageStore store;
    std::string root;  ///< the store's root folder, UTF-8
    store::PackageStoreConfig config;
    bool opened = false;
    std::string openError;  ///< the error of the last failed open

    /// Opens the store unless it is open; a failed open is tried again by the next call.
    bool ensureOpen();
};

}  // namespace qor::ui
