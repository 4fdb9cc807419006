#pragma once
// Default height of a catalogue product's underside above the floor, from its kind, category, size
// and the Russian word stems of its name.

#include <string_view>

namespace qor::model {

struct Asset;

/// True when the asset's name contains the stem as a byte-exact substring (no case folding). Stems
/// leave out a word's first letter, so they match it capitalised or not.
bool nameHas(const Asset& a, std::string_view stem);
/// The default mounting height in mm of any product, never negative; the first matching rule decides.
double defaultMountHeight(const Asset& a);
/// The default mounting height of a bathroom accessory (category "accessory" and its subcategories).
double accessoryMountHeight(const Asset& a);
/// The default mounting height of a mixer (category "plumbing.mixer").
double mixerMountHeight(const Asset& a);

}  // namespace qor::model
