#!/bin/bash
# Prints Tembrel's whole performance table in one run: every figure with its
# goal, its ratio and the command that measures it alone. `make bench` builds
# the release preset's programs and runs this.
set -euo pipefail

usage() {
    cat <<EOF
Usage: $0 [BIN_DIR]

Measures, with the programs of BIN_DIR (default build/release/bin):
  - the start-up to the options screen against a bare Qt widget and a plain
    Qt form, time and peak memory, offscreen and under Xvfb, and the game
    screen's opening after the bull-off (tembrel-startup);
  - a dart of the Kestro Player in uniform draws (tembrel-bench);
  - a calibration run, 10 levels x 100,000 legs from 501, on 1 and 2 threads
    (tembrel-sim);
  - where it is built, the game screen's repaint at 3840 x 2160 and F11 to
    full screen (tembrel-screens), on a 4K screen of Xvfb;
  - keeping a turn in the history, synced to the disk and not, over a whole
    match (tembrel-history-save);
  - the statistics screen's opening on a history of 10,000 matches
    (tembrel-history-fill makes it, tembrel-statistics opens it), under Xvfb.
Prints the table in Markdown once everything is measured, with the load
average before and after: other programs on the machine slow every figure.
Exits 0 when everything was measured, whether its goal was met or not.

Needs xvfb-run (Debian package xvfb) for the rows under Xvfb; without it
those rows say so. A minute on a quiet 2-core machine.

Environment:
  BENCH_ROUNDS    start-up rounds on each platform (default 15)
  BENCH_SIM_RUNS  calibration runs on each thread count (default 5)
EOF
}

