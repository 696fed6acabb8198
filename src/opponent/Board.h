#pragma once

namespace tembrel {

struct Neighbours {
    int anticlockwise;
    int clockwise;
};

// The sectors on either side of sector n (1 to 20) on the dartboard, read
// from BoardOrder. Any other n is a programming error: std::out_of_range.
Neighbours SectorNeighbours(int n);

} // namespace tembrel
