#pragma once
// What an edit adds to the room check: the messages of the room after the edit that the room before
// it did not have. An edit that may be refused for them refuses with the first; one that is never
// refused (a plan edit) tells them all.

#include <string>
#include <vector>

namespace qor::model {

struct Room;

/// How the messages of two room checks are matched: word for word, or also as the same problem of
/// the same subject made no worse (an edit of the walls resizes what stands on them, and a problem
/// the room had may change its lengths and slopes as long as none of them grows).
enum class ProblemMatch { Exact, NoWorse };

/// The room check messages of `after`, in its order, that `before` does not have as often: each
/// problem the room already had excuses one message that matches it. Empty when the edit adds none.
std::vector<std::string> newRoomProblems(const Room& before, const Room& after, ProblemMatch match);

}  // namespace qor::model
