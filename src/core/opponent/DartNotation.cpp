#include "opponent/DartNotation.h"

#include "Dialogs.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tembrel {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal number at the start of text ("20", "2.5", ".5"), or 0 when the
// text does not start with one. Signs, blanks, exponents and words such as
// "inf" are not part of a dart's number and end the reading.
double leadingNumber(std::string_view text)
{
    const bool startsWithNumber =
        !text.empty() &&
        (isDigit(text[0]) || (text[0] == '.' && text.size() > 1 && isDigit(text[1])));
    if (!startsWithNumber)
        return 0.0;

    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double, or a fraction too small for one: the
        // integer part tells which.
        for (const char *c = text.data(); c != end && *c != '.'; ++c)
            if (*c != '0')
                return std::numeric_limits<double>::infinity();
        return 0.0;
    }
    return value;
}

// The points (never negative) rounded to the nearest integer, ties to even,
// and held to the 16-bit range: a code with an absurd number scores 32767.
std::int16_t toPoints(double points)
{
    if (!(points < 32767.5))
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::lrint(points)); // default rounding mode: ties to even
}

} // namespace

std::int16_t ScoreDart(std::string_view code, Dialogs &dialogs)
{
    const char first = code.empty() ? '\0' : code[0];
    const char letter =
        (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;

    // The letter comes first, so blanks around the code cannot change the
    // number read after it: the number is read straight from the code.
    int factor = 0;
    switch (letter) {
    case 'T': factor = 3; break;
    case 'D': factor = 2; break;
    case 'S': factor = 1; break;
    case 'B': return code.size() == 1 ? 25 : 50;
    case 'N': return 0;
    default: dialogs.show(errorBox("Problem during counting\r\nWrong score")); return 0;
    }
    return toPoints(leadingNumber(code.substr(1)) * factor);
}

} // namespace tembrel
