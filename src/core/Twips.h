#pragma once

namespace tembrel {

// The screens are laid out in twips, 1440 to the inch: 15 to a pixel at 96
// dots per inch. The bull-off measures its distances in them too, so this is
// the one place that says how many there are to a pixel.
inline constexpr double TwipsPerPixel = 15.0;

} // namespace tembrel
