#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tembrel {

// The advice for a rest that cannot be finished with three darts.
inline constexpr std::string_view NotPossible = "Niet mogelijk";

namespace detail {

inline constexpr int HighestCheckout = 170;

// One entry per rest score, indexed by the rest score itself, so an answer
// costs one lookup. Rests 0 and 1 have no finish and keep the empty text.
inline constexpr std::array<std::string_view, HighestCheckout + 1> Routes = {
    "",                // 0
    "",                // 1
    "D1",              // 2
    "S1 - D1",         // 3
    "D2",              // 4
    "S1 - D2",         // 5
    "D3",              // 6
    "S3 - D2",         // 7
    "D4",              // 8
    "S1 - D4",         // 9
    "D5",              // 10
    "S3 - D4",         // 11
    "D6",              // 12
    "S5 - D4",         // 13
    "D7",              // 14
    "S7 - D4",         // 15
    "D8",              // 16
    "S1 - D8",         // 17
    "D9",              // 18
    "S3 - D8",         // 19
    "D10",             // 20
    "S5 - D8",         // 21
    "D11",             // 22
    "S7 - D8",         // 23
    "D12",             // 24
    "S9 - D8",         // 25
    "D13",             // 26
    "S11 - D8",        // 27
    "D14",             // 28
    "S13 - D8",        // 29
    "D15",             // 30
    "S15 - D8",        // 31
    "D16",             // 32
    "S1 - D16",        // 33
    "D17",             // 34
    "S3 - D16",        // 35
    "D18",             // 36
    "S5 - D16",        // 37
    "D19",             // 38
    "S7 - D16",        // 39
    "D20",             // 40
    "S9 - D16",        // 41
    "S10 - D16",       // 42
    "S11 - D16",       // 43
    "S12 - D16",       // 44
    "S13 - D16",       // 45
    "S14 - D16",       // 46
    "S15 - D16",       // 47
    "S16 - D16",       // 48
    "S17 - D16",       // 49
    "S18 - D16",       // 50
    "S19 - D16",       // 51
    "S20 - D16",       // 52
    "S13 - D20",       // 53
    "S18 - D18",       // 54
    "S15 - D20",       // 55
    "S16 - D20",       // 56
    "S17 - D20",       // 57
    "S18 - D20",       // 58
    "S19 - D20",       // 59
    "S20 - D20",       // 60
    "T15 - D8",        // 61
    "T10 - D16",       // 62
    "T13 - D12",       // 63
    "T16 - D8",        // 64
    "T11 - D16",       // 65
    "T10 - D18",       // 66
    "T17 - D8",        // 67
    "T12 - D16",       // 68
    "T11 - D18",       // 69
    "T18 - D8",        // 70
    "T13 - D16",       // 71
    "T12 - D18",       // 72
    "T19 - D8",        // 73
    "T14 - D16",       // 74
    "T13 - D18",       // 75
    "T20 - D8",        // 76
    "T15 - D16",       // 77
    "T14 - D18",       // 78
    "T13 - D20",       // 79
    "T16 - D16",       // 80
    "T15 - D18",       // 81
    "T14 - D20",       // 82
    "T17 - D16",       // 83
    "T16 - D18",       // 84
    "T15 - D20",       // 85
    "T18 - D16",       // 86
    "T17 - D18",       // 87
    "T16 - D20",       // 88
    "T19 - D16",       // 89
    "T18 - D18",       // 90
    "T17 - D20",       // 91
    "T20 - D16",       // 92
    "T19 - D18",       // 93
    "T18 - D20",       // 94
    "T19 - D19",       // 95
    "T20 - D18",       // 96
    "T19 - D20",       // 97
    "T20 - D19",       // 98
    "T20 - S7 - D16",  // 99
    "T20 - D20",       // 100
    "T17 - BE",        // 101
    "T20 - S10 - D16", // 102
    "T20 - S11 - D16", // 103
    "T18 - BE",        // 104
    "T19 - S16 - D16", // 105
    "T20 - S14 - D16", // 106
    "T19 - BE",        // 107
    "T20 - S16 - D16", // 108
    "T20 - S17 - D16", // 109
    "T20 - BE",        // 110
    "T20 - S19 - D16", // 111
    "T20 - S20 - D16", // 112
    "T20 - S13 - D20", // 113
    "T20 - S14 - D20", // 114
    "T20 - S15 - D20", // 115
    "T20 - S16 - D20", // 116
    "T20 - S17 - D20", // 117
    "T20 - S18 - D20", // 118
    "T20 - S19 - D20", // 119
    "T20 - S20 - D20", // 120
    "T20 - T15 - D8",  // 121
    "T20 - T10 - D16", // 122
    "T20 - T9 - D18",  // 123
    "T20 - T16 - D8",  // 124
    "T20 - T11 - D16", // 125
    "T20 - T10 - D18", // 126
    "T20 - T17 - D8",  // 127
    "T20 - T20 - D4",  // 128
    "T20 - T11 - D18", // 129
    "T20 - T18 - D8",  // 130
    "T20 - T13 - D16", // 131
    "T20 - T12 - D18", // 132
    "T20 - T19 - D8",  // 133
    "T20 - T14 - D16", // 134
    "T20 - T13 - D18", // 135
    "T20 - T20 - D8",  // 136
    "T20 - T15 - D16", // 137
    "T20 - T14 - D18", // 138
    "T20 - T13 - D20", // 139
    "T20 - T16 - D16", // 140
    "T20 - T15 - D18", // 141
    "T20 - T14 - D20", // 142
    "T20 - T17 - D16", // 143
    "T18 - T18 - D18", // 144
    "T20 - T15 - D20", // 145
    "T20 - T18 - D16", // 146
    "T19 - T18 - D18", // 147
    "T20 - T16 - D20", // 148
    "T20 - T19 - D16", // 149
    "T20 - T18 - D18", // 150
    "T20 - T17 - D20", // 151
    "T20 - T20 - D16", // 152
    "T20 - T19 - D18", // 153
    "T20 - T18 - D20", // 154
    "T20 - T19 - D19", // 155
    "T20 - T20 - D18", // 156
    "T20 - T19 - D20", // 157
    "T20 - T20 - D19", // 158
    NotPossible,       // 159
    "T20 - T20 - D20", // 160
    "T20 - T17 - BE",  // 161
    NotPossible,       // 162
    NotPossible,       // 163
    "T20 - T18 - BE",  // 164
    NotPossible,       // 165
    NotPossible,       // 166
    "T20 - T19 - BE",  // 167
    NotPossible,       // 168
    NotPossible,       // 169
    "T20 - T20 - BE",  // 170
};

} // namespace detail

// The advised checkout for a rest score: a route of one to three dart codes
// joined by " - " (e.g. "T20 - T20 - BE") for the rests 2 to 170 that have
// one, NotPossible above 170 and for the seven rests without a route, and
// the empty text for 1 and below. Any 16-bit value is accepted. Known at
// compile time, so the Kestro Player's targets are worked out in advance.
constexpr std::string_view GetSuggestion(int rest)
{
    if (rest > detail::HighestCheckout)
        return NotPossible;
    if (rest < 2)
        return {};
    return detail::Routes[static_cast<std::size_t>(rest)];
}

// Whether three darts can finish rest: it has a route, so it is 2 to 170
// and none of the seven rests without one (159, 162, 163, 165, 166, 168, 169).
constexpr bool HasCheckout(int rest)
{
    const std::string_view advice = GetSuggestion(rest);
    return !advice.empty() && advice != NotPossible;
}

// The advice shown beside a rest: its route, or nothing when three darts
// cannot finish it.
constexpr std::string_view adviceFor(int rest)
{
    return HasCheckout(rest) ? GetSuggestion(rest) : std::string_view{};
}

} // namespace tembrel
