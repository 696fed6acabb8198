#!/bin/bash
# Proves the README's set-up on a truly fresh Debian 12: a clean clone of the
# current commit, in a minimal bookworm root that has only git, make and
# ca-certificates, runs `make test && make package` as root with no terminal
# and no standard input, and the script reports how long each took and which
# packages the set-up installed.
set -euo pipefail

usage() {
    cat <<EOF
Usage: $0 SCRATCH_DIR

Clones the repository's current commit (HEAD; uncommitted changes are not
part of it) into a minimal Debian 12 (bookworm) root in SCRATCH_DIR/root and
runs 'make test && make package' there, as a new user would on a fresh
machine. Prints the time each command took and the packages the set-up
installed. Exits 0 when both passed, 1 when a step failed, 2 on wrong usage.

The base root (debootstrap --variant=minbase with git, make and
ca-certificates) is kept in SCRATCH_DIR/base and copied for every run, so
only the first run debootstraps. SCRATCH_DIR/root is removed afterwards; the
logs stay in SCRATCH_DIR.

Needs root, debootstrap (installed when missing) and network access to the
Debian mirror that this machine's apt sources name for bookworm (and
bookworm-security), in /etc/apt/sources.list.d/*.sources, *.list or
/etc/apt/sources.list. About 4 GB in SCRATCH_DIR; on 2 cores most of an hour.

Environment:
  DEBIAN_MIRROR           the Debian mirror's URL, instead of the apt sources'
  DEBIAN_SECURITY_MIRROR  the security updates' URL, instead of the apt sources'
  FRESH_BASE=new          debootstrap the base root again
  KEEP_ROOT=1             keep SCRATCH_DIR/root afterwards (unmounted)
EOF
}

if [[ $# -eq 1 && ($1 == -h || $1 == --help) ]]; then
    usage
    exit 0
fi
if [[ $# -ne 1 ]]; then
    usage >&2
    exit 2
fi

log_name=fresh-test
# shellcheck source=scripts/fresh-root.sh
source "$(dirname "$0")/fresh-root.sh"

[[ $(id -u) -eq 0 ]] || fail "run this as root (it uses debootstrap, mount and chroot)"
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel) || fail "not inside the project's git repository"
commit=$(git -C "$repo" rev-parse HEAD)
find_mirrors
if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap </dev/null >/dev/null ||
        fail "could not install debootstrap: apt-get install debootstrap"
fi

mkdir -p "$1"
scratch=$(realpath "$1")
base="$scratch/base"
root="$scratch/root"
start_fresh_root

# --- The cached base root ---------------------------------------------------

# The base is remade when what it is made from changes.
base_recipe="bookworm minbase git,make,ca-certificates $mirror $security_mirror"
if [[ ${FRESH_BASE:-} == new || ! -f $base/.fresh-test-base || $(<"$base/.fresh-test-base") != "$base_recipe" ]]; then
    rm -rf --one-file-system "$base" "$base.new"
    debootstrap_root "$base.new" "$scratch/debootstrap.log" git,make,ca-certificates
    # A fresh machine's package lists are empty, and so is apt's cache.
    find "$base.new/var/lib/apt/lists" "$base.new/var/cache/apt" -type f -delete
    echo "$base_recipe" >"$base.new/.fresh-test-base"
    mv "$base.new" "$base"
else
    say "base root: $base (cached; FRESH_BASE=new to remake it)"
fi
cp -a "$base" "$root"
mount_root

# --- The commit, cloned as a new user would -----------------------------------

[[ -z $(git -C "$repo" status --porcelain --untracked-files=no) ]] ||
    say "note: uncommitted changes in $repo are not part of the test"
git clone --quiet --no-hardlinks "$repo" "$root/root/tembrel"
git -C "$root/root/tembrel" -c advice.detachedHead=false checkout --quiet "$commit"
say "testing $(git -C "$repo" log -1 --format='%h %s' "$commit")"

# run_in_root NAME COMMAND: runs COMMAND in the clone, with no terminal and
# no standard input, its output in SCRATCH_DIR/NAME.log; says how long it took.
run_in_root() {
    local name=$1 command=$2 started=$SECONDS status=0
    say "$command: running (output in $scratch/$name.log)"
    # In its own session, so no terminal reaches it; waited for in the
    # background, so that Ctrl+C runs the clean-up at once (which stops what
    # runs in the root) rather than after the command.
    setsid --wait chroot "$root" /usr/bin/env -i \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 /bin/sh -c "cd /root/tembrel && $command" \
        </dev/null >"$scratch/$name.log" 2>&1 &
    wait $! || status=$?
    if [[ $status -ne 0 ]]; then
        tail -n 25 "$scratch/$name.log" >&2
        fail "$command failed with status $status after $(minutes $((SECONDS - started)))"
    fi
    grep -E '^(Installing:|[0-9]+% tests passed|CPack: - package: .* generated)' "$scratch/$name.log" |
        sed "s/^/$log_name:   /" || true
    say "$command: passed in $(minutes $((SECONDS - started)))"
}

installed_packages >"$scratch/packages-base.txt"
run_in_root make-test "make test"
installed_packages >"$scratch/packages-after-test.txt"
run_in_root make-package "make package"
installed_packages >"$scratch/packages-after-package.txt"

comm -13 "$scratch/packages-base.txt" "$scratch/packages-after-test.txt" >"$scratch/installed-by-test.txt"
comm -13 "$scratch/packages-after-test.txt" "$scratch/packages-after-package.txt" >"$scratch/installed-by-package.txt"
say "the set-up installed $(wc -l <"$scratch/installed-by-test.txt") packages with their dependencies" \
    "for make test (listed in $scratch/installed-by-test.txt)" \
    "and $(wc -l <"$scratch/installed-by-package.txt") more for make package"
say "PASSED: make test && make package on a fresh Debian 12"
