// libFuzzer target: the person's entry path into a running match. The input
// is a script: the match's format and starter, then steps of keys typed
// into the entry box (through ScoreEntry::FilterEntry, as the entry box applies
// it), pastes anywhere in the entry (through ScoreEntry::FilterPastedEntry, as
// the entry box's validator applies it), Enter, raw text submitted past the
// filters, dart ticks and quit questions. The same input
// answers the boxes and throws the Kestro Player's darts. A MatchChecker
// checks the rules after every step; a broken rule aborts with its message.

#include "ByteFeed.h"
#include "ByteRandom.h"
#include "MatchChecker.h"
#include "RandomDialogs.h"
#include "match/Match.h"
#include "match/ScoreEntry.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tembrel;
using namespace tembrel::test;
using tembrel::fuzz::ByteFeed;
using tembrel::fuzz::ByteRandom;

namespace {

[[noreturn]] void broken(const std::string &what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// A key into the entry box as the entry box takes it.
void type(std::string &entry, int key)
{
    if (!ScoreEntry::FilterEntry(entry, key))
        return;
    if (key == 8) {
        if (!entry.empty())
            entry.pop_back();
    } else {
        entry += static_cast<char>(key);
    }
    if (entry.size() > 3)
        broken("the entry box holds \"" + entry + "\", more than three digits");
}

// Text pasted into the entry box at a place, as the entry box keeps it.
void paste(std::string &entry, const std::string &pasted, std::size_t at)
{
    entry.insert(at, pasted);
    entry = ScoreEntry::FilterPastedEntry(entry, static_cast<int>(at + pasted.size())).text;
    if (entry.size() > 3 || entry.find_first_not_of("0123456789") != std::string::npos)
        broken("a paste left \"" + entry + "\" in the entry box");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ByteFeed feed(data, size);
    constexpr std::array<std::int16_t, 5> starts{170, 301, 501, 701, 1001};
    const MatchOptions options{static_cast<std::int16_t>(feed.byte() % 5 + 1),
                               static_cast<std::int16_t>(feed.byte() % 5 + 1),
                               static_cast<std::int16_t>(feed.byte() % 10 + 1),
                               starts[feed.byte() % 5]};
    const bool kestroStart = feed.byte() & 1;

    RandomDialogs dialogs([&feed] { return feed.uniform(); });
    ByteRandom random(feed);
    Match match(options, kestroStart, dialogs, random);
    MatchChecker checker(match, kestroStart);
    std::string entry; // the entry box's text

    while (checker.ok() && !feed.empty()) {
        const bool personOnThrow =
            match.phase() == Match::Phase::Playing && !match.dartTimerEnabled();
        switch (feed.byte() % 8) {
        case 0:
        case 1: // a key; the entry box is hidden and locked while the Kestro Player throws
            if (personOnThrow)
                type(entry, feed.byte());
            break;
        case 2: { // a paste, at a place in the entry
            std::string pasted;
            const int length = feed.byte() % 8;
            for (int i = 0; i < length; ++i)
                pasted += static_cast<char>(feed.byte());
            const std::size_t at = feed.byte() % (entry.size() + 1);
            if (personOnThrow)
                paste(entry, pasted, at);
            break;
        }
        case 3:
        case 4: // Enter
            match.SubmitTurn(entry);
            checker.afterSubmit(entry, dialogs.takeLog());
            entry = match.entry();
            break;
        case 5: { // raw text, past the entry box's filter
            std::string raw;
            const int length = feed.byte() % 8;
            for (int i = 0; i < length; ++i)
                raw += static_cast<char>(feed.byte());
            match.SubmitTurn(raw);
            checker.afterSubmit(raw, dialogs.takeLog());
            // The entry box never shows what it would not admit.
            if (match.entry().size() <= 3 &&
                match.entry().find_first_not_of("0123456789") == std::string::npos)
                entry = match.entry();
            break;
        }
        case 6: { // dart ticks
            const int ticks = feed.byte() % 16 + 1;
            for (int i = 0; i < ticks && checker.ok(); ++i) {
                match.DartTick();
                checker.afterTick(dialogs.takeLog());
            }
            break;
        }
        case 7:
            match.QuitMatch();
            checker.afterQuit(dialogs.takeLog());
            break;
        }
    }
    if (checker.ok() && match.phase() != Match::Phase::Playing)
        checker.finalCheck();
    if (!checker.ok())
        broken(checker.violation());
    return 0;
}
