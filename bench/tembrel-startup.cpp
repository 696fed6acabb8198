// tembrel-startup: how Tembrel's start-up compares with the least a Qt
// program can do, measured side by side in one run.
//
// Each round starts three fresh processes of this program, one after the
// other:
//   bare     a QApplication and a bare QWidget of 605 x 221, shown and
//            painted once: the toolkit's own floor;
//   tembrel  the program's start-up as main.cpp does it, up to the options
//            screen shown and painted once;
//   game     the same start-up, then the game screen opened as after the
//            bull-off decision, up to its first paint; the press on the
//            bull-off's board comes as soon as the board is painted;
//   game-reaction  the same, with the press 250 ms after the board is
//            painted, about the quickest a person aims and clicks: what the
//            program does while the person aims counts no more.
// The time of the first two runs from just before the process is created
// to the moment the child reports its first paint through a pipe; the
// game screen is timed inside its process, from the bull-off's decision to
// the first paint. Peak memory is the child's VmHWM at its first paint.
//
// The parent is plain C++: it never loads Qt, so it disturbs nothing.

#include "ApplicationSetUp.h"
#include "Dialogs.h"
#include "FontConfigWarmUp.h"
#include "ScreenFlow.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmKestroPlayer.h"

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
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace tembrel;

namespace {

constexpr const char *Usage =
    "Usage: tembrel-startup [--rounds N] [--platform NAME]\n"
    "\n"
    "Starts, N times each and alternating, a bare Qt widget of 605 x 221 and\n"
    "Tembrel up to its options screen, each in a fresh process, and prints the\n"
    "median time to the first paint and the median peak memory of both, with\n"
    "their ratio; then the median time to open the game screen after the\n"
    "bull-off decision, with the press on the bull-off's board at once and\n"
    "after a quick person's 250 ms.\n"
    "\n"
    "  --rounds N       rounds, 1 to 1000 (default 15)\n"
    "  --platform NAME  the Qt platform of the children: offscreen (the default,\n"
    "                   unless QT_QPA_PLATFORM is set) or xcb (under Xvfb or X)\n"
    "  --help           this text\n";

// --- The child: one start-up, reported through a pipe -------------------

// The peak resident memory so far, in KiB: VmHWM of /proc/self/status.
long peakMemoryKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The CPU time the process has used so far, all threads, in ms: from the
// fork, so the program's loading counts too.
double processCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// How long the person takes to press on the bull-off's board in the
// game-reaction mode.
constexpr int ReactionMs = 250;

// What a child reports at its first paint: "memory KIB cpu MS".
std::string figures()
{
    return "memory " + std::to_string(peakMemoryKiB()) + " cpu " + std::to_string(processCpuMs());
}

// Calls done() once the widget has been painted for the first time: the
// paint event arrives while the window's contents are being drawn; the
// zero timer fires once that drawing, the children's included, has been
// flushed to the window.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *widget, std::function<void()> done)
        : m_widget(widget), m_done(std::move(done))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint && m_done) {
            m_widget->removeEventFilter(this);
            QTimer::singleShot(0, this, [done = std::move(m_done)] { done(); });
        }
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void()> m_done;
};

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

void report(int fd, const std::string &message)
{
    const std::string line = message + "\n";
    [[maybe_unused]] const auto written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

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
        FirstPaint painted(&widget, [fd] {
            report(fd, figures());
            std::_Exit(0);
        });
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
    ScreenFlow flow(seams);
    QObject::connect(&flow, &ScreenFlow::quitRequested, &app, &QApplication::quit);

    if (mode == "tembrel") {
        FirstPaint painted(flow.optionsScreen(), [fd] {
            report(fd, figures());
            std::_Exit(0);
        });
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
                                   std::to_string(decision.cpuMs()) + " " + figures());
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

std::optional<Sample> runOnce(const char *self, const char *mode)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const std::string fd = std::to_string(fds[1]);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        ::execl(self, self, "--child", mode, "--fd", fd.c_str(), static_cast<char *>(nullptr));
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

void printRange(const char *label, const std::vector<double> &values, const char *unit)
{
    std::printf("  %-26s %8.1f %s   (%.1f to %.1f)\n", label, median(values), unit,
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
}

// One figure of both start-ups: their medians and ranges, and the ratio of
// the medians with its goal, if it has one.
void printComparison(const char *heading, const std::vector<double> &bare,
                     const std::vector<double> &tembrel, const char *unit, const char *goal)
{
    std::printf("%s\n", heading);
    printRange("bare QWidget 605 x 221", bare, unit);
    printRange("Tembrel, options screen", tembrel, unit);
    const double ratio = median(tembrel) / median(bare);
    if (goal)
        std::printf("  ratio Tembrel / bare       %8.2f      (goal: %s)\n\n", ratio, goal);
    else
        std::printf("  ratio Tembrel / bare       %8.2f\n\n", ratio);
}

int runParent(const char *self, int rounds)
{
    Series bare, tembrel, game, gameReaction;
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so a change in the machine's load falls on both.
        for (auto [mode, series] :
             {std::pair{"bare", &bare}, std::pair{"tembrel", &tembrel}, std::pair{"game", &game},
              std::pair{"game-reaction", &gameReaction}}) {
            const auto sample = runOnce(self, mode);
            if (!sample) {
                std::fprintf(stderr, "tembrel-startup: the %s run reported nothing\n", mode);
                return 1;
            }
            series->add(*sample);
        }
    }

    std::printf("Start-up to the first paint: %d rounds, alternating, fresh processes, "
                "platform %s\n\n",
                rounds, std::getenv("QT_QPA_PLATFORM"));
    printComparison("Time (median, range)", bare.ms, tembrel.ms, "ms", "at most 1.25");
    // What the children used of the processor, which other programs on the
    // machine disturb far less than the time.
    printComparison("CPU time to the first paint, user + system (median, range)", bare.cpuMs,
                    tembrel.cpuMs, "ms", nullptr);
    printComparison("Peak memory at the first paint, VmHWM (median, range)", bare.memoryMiB,
                    tembrel.memoryMiB, "MiB", "at most 1.2");

    std::printf("Opening the game screen after the bull-off decision (median, range)\n");
    std::printf(" the press on the bull-off's board as soon as it is painted:\n");
    printRange("set-up to the first paint", game.gameMs, "ms");
    printRange("the same, CPU time", game.gameCpuMs, "ms");
    std::printf(" the press %d ms after the board is painted, as a quick person:\n", ReactionMs);
    printRange("set-up to the first paint", gameReaction.gameMs, "ms");
    printRange("the same, CPU time", gameReaction.gameCpuMs, "ms");
    std::printf("  goal: under one frame, 16 ms (CPU time: all threads)\n");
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

    int rounds = 15;
    std::optional<std::string> platform;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg != "--rounds" && arg != "--platform")
            return usageError("unknown argument \"" + std::string(arg) + "\"");
        if (i + 1 >= argc)
            return usageError(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        if (arg == "--rounds") {
            const auto n = parseNumber<int>(value);
            if (!n || *n < 1 || *n > 1000)
                return usageError("--rounds must be a whole number from 1 to 1000, not \"" +
                                  std::string(value) + "\"");
            rounds = *n;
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
    const int result = runParent(self.c_str(), rounds);
    if (!runtimeDir.empty())
        ::rmdir(runtimeDir.c_str());
    return result;
}
