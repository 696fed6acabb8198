# shellcheck shell=bash disable=SC2154 # root and log_name come from the script that sources this
# A minimal Debian 12 (bookworm) root in a scratch folder, for the checks that
# must run on a truly fresh machine. Sourced by check-deb-install.sh and
# fresh-test.sh, which set `root` (the root's folder) and `log_name` (the word
# their messages start with) before calling anything here.
#
# The package mirror is the machine's own: the first enabled apt source that
# serves bookworm (and bookworm-security for the security updates), read from
# /etc/apt/sources.list.d/*.sources, *.list and /etc/apt/sources.list.
# DEBIAN_MIRROR and DEBIAN_SECURITY_MIRROR override them.
#
# Everything mounted into the root is recorded and unmounted by
# fresh_root_cleanup, which the caller runs from its EXIT trap.

say() { echo "$log_name: $*"; }
fail() {
    echo "$log_name: FAILED: $*" >&2
    exit 1
}

# apt_source_uri SUITE: the URI of the first enabled deb source for SUITE.
apt_source_uri() {
    local suite=$1 file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        # deb822 stanzas, separated by blank lines; field names in any case.
        awk -v suite="$suite" '
            function field(line) { sub(/^[^:]*:[ \t]*/, "", line); return line }
            function stanza_end() {
                if (types ~ /(^|[ \t])deb([ \t]|$)/ && enabled != "no" &&
                    (" " suites " ") ~ (" " suite " ") && uris != "") {
                    split(uris, uri, /[ \t]+/); print uri[1]; found = 1; exit
                }
                types = suites = uris = ""; enabled = "yes"
            }
            BEGIN { enabled = "yes" }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { stanza_end(); next }
            { name = tolower($0); sub(/:.*/, "", name) }
            name == "types" { types = field($0) }
            name == "uris" { uris = field($0) }
            name == "suites" { suites = field($0); gsub(/[ \t]+/, " ", suites) }
            name == "enabled" { enabled = tolower(field($0)) }
            END { if (!found) stanza_end() }
        ' "$file" | head -n 1
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        # deb [options] URI SUITE COMPONENT...
        awk -v suite="$suite" '
            $1 != "deb" { next }
            { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } }
            $(i + 1) == suite { print $i; exit }
        ' "$file"
    done
}

# Sets `mirror` and `security_mirror` (empty when the machine has no source
# for the security updates).
find_mirrors() {
    mirror=${DEBIAN_MIRROR:-$(apt_source_uri bookworm | head -n 1)}
    security_mirror=${DEBIAN_SECURITY_MIRROR:-$(apt_source_uri bookworm-security | head -n 1)}
    [[ -n $mirror ]] || fail "no apt source for bookworm in /etc/apt/sources.list.d/*.sources," \
        "*.list or /etc/apt/sources.list: set DEBIAN_MIRROR to a Debian mirror's URL"
}

# write_root_sources DIR: the package sources of a freshly installed Debian 12.
write_root_sources() {
    {
        echo "deb $mirror bookworm main"
        echo "deb $mirror bookworm-updates main"
        [[ -z $security_mirror ]] || echo "deb $security_mirror bookworm-security main"
    } >"$1/etc/apt/sources.list"
}

# debootstrap_root DIR LOG [PACKAGE,...]: a minbase bookworm system in DIR,
# with the given packages added, and the machine's mirrors as its sources.
debootstrap_root() {
    local dir=$1 log=$2 include=${3:-}
    say "debootstrap bookworm from $mirror into $dir${include:+ (with $include)}"
    debootstrap --variant=minbase ${include:+--include="$include"} bookworm "$dir" "$mirror" \
        >"$log" 2>&1 || fail "debootstrap failed; see $log"
    write_root_sources "$dir"
}

mount_points=(proc sys dev dev/pts dev/shm)
mounted=()

mount_in_root() { # mount_in_root DIR MOUNT-ARGUMENTS...
    local dir="$root/$1"
    shift
    mount "$@" "$dir"
    mounted+=("$dir")
}

mount_root() {
    mount_in_root proc -t proc proc
    mount_in_root sys -t sysfs sysfs
    mount_in_root dev --bind /dev
    # Mounts made on the root's /dev must not spread to the host's /dev.
    mount --make-private "$root/dev"
    mount_in_root dev/pts -t devpts devpts -o newinstance,ptmxmode=0666
    mount_in_root dev/shm -t tmpfs tmpfs -o mode=1777
}

any_mount_left() {
    local dir
    for dir in "${mount_points[@]}"; do
        mountpoint -q "$root/$dir" && return 0
    done
    return 1
}

# A program still running inside would keep the mounts busy.
stop_processes_in_root() {
    local signal proc pids
    for signal in TERM KILL; do
        pids=()
        for proc in /proc/[0-9]*; do
            [[ $(readlink "$proc/root" 2>/dev/null) == "$root" ]] && pids+=("${proc#/proc/}")
        done
        [[ ${#pids[@]} -eq 0 ]] && return 0
        say "stopping ${#pids[@]} process(es) left in the root with SIG$signal"
        kill "-$signal" "${pids[@]}" 2>/dev/null || true
        sleep 2
    done
}

# Removing the root while something is mounted in it would delete the host's
# /dev: never without checking, and never across a file system boundary.
remove_root() {
    [[ -d $root ]] || return 0
    any_mount_left && fail "something is still mounted under $root; unmount it first"
    rm -rf --one-file-system "$root"
}

# Stops what runs in the root and unmounts everything; removes the root unless
# KEEP_ROOT=1. Returns 1 when something could not be cleaned up.
fresh_root_cleanup() {
    local status=0 i
    stop_processes_in_root
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        if ! umount "${mounted[i]}"; then
            echo "$log_name: could not unmount ${mounted[i]}; detaching it" >&2
            umount --lazy "${mounted[i]}" || true
            status=1
        fi
    done
    if any_mount_left; then
        echo "$log_name: mounts are left under $root" >&2
        status=1
    elif [[ ${KEEP_ROOT:-0} != 1 ]]; then
        rm -rf --one-file-system "$root" || status=1
    fi
    return "$status"
}

minutes() { # minutes SECONDS: "12 min 5 s"
    echo "$(($1 / 60)) min $(($1 % 60)) s"
}

# Removes what a killed run left of the root, and cleans up on every way
# out of the script, saying how it ended. The script's own output is kept
# for the clean-up: a signal can run it in the middle of a step whose output
# goes to a log.
start_fresh_root() {
    remove_root
    fresh_root_started=$SECONDS
    exec 3>&1 4>&2
    trap end_fresh_root EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

end_fresh_root() {
    local status=$?
    trap - EXIT
    exec 1>&3 2>&4
    fresh_root_cleanup || status=1
    say "finished with status $status after $(minutes $((SECONDS - fresh_root_started)))"
    exit "$status"
}

# in_root COMMAND...: runs COMMAND in the root with a clean environment.
in_root() {
    chroot "$root" /usr/bin/env -i \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 "$@"
}

installed_packages() {
    # shellcheck disable=SC2016 # dpkg-query's own ${...} fields
    in_root dpkg-query -W -f='${db:Status-Status} ${Package}\n' |
        awk '$1 == "installed" { print $2 }' | sort
}
