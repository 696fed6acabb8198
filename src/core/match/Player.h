#pragma once

#include <array>
#include <cstddef>

namespace tembrel {

// Who: the person at the board or the Kestro Player. Every part of the
// program names a player with this type, never with a number.
enum class Player { You, Kestro };

// Both players, the person first, as the screens show them left to right.
inline constexpr std::array<Player, 2> Players{Player::You, Player::Kestro};

constexpr Player opponentOf(Player p)
{
    return p == Player::You ? Player::Kestro : Player::You;
}

// One value for each player, looked up by the player:
// legs[Player::Kestro], or {youValue, kestroValue} to set both.
template <typename T> struct PerPlayer {
    std::array<T, 2> values{};

    constexpr T &operator[](Player p) { return values[slot(p)]; }
    constexpr const T &operator[](Player p) const { return values[slot(p)]; }

    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }

    bool operator==(const PerPlayer &) const = default;

private:
    static constexpr std::size_t slot(Player p) { return p == Player::You ? 0 : 1; }
};

} // namespace tembrel
