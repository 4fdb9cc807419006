#pragma once
// How tool messages, command labels and difference reports write lists of names, numbers and money:
// names in «», long lists cut with a count of the rest, at most two decimals with a decimal comma,
// and roubles with grouped digits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qor::cmd::api {

/// The first `limit` names, each in «», joined by ", ", then " и ещё N" for the N left out.
std::string joinLimited(const std::vector<std::string>& names, std::size_t limit);

/// A number with at most two decimals and a decimal comma, its digits ungrouped ("10000");
/// never "-0"; "NaN", "∞" and "−∞" when not finite.
std::string formatNumber(double value);

/// An amount of kopecks as "1 234 567,89 ₽", negative amounts with the minus sign "−".
std::string formatRoubles(std::int64_t kopecks);

}  // namespace qor::cmd::api
