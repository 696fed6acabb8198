#!/bin/bash
# Installs Tembrel's Debian package on a fresh Debian 12 system the way a
# user would (apt-get install ./file.deb, which fetches the Qt 6 libraries),
# then starts the program from its desktop entry's Exec line under Xvfb and
# checks that its window appears, is painted and closes on Esc.
#
# The fresh system is a minimal debootstrap root inside the scratch folder.
# Everything mounted into it is unmounted on every way out, and the root is
# removed afterwards; the logs and the screenshot stay in the scratch folder.
set -euo pipefail

usage() {
    cat <<EOF
Usage: $0 PACKAGE.deb SCRATCH_DIR

Builds a minimal Debian 12 (bookworm) system in SCRATCH_DIR/root with
debootstrap, installs PACKAGE.deb into it with apt-get, starts the program
from the package's desktop entry under Xvfb, waits for its window, saves a
screenshot to SCRATCH_DIR/shot.png and closes the program with Esc.
Exits 0 when all of that worked, 1 when a step failed, 2 on wrong usage.

Needs root, debootstrap (Debian package debootstrap) and network access to
the Debian mirror. Takes a few minutes and about 900 MB in SCRATCH_DIR.

The mirror is the one this machine's apt sources name for bookworm (and
bookworm-security), in /etc/apt/sources.list.d/*.sources, *.list or
/etc/apt/sources.list.

Environment:
  DEBIAN_MIRROR           the Debian mirror's URL, instead of the apt sources'
  DEBIAN_SECURITY_MIRROR  the security updates' URL, instead of the apt sources'
  KEEP_ROOT=1             keep SCRATCH_DIR/root afterwards (unmounted)
EOF
}

if [[ $# -eq 1 && ($1 == -h || $1 == --help) ]]; then
    usage
    exit 0
fi
if [[ $# -ne 2 ]]; then
    usage >&2
    exit 2
fi

deb=$1
scratch=$2
log_name=check-deb-install
# shellcheck source=scripts/fresh-root.sh
source "$(dirname "$0")/fresh-root.sh"

[[ $(id -u) -eq 0 ]] || fail "run this as root (it uses debootstrap, mount and chroot)"
command -v debootstrap >/dev/null || fail "debootstrap is missing: apt-get install debootstrap"
[[ -f $deb ]] || fail "no such package file: $deb"
package=$(dpkg-deb --field "$deb" Package) || fail "not a Debian package: $deb"
find_mirrors

mkdir -p "$scratch"
scratch=$(realpath "$scratch")
root="$scratch/root"
deb_name=$(basename "$deb")

# --- The fresh system, and leaving no trace of it on the host --------------

start_fresh_root

debootstrap_root "$root" "$scratch/debootstrap.log"
mount_root

# --- Installing the package ------------------------------------------------

cp "$deb" "$root/tmp/$deb_name"
installed_packages >"$scratch/packages-before.txt"

say "apt-get install /tmp/$deb_name"
{ in_root apt-get update && in_root DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$deb_name"; } \
    >"$scratch/apt-install.log" 2>&1 ||
    fail "installing the package failed; see $scratch/apt-install.log"

installed_packages >"$scratch/packages-after.txt"
comm -13 "$scratch/packages-before.txt" "$scratch/packages-after.txt" \
    >"$scratch/installed-packages.txt"
say "apt installed $(wc -l <"$scratch/installed-packages.txt") packages" \
    "(listed in $scratch/installed-packages.txt)"

grep -qx "$package" "$scratch/installed-packages.txt" || fail "$package is not installed"
qt_packages=$(grep -E '^(libqt6|qt6-)' "$scratch/installed-packages.txt" | tr '\n' ' ' || true)
[[ -n $qt_packages ]] || fail "no Qt 6 package came with $package"
say "Qt 6 packages among them: $qt_packages"

# Every program of the package finds all its libraries.
in_root dpkg -L "$package" | grep -E '^/usr/(s?bin|games)/.' >"$scratch/programs.txt" ||
    fail "$package installs no program"
while read -r program; do
    # A script is no dynamic executable: ldd says so on stderr.
    if in_root ldd "$program" 2>/dev/null | grep -F 'not found'; then
        fail "$program misses the libraries above"
    fi
done <"$scratch/programs.txt"

# --- The files a desktop looks for -----------------------------------------

desktop_file=$(in_root dpkg -L "$package" | grep -E '^/usr/share/applications/[^/]+\.desktop$' | head -n 1 || true)
[[ -n $desktop_file ]] || fail "$package has no desktop entry in /usr/share/applications"
desktop_entry() { sed -n "s/^$1=//p" "$root$desktop_file" | head -n 1; }
exec_line=$(desktop_entry Exec)
icon=$(desktop_entry Icon)
wm_class=$(desktop_entry StartupWMClass)
[[ -n $exec_line ]] || fail "$desktop_file has no Exec line"
[[ -n $icon ]] || fail "$desktop_file has no Icon line"
# Without StartupWMClass a desktop matches the window by the program's name.
[[ -n $wm_class ]] || wm_class=$(basename "${exec_line%% *}")
say "desktop entry $desktop_file: Exec=$exec_line Icon=$icon window class $wm_class"

hicolor=/usr/share/icons/hicolor
[[ -f $root$hicolor/scalable/apps/$icon.svg ]] || fail "no $hicolor/scalable/apps/$icon.svg"
# .../hicolor/48x48/apps/NAME.png: the size is the third field from the end.
icon_sizes=$(find "$root$hicolor" -path "*/apps/$icon.png" | awk -F/ '{ print $(NF - 2) }' | sort -V | tr '\n' ' ')
[[ -n $icon_sizes ]] || fail "no PNG icon $icon.png in $hicolor"
say "icon $icon: scalable SVG and PNGs at $icon_sizes"

