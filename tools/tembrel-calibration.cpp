// tembrel-calibration: plays the Kestro Player's levels through the match
// engine and writes a table the program keeps of them, as C++: the levels'
// legs at every start score, or with --finishes their checkout attempts in
// every range of checkout practice.

#include "opponent/CalibrationTable.h"
#include "practice/FinishCalibration.h"
#include "practice/FinishTable.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>

using namespace tembrel;

namespace {

constexpr const char *Usage =
    "Usage: tembrel-calibration [--finishes] OUTPUT.cpp\n"
    "\n"
    "Plays the legs of the level calibration (about a second in a release\n"
    "build) and writes its table as C++ source to OUTPUT.cpp. With\n"
    "--finishes, plays the levels' checkout attempts at every finish instead\n"
    "and writes the table of their finishes per range of checkout practice.\n";

// A generated source: its head (the comment and the includes), the table
// in an unnamed namespace, left as written by clang-format, and the lookup.
std::string source(std::string_view head, std::string_view table, std::string_view lookup)
{
    std::string text(head);
    text += "\n"
            "namespace tembrel {\n"
            "\n"
            "namespace {\n"
            "\n"
            "// clang-format off\n";
    text += table;
    text += "// clang-format on\n"
            "\n"
            "} // namespace\n"
            "\n";
    text += lookup;
    text += "\n"
            "} // namespace tembrel\n";
    return text;
}

std::string levelTable()
{
    std::string table = "constexpr LevelFigures Table[CalibrationStarts.size()][10] = {\n";
    char line[160];
    for (const int start : CalibrationStarts) {
        std::snprintf(line, sizeof line, "    { // %d\n", start);
        table += line;
        for (int level = 1; level <= 10; ++level) {
            const LevelFigures f =
                calibrateLevel(level, start, calibrationLegs(level), CalibrationSeed);
            std::snprintf(line, sizeof line,
                          "        {%lld, %lld, %" PRId64 ", %" PRId64 ", %d, %d}, // %.2f\n",
                          f.legs, f.darts, f.points, f.averageDarts, f.shortest, f.longest,
                          f.average());
            table += line;
        }
        table += "    },\n";
    }
    table += "};\n";
    return source("// Made by tembrel-calibration (the target \"calibration\"); do not edit.\n"
                  "// Per start score, levels 1 to 10: legs, darts, points, darts counted for\n"
                  "// the average, shortest and longest leg.\n"
                  "\n"
                  "#include \"opponent/CalibrationTable.h\"\n",
                  table,
                  "const LevelFigures *calibratedLevel(int start, int level)\n"
                  "{\n"
                  "    if (level < 1 || level > 10)\n"
                  "        return nullptr;\n"
                  "    for (std::size_t i = 0; i < CalibrationStarts.size(); ++i)\n"
                  "        if (CalibrationStarts[i] == start)\n"
                  "            return &Table[i][level - 1];\n"
                  "    return nullptr;\n"
                  "}\n");
}

std::string finishTable()
{
    std::string table = "constexpr FinishFigures Table[10][CheckoutRanges.size()] = {\n";
    char line[160];
    for (int level = 1; level <= 10; ++level) {
        std::snprintf(line, sizeof line, "    { // level %d\n", level);
        table += line;
        for (const FinishFigures &f : calibrateFinishes(level, FinishAttemptsPerRest, FinishSeed)) {
            std::snprintf(line, sizeof line, "        {%lld, %lld, %lld}, // %.1f %%, %.2f darts\n",
                          f.attempts, f.finishes, f.darts, 100.0 * f.share(), f.dartsPerFinish());
            table += line;
        }
        table += "    },\n";
    }
    table += "};\n";
    return source("// Made by tembrel-calibration --finishes (the target \"calibration\"); do not\n"
                  "// edit. Per level, each range of checkout practice: attempts, finishes and\n"
                  "// the darts of the finishes.\n"
                  "\n"
                  "#include \"practice/FinishTable.h\"\n"
                  "\n"
                  "#include <cstddef>\n",
                  table,
                  "const FinishFigures *levelFinishes(int level, CheckoutRange range)\n"
                  "{\n"
                  "    const auto index = static_cast<std::size_t>(range);\n"
                  "    if (level < 1 || level > 10 || index >= CheckoutRanges.size())\n"
                  "        return nullptr;\n"
                  "    return &Table[level - 1][index];\n"
                  "}\n");
}

} // namespace

int main(int argc, char **argv)
{
    const bool help = argc == 2 && std::string_view(argv[1]) == "--help";
    const bool finishes = argc == 3 && std::string_view(argv[1]) == "--finishes";
    const char *output = argv[argc - 1];
    if (help || (argc != 2 && !finishes) || output[0] == '-') {
        std::fputs(Usage, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    const std::string text = finishes ? finishTable() : levelTable();

    std::FILE *out = std::fopen(output, "w");
    if (!out || std::fputs(text.c_str(), out) < 0 || std::fclose(out) != 0) {
        std::perror(output);
        return 1;
    }
    return 0;
}