if [[ $# -gt 1 || ($# -eq 1 && ($1 == -h || $1 == --help)) ]]; then
    usage
    [[ $# -eq 1 ]] && exit 0 || exit 2
fi
bin=${1:-build/release/bin}
rounds=${BENCH_ROUNDS:-15}
sim_runs=${BENCH_SIM_RUNS:-5}
for program in tembrel-startup tembrel-plain-form tembrel-bench tembrel-sim; do
    if [[ ! -x $bin/$program ]]; then
        echo "$0: $bin/$program is missing: build the release preset first" >&2
        exit 2
    fi
done

rows=$(mktemp)
# Tembrel keeps its windows' sizes in the user's settings and its matches in
# the user's data folder; the measured runs start from none, and leave the
# user's alone.
export XDG_CONFIG_HOME XDG_DATA_HOME
XDG_CONFIG_HOME=$(mktemp -d)
XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$rows" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"' EXIT
tab=$'\t'

# row FIGURE GOAL MEASURED RATIO COMMAND
row() {
    printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" >>"$rows"
}

# rows_of COMMAND PROGRAM ARGUMENTS...: the rows a program prints (figure,
# goal, measured, ratio), each with the command that shows its figure.
rows_of() {
    local command=$1
    shift
    local output
    output=$("$@")
    while IFS=$tab read -r figure goal measured ratio; do
        row "$figure" "$goal" "$measured" "$ratio" "$command"
    done <<<"$output"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

load() {
    cut -d' ' -f1-3 /proc/loadavg
}

load_before=$(load)
echo "Measuring (a minute or two) ..." >&2

echo "  start-up, offscreen" >&2
rows_of "$bin/tembrel-startup --rounds $rounds" \
    "$bin/tembrel-startup" --rounds "$rounds" --platform offscreen --table

echo "  start-up, under Xvfb" >&2
xvfb_command="xvfb-run -a $bin/tembrel-startup --platform xcb --rounds $rounds"
if command -v xvfb-run >/dev/null; then
    rows_of "$xvfb_command" xvfb-run -a "$bin/tembrel-startup" --platform xcb --rounds "$rounds" --table
else
    for what in time "peak memory"; do
        row "Start-up to the options screen, $what, against the plain form (xcb)" \
            "at most $([[ $what == time ]] && echo 1.10 || echo 1.05)" \
            "not measured: needs xvfb-run (Debian package xvfb)" "–" "$xvfb_command"
    done
fi

echo "  a dart" >&2
bench_arguments=(--benchmark_filter='UniformDraw|KestroDart' --benchmark_repetitions=3
    --benchmark_report_aggregates_only=true)
rows_of "$bin/tembrel-bench ${bench_arguments[*]}" "$bin/tembrel-bench" --table "${bench_arguments[@]}"

# The calibration run on 1 and on 2 threads, alternating, so a change in the
# machine's load falls on both; wall-clock seconds.
echo "  calibration runs" >&2
sim=("$bin/tembrel-sim" --legs 100000 --seed 1)
one=()
two=()
for ((run = 0; run < sim_runs; run++)); do
    for threads in 1 2; do
        begin=$(date +%s%N)
        "${sim[@]}" --threads "$threads" >"$rows.sim$threads"
        end=$(date +%s%N)
        seconds=$(awk -v b="$begin" -v e="$end" 'BEGIN { printf "%.3f", (e - b) / 1e9 }')
        if [[ $threads == 1 ]]; then one+=("$seconds"); else two+=("$seconds"); fi
    done
done
one_median=$(printf '%s\n' "${one[@]}" | median)
two_median=$(printf '%s\n' "${two[@]}" | median)
speedup=$(awk -v a="$one_median" -v b="$two_median" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v s="$speedup" 'BEGIN { print (s >= 1.8) ? "met" : "**missed**" }')
if ! cmp -s "$rows.sim1" "$rows.sim2"; then
    verdict="$verdict; **the figures differ between 1 and 2 threads**"
fi
rm -f "$rows.sim1" "$rows.sim2"
row "A calibration run, 10 levels × 100,000 legs from 501, on 1 thread" \
    "none: the reference" "$(printf '%.2f s' "$one_median")" "1" "${sim[*]} --threads 1"
row "The same on 2 threads (the same figures)" "at least 1.8 × faster than on 1 thread" \
    "$(printf '%.2f s' "$two_median")" "$speedup × faster: $verdict" "${sim[*]} --threads 2"

# The game screen at 4K comes with the screens' scaling: on a 4K screen of
# Xvfb where there is one.
if [[ -x $bin/tembrel-screens ]]; then
    echo "  the game screen at 4K" >&2
    if command -v xvfb-run >/dev/null; then
        rows_of "xvfb-run -a -s '-screen 0 3840x2160x24' env QT_QPA_PLATFORM=xcb $bin/tembrel-screens" \
            xvfb-run -a -s "-screen 0 3840x2160x24" env QT_QPA_PLATFORM=xcb \
            "$bin/tembrel-screens" --table
    else
        rows_of "QT_QPA_PLATFORM=offscreen $bin/tembrel-screens" \
            env QT_QPA_PLATFORM=offscreen "$bin/tembrel-screens" --table
    fi
else
    row "A 4K repaint of the game screen" "–" "not built yet" "–" "–"
fi
if [[ -x $bin/tembrel-history-save ]]; then
    # On the disk the history would be on: the sync's cost is the disk's.
    rows_of "$bin/tembrel-history-save" "$bin/tembrel-history-save" --folder "$XDG_DATA_HOME" --table
else
    row "Saving a turn to the history" "–" "not built yet" "–" "–"
fi
if [[ -x $bin/tembrel-statistics && -x $bin/tembrel-history-fill ]]; then
    echo "  the statistics screen on 10,000 matches" >&2
    # Filled where a sync costs nothing (every turn is kept in a transaction
    # of its own), then read from the disk the history would be on.
    fill_folder=$(mktemp -d "${TMPDIR:-/tmp}/tembrel-fill.XXXXXX")
    [[ -d /dev/shm && -w /dev/shm ]] && fill_folder=$(mktemp -d /dev/shm/tembrel-fill.XXXXXX)
    "$bin/tembrel-history-fill" --matches 10000 --seed 1 "$fill_folder/statistics.sqlite" >/dev/null
    mv "$fill_folder/statistics.sqlite" "$XDG_DATA_HOME/statistics.sqlite"
    rm -rf "$fill_folder"
    history=$XDG_DATA_HOME/statistics.sqlite
    if command -v xvfb-run >/dev/null; then
        rows_of "xvfb-run -a env QT_QPA_PLATFORM=xcb $bin/tembrel-statistics FILE" \
            xvfb-run -a env QT_QPA_PLATFORM=xcb "$bin/tembrel-statistics" --table "$history"
    else
        rows_of "QT_QPA_PLATFORM=offscreen $bin/tembrel-statistics FILE" \
            env QT_QPA_PLATFORM=offscreen "$bin/tembrel-statistics" --table "$history"
    fi
else
    row "The statistics screen with 10,000 matches" "–" "not built yet" "–" "–"
fi

echo
echo "Tembrel's performance: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
echo "Load average (1, 5, 15 min) before: $load_before; after: $(load)"
echo
echo "| Figure | Goal | Measured | Ratio | Command |"
echo "|---|---|---|---|---|"
while IFS=$tab read -r figure goal measured ratio command; do
    # A | in a command would end its cell.
    if [[ $command != "–" ]]; then
        command="\`${command//|/\\|}\`"
    fi
    echo "| $figure | $goal | $measured | $ratio | $command |"
done <"$rows"
