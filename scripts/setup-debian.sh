#!/bin/sh
# Installs the Debian 12 packages that building, running and testing Tembrel
# need, and only those that are missing. Silent when everything is there.
# Runs unattended: no terminal and no standard input are needed.
#   setup-debian.sh              what make run, make test and make package need
#   setup-debian.sh --deb-check  and what make deb-check needs beside them
# qt6-declarative-dev is in the list for qt6-speech-dev alone: Debian 12's
# text-to-speech headers and CMake package need its QML integration header,
# though the program uses no QML.
set -eu

# The list is the README's, between its two package markers: one list that
# the reader sees and the set-up installs.
readme="$(dirname "$0")/../README.md"
packages=$(sed -n '/^<!-- packages /,/^<!-- end of packages -->$/p' "$readme" | grep -v '^<!--')
if [ -z "$packages" ]; then
    echo "$0: no package list found in $readme" >&2
    exit 1
fi

# Only make deb-check judges the package with lintian.
deb_check_packages="
    lintian
"
case "${1-}" in
"") ;;
--deb-check) packages="$packages $deb_check_packages" ;;
*)
    echo "Usage: $0 [--deb-check]" >&2
    exit 2
    ;;
esac

missing=""
for package in $packages; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing="$missing $package"
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages:$missing" >&2
    echo "Run this as root (or install them with apt-get) and try again." >&2
    exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has empty package lists: update them once before installing.
apt-get update -q </dev/null
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing </dev/null
