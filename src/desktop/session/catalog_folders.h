#pragma once
// What the session keeps of the factory catalogue folders it read: the factories, the packages
// still to be installed, and the rows of the installed package list.

#include <string>

#include "store/catalog_index.h"

namespace qor::desktop {

/// A factory named by a factory catalogue index.
struct VendorEntry {
    std::string id;
    std::string name;     ///< the factory's name; its id when the index gives none
    std::string logo;     ///< the logo file inside the catalogue folder; empty when there is none
    std::string version;  ///< the newest version among the index's packages of the factory
    bool awaitingConsent = false;

    friend bool operator==(const VendorEntry&, const VendorEntry&) = default;
};

/// A package a factory catalogue lists and the store does not hold at that version yet.
struct PendingPackage {
    std::string folder;  ///< the catalogue folder as it was given
    store::CatalogIndex::Package entry;
};

/// One installed package as the settings window lists it.
struct PackageRow {
    std::string id;
    std::string name;
    std::string vendor;  ///< the factory's display name when a factory index names it
    std::string version;
    bool isSigned = false;
    bool trusted = false;
    int itemCount = 0;  ///< articles and products of the merged catalogue that come from the package
};

}  // namespace qor::desktop
