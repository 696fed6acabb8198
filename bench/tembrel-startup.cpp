// tembrel-startup: how Tembrel's start-up compares with the least a Qt
// program can do, measured side by side in one run.
//
// Each round starts fresh processes, one after the other:
//   bare     a QApplication and a bare QWidget of 605 x 221, shown and
//            painted once: the toolkit's own floor, which draws no text;
//   form     tembrel-plain-form, beside this program: the options screen's
//            text in a plain Qt Widgets form, the fair limit;
//   tembrel  the program's start-up as main.cpp does it, up to the options
//            screen shown and painted once;
//   before   (with --before) the same, from another build of this program,
//            so a change is measured before and after in one run;
//   game     the same start-up, then the game screen opened as after the
//            bull-off decision, up to its first paint; the press on the
//            bull-off's board comes as soon as the board is painted;
//   game-reaction  the same, with the press 250 ms after the board is
//            painted, about the quickest a person aims and clicks: what the
//            program does while the person aims counts no more.
// The time of the start-ups runs from just before the process is created to
// the moment the child reports its first paint through a pipe; the game
// screen is timed inside its process, from the bull-off's decision to the
// first paint. Peak memory is the child's VmHWM at its first paint.
//
// The parent is plain C++: it never loads Qt, so it disturbs nothing.

#include "ApplicationSetUp.h"
#include "Dialogs.h"
#include "FontConfigWarmUp.h"
#include "ScreenFlow.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmKestroPlayer.h"

#include "FirstPaintReport.h"
#include "ParseNumber.h"

// With TEMBREL_STARTUP_CALLGRIND defined, callgrind counts only the game
// screen's opening: valgrind --tool=callgrind --collect-atstart=no
// tembrel-startup --child game --fd 1
#ifdef TEMBREL_STARTUP_CALLGRIND
#include <valgrind/callgrind.h>
#define TOGGLE_COLLECT CALLGRIND_TOGGLE_COLLECT
#else
#define TOGGLE_COLLECT
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using namespace tembrel;

namespace {

constexpr const char *Usage =
    "Usage: tembrel-startup [--rounds N] [--platform NAME] [--before PROGRAM] [--table]\n"
    "\n"
    "Starts, N times each and alternating, a bare Qt widget of 605 x 221, a plain\n"
    "Qt form with the options screen's text (tembrel-plain-form) and Tembrel up to\n"
    "its options screen, each in a fresh process, and prints the median time to\n"
    "the first paint and the median peak memory of each, with Tembrel's ratios to\n"
    "both; then the median time to open the game screen after the bull-off\n"
    "decision, with the press on the bull-off's board at once and after a quick\n"
    "person's 250 ms.\n"
    "\n"
    "  --rounds N        rounds, 1 to 1000 (default 15)\n"
    "  --platform NAME   the Qt platform of the children: offscreen (the default,\n"
    "                    unless QT_QPA_PLATFORM is set) or xcb (under Xvfb or X)\n"
    "  --before PROGRAM  another build's tembrel-startup: its Tembrel start-up runs\n"
    "                    in every round too, as \"Tembrel before\"\n"
    "  --table           only the rows of the performance table, tab-separated:\n"
    "                    figure, goal, measured, ratio\n"
    "  --help            this text\n";

// --- The child: one start-up, reported through a pipe -------------------

using startup::FirstPaint;
using startup::processCpuMs;
using startup::report;
using startup::reportAndEnd;

// How long the person takes to press on the bull-off's board in the
// game-reaction mode.
constexpr int ReactionMs = 250;

// Stands in for the bull-off's message box: the verdict is answered at
// once, and the clocks start as the box closes.
class DecisionClock final : public Dialogs {
public:
    Answer show(const MessageBox &) override
    {
        m_cpuAtDecision = processCpuMs();
        m_clock.start();
        TOGGLE_COLLECT;
        return Answer::Ok;
    }
    int askNumberOfDarts(int) override { return 3; }

