#pragma once
// What a drawing tool says where its setting does not fit the wall under the pointer: a door, window
// or niche wider than the wall, which the tool would not place or its call would refuse.

#include <string>

namespace qor::desktop {

/// What the tool makes.
enum class ToolThing { Door, Window, Niche };

/// Why the thing `width` mm wide does not go into the wall `length` mm long under the pointer, each
/// figure bound to its unit by a no-break space: "Дверь 5 000 мм не помещается в стену 2 200 мм —
/// уменьшите ширину".
std::string widthMisfit(ToolThing thing, double width, double length);

}  // namespace qor::desktop
