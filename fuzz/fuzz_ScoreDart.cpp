// libFuzzer target: ScoreDart with any text. It must not crash or overstep
// (the sanitizers watch), must score what it promises for the codes it
// knows, and must show its error box exactly for a code whose first letter
// it does not know.

#include "Dialogs.h"
#include "opponent/DartNotation.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Answers every box with OK and counts the boxes.
class OkDialogs final : public tembrel::Dialogs {
public:
    int boxes = 0;
    tembrel::MessageBox last;

    tembrel::Answer show(const tembrel::MessageBox &box) override
    {
        ++boxes;
        last = box;
        return tembrel::Answer::Ok;
    }
    int askNumberOfDarts(int) override { return 3; }
};

[[noreturn]] void broken(const char *rule, std::string_view code, int points)
{
    std::fprintf(stderr, "ScoreDart(\"%.*s\") = %d: %s\n", static_cast<int>(code.size()),
                 code.data(), points, rule);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view code(reinterpret_cast<const char *>(data), size);
    OkDialogs dialogs;
    const int points = tembrel::ScoreDart(code, dialogs);

    if (points < 0)
        broken("a dart never scores below 0", code, points);
    const char first = code.empty() ? '\0' : code[0];
    const char letter = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 32) : first;
    const bool known =
        letter == 'T' || letter == 'D' || letter == 'S' || letter == 'B' || letter == 'N';
    if (known != (dialogs.boxes == 0) || dialogs.boxes > 1)
        broken("the error box shows exactly for an unknown first letter", code, points);
    if (!known) {
        const tembrel::MessageBox box{"Problem during counting\r\nWrong score", "Error",
                                      tembrel::Buttons::Ok, tembrel::Icon::Critical};
        if (dialogs.last != box || points != 0)
            broken("an unknown code shows \"Problem during counting\" and scores 0", code, points);
    }
    if (letter == 'B' && points != (code.size() == 1 ? 25 : 50))
        broken("\"B\" scores 25 and any longer B code 50", code, points);
    if (letter == 'N' && points != 0)
        broken("an N code scores 0", code, points);

    // A ring letter and a plain number: the number times the ring's factor.
    if ((letter == 'T' || letter == 'D' || letter == 'S') && code.size() >= 2 && code.size() <= 5) {
        int number = 0;
        bool plain = true;
        for (char c : code.substr(1)) {
            plain = plain && c >= '0' && c <= '9';
            number = number * 10 + (c - '0');
        }
        const int factor = letter == 'T' ? 3 : letter == 'D' ? 2 : 1;
        if (plain && points != number * factor)
            broken("a ring letter and a number score the number times the ring", code, points);
    }
    return 0;
}