    double elapsedMs() const { return static_cast<double>(m_clock.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return processCpuMs() - m_cpuAtDecision; }

private:
    QElapsedTimer m_clock;
    double m_cpuAtDecision = 0;
};

int runChild(std::string_view mode, int fd, int argc, char **argv)
{
    // Tembrel's main() starts with the font configuration's warm-up.
    std::optional<FontConfigWarmUp> fontConfig;
    if (mode != "bare")
        fontConfig.emplace();
    QApplication app(argc, argv);
    if (fontConfig)
        fontConfig->wait();

    if (mode == "bare") {
        QWidget widget;
        widget.setFixedSize(605, 221);
        FirstPaint painted(&widget, reportAndEnd(fd));
        widget.show();
        return app.exec();
    }

    // The program's start-up, as main.cpp does it; the game mode answers
    // the bull-off's verdict itself.
    DecisionClock decision;
    ScreenFlow::Seams seams;
    if (mode == "game" || mode == "game-reaction")
        seams.bullOffDialogs = &decision;
    setUpApplication();
    keepWindowSizes();
    ScreenFlow flow(seams);
    QObject::connect(&flow, &ScreenFlow::quitRequested, &app, &QApplication::quit);

    if (mode == "tembrel") {
        FirstPaint painted(flow.optionsScreen(), reportAndEnd(fd));
        flow.start();
        return app.exec();
    }

    // The game modes: OK on the options screen, then, once the bull-off is
    // painted, a press on its dartboard; the clock runs from the verdict.
    const int reactionMs = mode == "game-reaction" ? ReactionMs : 0;
    std::optional<FirstPaint> bullOffPainted, gamePainted;
    FirstPaint optionsPainted(flow.optionsScreen(), [&] {
        flow.optionsScreen()->ok();
        frmGoForBull *bullOff = flow.bullOffScreen();
        bullOffPainted.emplace(bullOff, [&, bullOff, reactionMs] {
            QTimer::singleShot(reactionMs, bullOff, [&, bullOff] {
                auto *board = bullOff->findChild<QLabel *>(QStringLiteral("imgDartboard"));
                const QPointF centre(board->width() / 2.0, board->height() / 2.0);
                QMouseEvent press(QEvent::MouseButtonPress, centre, board->mapToGlobal(centre),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(board, &press);
                gamePainted.emplace(flow.gameScreen(), [&] {
                    TOGGLE_COLLECT;
                    report(fd, "game " + std::to_string(decision.elapsedMs()) + " gamecpu " +
                                   std::to_string(decision.cpuMs()) + " " + startup::figures());
                    std::_Exit(0);
                });
            });
        });
    });
    flow.start();
    return app.exec();
}

// --- The parent: rounds of fresh processes ---------------------------------

struct Sample {
    double ms = 0;        // process creation to the first paint
    double cpuMs = 0;     // the CPU time the child used up to it
    double memoryMiB = 0; // the child's peak memory at it
    double gameMs = 0;    // game mode: the game screen's opening alone
    double gameCpuMs = 0; // and the CPU time it took
};

// The number after `key ` in a child's report, or 0.
double reported(const std::string &message, const std::string &key)
{
    const auto at = (" " + message).find(" " + key + " ");
    if (at == std::string::npos)
        return 0.0;
    return std::strtod(message.c_str() + at + key.size() + 1, nullptr);
}

// Runs the command with "--fd N" added, N the pipe on which it reports.
std::optional<Sample> runOnce(const std::vector<std::string> &command)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    std::vector<std::string> words = command;
    words.insert(words.end(), {"--fd", std::to_string(fds[1])});
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(fds[1]);

    std::string message;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            message.append(buffer, static_cast<std::size_t>(n));
        if (message.find('\n') != std::string::npos)
            break;
    }
    const auto end = std::chrono::steady_clock::now();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (message.find('\n') == std::string::npos)
        return std::nullopt;

