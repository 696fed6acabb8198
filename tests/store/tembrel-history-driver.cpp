// Plays seeded matches into a history file, one after the other, as fast as
// it can, and prints "<match> <turns kept>" after every change of the kept
// turns: the crash test kills it at a moment of its choosing.
//
//   tembrel-history-driver FILE SEED
#include "HistoryStore.h"
#include "SeededMatch.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tembrel;
using namespace tembrel::test;

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tembrel-history-driver FILE SEED\n");
        return 2;
    }
    HistoryStore::Opened opened = HistoryStore::open(argv[1]);
    if (!opened.store) {
        std::fprintf(stderr, "%s\n", opened.fault->detail.c_str());
        return 1;
    }
    HistoryStore &store = *opened.store;
    const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    for (int i = 0; i < 1000; ++i) {
        const MatchOptions options = historyFormat(i);
        store.beginMatch(options, i % 2 == 1);
        SeededMatch match(seed * 1000 + static_cast<std::uint64_t>(i), options, i % 2 == 1, &store);
        std::size_t kept = 0;
        while (match.step()) {
            if (match.kept().turns.size() != kept) {
                kept = match.kept().turns.size();
                std::printf("%d %zu\n", i, kept);
                std::fflush(stdout);
            }
        }
        if (store.fault())
            return 1;
    }
    return 0;
}
