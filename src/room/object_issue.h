#pragma once
// One placement problem of an object in a room, as the clearance and door checks report it.

#include <string>

namespace qor::model {

/// A placement problem: the object (or, for a door hitting a construction, the box) and the message.
struct ObjectIssue {
    std::string objectId;
    std::string text;        ///< translated and filled in
    bool clearance = false;  ///< true only for a blocked free zone

    friend bool operator==(const ObjectIssue&, const ObjectIssue&) = default;
};

}  // namespace qor::model