    Sample sample;
    sample.ms = std::chrono::duration<double, std::milli>(end - begin).count();
    sample.cpuMs = reported(message, "cpu");
    sample.memoryMiB = reported(message, "memory") / 1024.0;
    sample.gameMs = reported(message, "game");
    sample.gameCpuMs = reported(message, "gamecpu");
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Series {
    std::vector<double> ms, cpuMs, memoryMiB, gameMs, gameCpuMs;
    void add(const Sample &s)
    {
        ms.push_back(s.ms);
        cpuMs.push_back(s.cpuMs);
        memoryMiB.push_back(s.memoryMiB);
        gameMs.push_back(s.gameMs);
        gameCpuMs.push_back(s.gameCpuMs);
    }
};

// One program started in every round, and what it gave.
struct Contestant {
    std::string name;                 // in the ratios
    std::string label;                // in the table of medians
    std::vector<std::string> command; // "--fd N" is added
    Series series;
};

// The goals, as ratios of Tembrel's start-up to the plain form's. The bare
// widget draws no text, so its ratios are shown without a goal.
constexpr double FormTimeGoal = 1.10;
constexpr double FormMemoryGoal = 1.05;
constexpr double FrameMs = 16.0;

std::string format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The ratio with its verdict, for the performance table.
std::string verdict(double ratio, double goal, const char *unit = "")
{
    return format("%.2f", ratio) + unit + (ratio <= goal ? ": met" : ": **missed**");
}

// One row of the performance table, tab-separated.
void printRow(const std::string &figure, const std::string &goal, const std::string &measured,
              const std::string &ratio)
{
    std::printf("%s\t%s\t%s\t%s\n", figure.c_str(), goal.c_str(), measured.c_str(), ratio.c_str());
}

void printRange(const std::string &label, const std::vector<double> &values, const char *unit)
{
    std::printf("  %-34s %8.1f %-3s (%.1f to %.1f)\n", label.c_str(), median(values), unit,
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
}

using Figure = std::vector<double> Series::*;

// One figure of every start-up: medians and ranges, then the ratio of each
// Tembrel to each limit, with its goal where it has one.
void printComparison(const char *heading, const std::vector<Contestant> &limits,
                     const std::vector<Contestant> &tembrels, Figure figure, const char *unit,
                     std::optional<double> formGoal)
{
    std::printf("%s\n", heading);
    for (const auto &list : {&limits, &tembrels})
        for (const Contestant &c : *list)
            printRange(c.label, c.series.*figure, unit);
    for (const Contestant &tembrel : tembrels) {
        for (std::size_t i = 0; i < limits.size(); ++i) {
            const double ratio = median(tembrel.series.*figure) / median(limits[i].series.*figure);
            const std::string label = "ratio " + tembrel.name + " / " + limits[i].name;
            if (i == 1 && formGoal)
                std::printf("  %-34s %8.2f     (goal: at most %.2f: %s)\n", label.c_str(), ratio,
                            *formGoal, ratio <= *formGoal ? "met" : "missed");
            else
                std::printf("  %-34s %8.2f\n", label.c_str(), ratio);
        }
    }
    std::printf("\n");
}

// The rows of the program's performance table: the start-up against both
// limits, then the game screen's opening.
void printTableRows(const std::string &platform, const Contestant &bare, const Contestant &form,
                    const Contestant &tembrel, const Contestant &game,
                    const Contestant &gameReaction)
{
    struct Figure {
        const char *what;
        std::vector<double> Series::*values;
        const char *unit;
        double formGoal;
    };
    for (const Figure &f : {Figure{"time", &Series::ms, "ms", FormTimeGoal},
                            Figure{"peak memory", &Series::memoryMiB, "MiB", FormMemoryGoal}}) {
        const double mine = median(tembrel.series.*f.values);
        for (const Contestant *limit : {&bare, &form}) {
            const double theirs = median(limit->series.*f.values);
            const std::string measured =
                format("%.1f ", mine) + f.unit + " vs " + format("%.1f ", theirs) + f.unit;
            const double ratio = mine / theirs;
            const std::string figure = std::string("Start-up to the options screen, ") + f.what +
                                       ", against the " + limit->label + " (" + platform + ")";
            if (limit == &form)
                printRow(figure, format("at most %.2f", f.formGoal), measured,
                         verdict(ratio, f.formGoal));
            else
                printRow(figure, "none: it draws no text", measured, format("%.2f", ratio));
        }
    }
    for (const Contestant *c : {&game, &gameReaction}) {
        const double ms = median(c->series.gameMs);
        printRow("The game screen's opening after the bull-off decision, press " +
                     std::string(c == &game ? "at once" : "after 250 ms") + " (" + platform + ")",
                 format("under %.0f ms", FrameMs), format("%.1f ms", ms),
                 verdict(ms / FrameMs, 1.0, " frame"));
    }
}

struct Options {
    int rounds = 15;
    bool table = false;
    std::optional<std::string> before; // another build's tembrel-startup
};

int runParent(const std::string &self, const Options &options)
{
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    std::vector<Contestant> limits{
        {"bare", "bare QWidget 605 x 221", {self, "--child", "bare"}, {}},
        {"form", "plain form 605 x 240", {folder + "tembrel-plain-form"}, {}},
    };
    std::vector<Contestant> tembrels{
        {"Tembrel", "Tembrel, options screen", {self, "--child", "tembrel"}, {}}};
    if (options.before)
        tembrels.push_back({"before",
                            "Tembrel before, options screen",
                            {*options.before, "--child", "tembrel"},
                            {}});
    Contestant game{"game", "game", {self, "--child", "game"}, {}};
    Contestant gameReaction{"reaction", "game-reaction", {self, "--child", "game-reaction"}, {}};

    std::vector<Contestant *> everyone;
    for (auto *list : {&limits, &tembrels})
        for (Contestant &c : *list)
            everyone.push_back(&c);
    everyone.insert(everyone.end(), {&game, &gameReaction});
    for (int round = 0; round < options.rounds; ++round) {
        // Alternating, so a change in the machine's load falls on all.
        for (Contestant *c : everyone) {
            const auto sample = runOnce(c->command);
            if (!sample) {
                std::fprintf(stderr, "tembrel-startup: %s reported nothing\n",
                             c->command.front().c_str());
                return 1;
            }
            c->series.add(*sample);
        }
    }

    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (options.table) {
        printTableRows(platform, limits[0], limits[1], tembrels[0], game, gameReaction);
        return 0;
    }
    std::printf("Start-up to the first paint: %d rounds, alternating, fresh processes, "
                "platform %s\n",
                options.rounds, platform);
    if (options.before)
        std::printf("Tembrel before: %s\n", options.before->c_str());
    std::printf("\n");
    printComparison("Time (median, range)", limits, tembrels, &Series::ms, "ms", FormTimeGoal);
    // What the children used of the processor, which other programs on the
    // machine disturb far less than the time.
    printComparison("CPU time to the first paint, user + system (median, range)", limits, tembrels,
                    &Series::cpuMs, "ms", std::nullopt);
    printComparison("Peak memory at the first paint, VmHWM (median, range)", limits, tembrels,
                    &Series::memoryMiB, "MiB", FormMemoryGoal);

    std::printf("Opening the game screen after the bull-off decision (median, range)\n");
    std::printf(" the press on the bull-off's board as soon as it is painted:\n");
    printRange("set-up to the first paint", game.series.gameMs, "ms");
    printRange("the same, CPU time", game.series.gameCpuMs, "ms");
    std::printf(" the press %d ms after the board is painted, as a quick person:\n", ReactionMs);
    printRange("set-up to the first paint", gameReaction.series.gameMs, "ms");
    printRange("the same, CPU time", gameReaction.series.gameCpuMs, "ms");
    std::printf("  goal: under one frame, %.0f ms (CPU time: all threads)\n", FrameMs);
    return 0;
}

int usageError(const std::string &message)
{
    std::fprintf(stderr, "tembrel-startup: %s\n\n%s", message.c_str(), Usage);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 5 && std::string_view(argv[1]) == "--child") {
        const std::string_view mode = argv[2];
        const auto fd = parseNumber<int>(argv[4]);
        if (!fd ||
            (mode != "bare" && mode != "tembrel" && mode != "game" && mode != "game-reaction"))
            return 2;
        int qtArgc = 1;
        return runChild(mode, *fd, qtArgc, argv);
    }

    Options options;
    std::optional<std::string> platform;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--table") {
            options.table = true;
            continue;
        }
        if (arg != "--rounds" && arg != "--platform" && arg != "--before")
            return usageError("unknown argument \"" + std::string(arg) + "\"");
        if (i + 1 >= argc)
            return usageError(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        if (arg == "--rounds") {
            const auto n = parseNumber<int>(value);
            if (!n || *n < 1 || *n > 1000)
                return usageError("--rounds must be a whole number from 1 to 1000, not \"" +
                                  std::string(value) + "\"");
            options.rounds = *n;
        } else if (arg == "--before") {
            if (::access(std::string(value).c_str(), X_OK) != 0)
                return usageError("--before needs a program, not \"" + std::string(value) + "\"");
            options.before = std::string(value);
        } else {
            platform = std::string(value);
        }
    }
    if (platform)
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    else
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // keep one that is set
    // Without a runtime directory every child would warn about it.
    std::string runtimeDir;
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        char pattern[] = "/tmp/tembrel-startup-XXXXXX"; // made with mode 0700
        if (::mkdtemp(pattern) != nullptr) {
            runtimeDir = pattern;
            ::setenv("XDG_RUNTIME_DIR", pattern, 1);
        }
    }
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0)
        return usageError("cannot find its own program file");
    self.resize(static_cast<std::size_t>(length));
    const int result = runParent(self, options);
    if (!runtimeDir.empty())
        ::rmdir(runtimeDir.c_str());
    return result;
}
