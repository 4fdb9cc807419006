#include "surface/room_problems.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "model/room.h"
#include "surface/room_validation.h"

namespace qor::model {
namespace {

bool problemDigit(char c) { return c >= '0' && c <= '9'; }

// A room check message taken apart: its words with every figure in it turned into one '#', the
// figures that name something (a wall's number, a figure in a name) kept in the words, and the
// figures that measure how far the problem goes (a length in millimetres, a slope in per cent) set
// aside in their order.
struct ProblemWords {
    std::string words;
    std::vector<double> measures;
};

// A figure followed by " мм" or " %" measures the problem; any other names its subject.
bool measuresProblemAt(const std::string& message, std::size_t after)
{
    const std::string_view rest = std::string_view(message).substr(after);
    return rest.starts_with(" мм") || rest.starts_with(" %");
}

ProblemWords problemWords(const std::string& message)
{
    ProblemWords text;
    for (std::size_t k = 0; k < message.size(); ++k) {
        if (!problemDigit(message[k])) {
            text.words += message[k];
            continue;
        }
        // Digits with a decimal comma or point between them make one figure.
        std::string figure(1, message[k]);
        while (k + 1 < message.size() &&
               (problemDigit(message[k + 1]) || (k + 2 < message.size() && (message[k + 1] == ',' || message[k + 1] == '.') &&
                                                 problemDigit(message[k + 2]))))
        {
            const char c = message[++k];
            figure += c == ',' ? '.' : c;
        }
        double value = 0.0;
        std::from_chars(figure.data(), figure.data() + figure.size(), value);
        if (measuresProblemAt(message, k + 1)) {
            text.words += '#';
            text.measures.push_back(value);
        } else {
            text.words += figure;
        }
    }
    return text;
}

// Whether `after` is the problem `before` was, made no worse: the same words about the same
// subject, and no measure of it grown.
bool sameProblemNoWorse(const ProblemWords& before, const ProblemWords& after)
{
    if (before.words != after.words || before.measures.size() != after.measures.size()) return false;
    for (std::size_t k = 0; k < after.measures.size(); ++k)
        if (after.measures[k] > before.measures[k]) return false;
    return true;
}

}  // namespace

std::vector<std::string> newRoomProblems(const Room& before, const Room& after, ProblemMatch match)
{
    // Counted, not only looked up: a third twin of two niches that already overlap repeats their
    // message word for word, and is still a new problem. Each old problem excuses one new one.
    std::vector<std::string> old = checkRoom(before);
    std::vector<std::string> added;
    for (std::string& message : checkRoom(after)) {
        auto seen = std::find(old.begin(), old.end(), message);
        if (seen == old.end() && match == ProblemMatch::NoWorse) {
            const ProblemWords now = problemWords(message);
            seen = std::find_if(old.begin(), old.end(),
                                [&now](const std::string& was) { return sameProblemNoWorse(problemWords(was), now); });
        }
        if (seen == old.end())
            added.push_back(std::move(message));
        else
            old.erase(seen);
    }
    return added;
}

}  // namespace qor::model
