#pragma once
// Typed lengths and numbers: input fields and tool arguments accept short arithmetic with units
// ("2400-60", "1,2 м", "2 м 40 см", "45°") instead of a bare number.

#include <cstddef>
#include <string>
#include <string_view>

namespace qor {

/// The unit of a bare number in a typed length.
enum class LengthUnit : int { mm = 0, cm = 1, m = 2, inch = 3 };

/// Millimetres per unit; 1 for millimetres and for any value outside the enumeration.
double unitScale(LengthUnit unit);

/// The outcome of evaluating a typed text: the value when ok, else a translated message.
struct ExprResult {
    double value = 0.0;
    bool ok = false;
    std::string error;
};

/// Evaluates a typed length to millimetres; bare leading numbers are in the default unit.
ExprResult evalLength(std::string_view text, LengthUnit defaultUnit);

/// Evaluates a plain number, such as an angle in degrees ("°" and "град" are allowed).
ExprResult evalNumber(std::string_view text);

/// Reads one number as a field that takes no expression does: an optional sign, digits grouped by
/// threes with a space, a no-break or a narrow no-break space, and "," or "." before the decimals;
/// blanks around it are ignored. The refusals are those of `evalLength`.
ExprResult evalPlainNumber(std::string_view text);

/// Reads a count as every count field does: a number as `evalPlainNumber` reads it that is whole.
/// No exponent is read by either: "1e9" is refused as typed lengths refuse it.
ExprResult evalCount(std::string_view text);

/// Whether the text, blanks around it aside, is one number as `evalPlainNumber` reads it.
bool isPlainNumber(std::string_view text);

/// The byte length of the minus sign the text starts with, the hyphen "-" or the sign "−" (U+2212)
/// the program itself writes; 0 when it starts with neither.
std::size_t minusSignLength(std::string_view text);

/// The refusal of a typed text as a field shows it: the text as typed, then the evaluator's error
/// («1e9»: Непонятный символ «e»), or only the error for a blank text; where a blank between digits
/// does not part them in groups of three, that blank is the character at fault and the refusal
/// says so.
std::string typedRefusal(std::string_view text, const ExprResult& result);

}  // namespace qor
