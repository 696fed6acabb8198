// tembrel-calibration: plays the calibration legs of every level at every
// start score and writes the table the program keeps of them, as C++.

#include "opponent/CalibrationTable.h"

#include <cinttypes>
#include <cstdio>
#include <string>

using namespace tembrel;

namespace {

constexpr const char *Usage = "Usage: tembrel-calibration OUTPUT.cpp\n"
                              "\n"
                              "Plays the legs of the level calibration (about a second in a\n"
                              "release build) and writes its table as C++ source to OUTPUT.cpp.\n";

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(Usage, argc == 2 && std::string(argv[1]) == "--help" ? stdout : stderr);
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    std::string text =
        "// Made by tembrel-calibration (the target \"calibration\"); do not edit.\n"
        "// Per start score, levels 1 to 10: legs, darts, points, darts counted for\n"
        "// the average, shortest and longest leg.\n"
        "\n"
        "#include \"opponent/CalibrationTable.h\"\n"
        "\n"
        "namespace tembrel {\n"
        "\n"
        "namespace {\n"
        "\n"
        "// clang-format off\n"
        "constexpr LevelFigures Table[CalibrationStarts.size()][10] = {\n";
    char line[160];
    for (const int start : CalibrationStarts) {
        std::snprintf(line, sizeof line, "    { // %d\n", start);
        text += line;
        for (int level = 1; level <= 10; ++level) {
            const LevelFigures f =
                calibrateLevel(level, start, calibrationLegs(level), CalibrationSeed);
            std::snprintf(line, sizeof line,
                          "        {%lld, %lld, %" PRId64 ", %" PRId64 ", %d, %d}, // %.2f\n",
                          f.legs, f.darts, f.points, f.averageDarts, f.shortest, f.longest,
                          f.average());
            text += line;
        }
        text += "    },\n";
    }
    text += "};\n"
            "// clang-format on\n"
            "\n"
            "} // namespace\n"
            "\n"
            "const LevelFigures *calibratedLevel(int start, int level)\n"
            "{\n"
            "    if (level < 1 || level > 10)\n"
            "        return nullptr;\n"
            "    for (std::size_t i = 0; i < CalibrationStarts.size(); ++i)\n"
            "        if (CalibrationStarts[i] == start)\n"
            "            return &Table[i][level - 1];\n"
            "    return nullptr;\n"
            "}\n"
            "\n"
            "} // namespace tembrel\n";

    std::FILE *out = std::fopen(argv[1], "w");
    if (!out || std::fputs(text.c_str(), out) < 0 || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
