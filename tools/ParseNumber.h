#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace tembrel {

// A command-line value as a number of type T. The whole text must be the
// number, in decimal, with a minus sign only where T has one; anything else,
// or a number out of T's range, gives nothing.
template <typename T> std::optional<T> parseNumber(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace tembrel
