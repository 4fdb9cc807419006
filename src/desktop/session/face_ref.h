#pragma once
// A face of a room named by the room's id and the face's surface key.

#include <string>

namespace qor::desktop {

/// One face: the room id and the surface key ("floor", "wall:2", …), both UTF-8.
struct FaceRef {
    std::string roomId;
    std::string surfaceKey;

    friend bool operator==(const FaceRef&, const FaceRef&) = default;
};

}  // namespace qor::desktop