metainfo=$(in_root dpkg -L "$package" | grep -E '^/usr/share/metainfo/[^/]+\.(metainfo|appdata)\.xml$' | head -n 1 || true)
[[ -n $metainfo ]] || fail "$package has no AppStream metainfo in /usr/share/metainfo"
grep -qF ">$(basename "$desktop_file")</launchable>" "$root$metainfo" ||
    fail "$metainfo does not name $(basename "$desktop_file") as its launchable"
say "metainfo $metainfo launches $(basename "$desktop_file")"

# --- Starting it as the menu does ------------------------------------------

# Xvfb and the X tools are only for this check; they are installed after the
# package so that the list above holds only what the package pulled in.
say "installing the test tools: xvfb xauth x11-utils x11-apps netpbm xdotool man-db"
in_root DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends xvfb xauth x11-utils x11-apps netpbm xdotool man-db \
    >"$scratch/apt-tools.log" 2>&1 || fail "installing the test tools failed; see $scratch/apt-tools.log"

# man finds the package's manual page as a person would look for it.
in_root env MANWIDTH=80 man -P cat "$package" >"$scratch/man.txt" 2>&1 ||
    fail "man $package finds no manual page; see $scratch/man.txt"
say "man $package: $(grep -m 1 -A 1 '^NAME' "$scratch/man.txt" | tail -n 1 | sed 's/^ *//')"

# Also the session's XDG_RUNTIME_DIR, which Qt wants private.
mkdir -m 0700 "$root/tmp/deb-check"
cat >"$root/tmp/deb-check/session.sh" <<'SESSION'
#!/bin/bash
# Runs inside the X session: start the Exec line, wait for the window of the
# given class, screenshot it, press Esc and wait for a clean exit.
set -euo pipefail
exec_line=$1
wm_class=$2
out=/tmp/deb-check

fail() {
    echo "check-deb-install: FAILED: $*" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}

# The desktop's field codes (%f, %U, ...) stand for files to open: none here.
exec_line=${exec_line//%[fFuUdDnNickvm]/}
read -r -a program <<<"$exec_line"
if ! command -v "${program[0]}" >/dev/null; then
    echo "check-deb-install: FAILED: ${program[0]} is not on PATH" >&2
    exit 1
fi
"${program[@]}" >"$out/program.log" 2>&1 &
pid=$!

# Up to 30 s for a shown top-level window of that class ("instance" "class").
window=""
for _ in $(seq 60); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && status=0 || status=$?
        echo "check-deb-install: FAILED: ${program[*]} ended with status $status before showing a window" >&2
        exit 1
    fi
    xwininfo -root -tree >"$out/windows.txt"
    # shellcheck disable=SC2013 # the first word of each line, a window id
    for id in $(grep -F "\"$wm_class\")" "$out/windows.txt" | awk '{ print $1 }'); do
        if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
            window=$id
            break 2
        fi
    done
    sleep 0.5
done
[[ -n $window ]] || fail "no window of class $wm_class appeared in 30 s"
grep -F "$window " "$out/windows.txt" | sed 's/^ */check-deb-install: window /'

# Painted means more than a few colours in the window: up to 10 s.
colours=0
for _ in $(seq 20); do
    colours=$(xwd -id "$window" -silent | xwdtopnm 2>/dev/null | ppmhist -noheader | wc -l)
    [[ $colours -ge 16 ]] && break
    sleep 0.5
done
[[ $colours -ge 16 ]] || fail "the window stays blank ($colours colours)"
echo "check-deb-install: the window shows $colours colours"
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/shot.png"

# Esc leaves the first screen and ends the program: up to 10 s.
xdotool windowfocus --sync "$window" key Escape
for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "${program[*]} still runs 10 s after Esc"
wait "$pid" && status=0 || status=$?
[[ $status -eq 0 ]] || fail "${program[*]} ended with status $status after Esc"
echo "check-deb-install: Esc ended ${program[*]} with status 0"
SESSION
chmod +x "$root/tmp/deb-check/session.sh"

# The PATH of a user's session on Debian (/etc/profile), which holds /usr/games.
say "starting '$exec_line' under Xvfb"
session_status=0
timeout 120 chroot "$root" /usr/bin/env -i \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
    HOME=/root LANG=C.UTF-8 XDG_RUNTIME_DIR=/tmp/deb-check \
    xvfb-run -a -s "-screen 0 1024x768x24" /tmp/deb-check/session.sh "$exec_line" "$wm_class" ||
    session_status=$?

for file in program.log windows.txt shot.png; do
    if [[ -f $root/tmp/deb-check/$file ]]; then
        cp "$root/tmp/deb-check/$file" "$scratch/$file"
    fi
done
[[ $session_status -eq 0 ]] ||
    fail "starting the program under Xvfb failed (status $session_status); see $scratch/program.log"
say "screenshot: $scratch/shot.png"
say "PASSED: $package installs on a fresh Debian 12 and starts from its menu entry"
