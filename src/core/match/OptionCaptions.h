#pragma once

#include <span>
#include <string_view>

namespace tembrel {

// One group of the options screen: its heading and the captions of its
// options. Indexes are 1-based, as the options are numbered on screen and in
// MatchOptions; the options, game and results screens all read them here.
struct OptionGroup {
    std::string_view heading;
    std::span<const std::string_view> captions;
    int defaultIndex;

    int count() const { return static_cast<int>(captions.size()); }
    // The caption of option index (1-based); empty for an index out of range.
    std::string_view caption(int index) const
    {
        return index >= 1 && index <= count() ? captions[index - 1] : std::string_view{};
    }
};

extern const OptionGroup LegsOptions;
extern const OptionGroup SetsOptions;
extern const OptionGroup StartOptions;
extern const OptionGroup LevelOptions;

// The start score of the "Start at" option index (1-based): 170, 301, 501,
// 701 or 1001; 0 for an index out of range.
int startScoreOf(int index);

} // namespace tembrel
