#!/usr/bin/env bash
# Plays the game with its store on a full disk and checks that it starts, plays,
# keeps the old progress readable, tells the player once, and saves again when space
# returns. The disk is a small tmpfs where one can be mounted (root, or sudo without a
# password), else a write shim (LD_PRELOAD) that fails every write into the data
# folder with ENOSPC while the disk is "full". Prints what happened per case.
#   scripts/full_disk.sh
# FULL_DISK_MODE=shim forces the shim; FULL_DISK_BIN=PROGRAM uses that build,
# otherwise a release build in build/rel is made when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${FULL_DISK_BIN:-build/rel/app/sidestunt}
if [ -z "${FULL_DISK_BIN:-}" ] && [ ! -x "$bin" ]; then
    cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DSIDESTUNT_TESTS=OFF >/dev/null
    cmake --build build/rel -j "${JOBS:-3}" --target sidestunt >/dev/null
fi
notice='进度无法保存'

work=$(mktemp -d "${TMPDIR:-/tmp}/sidestunt-full-disk.XXXXXX")
disk=$work/disk
mkdir -p "$disk"
mounted=
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
finish() {
    [ -z "$mounted" ] || "${as_root[@]}" umount "$disk" || true
    rm -rf "$work"
}
trap finish EXIT

mode=${FULL_DISK_MODE:-tmpfs}
if [ "$mode" = tmpfs ] && "${as_root[@]}" mount -t tmpfs -o size=2m,mode=0777 sidestunt-full "$disk" 2>/dev/null; then
    mounted=yes
    fill() { dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true; }
    unfill() { rm -f "$disk/filler"; }
    preload=
else
    mode=shim
    cat >"$work/shim.c" <<'EOF'
// Writes into the folder $FULL_DISK_DIR fail with ENOSPC while $FULL_DISK_FLAG exists.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static int full(int fd) {
    const char* flag = getenv("FULL_DISK_FLAG");
    const char* dir = getenv("FULL_DISK_DIR");
    if (flag == NULL || dir == NULL || access(flag, F_OK) != 0) return 0;
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = 0;
    if (strncmp(target, dir, strlen(dir)) != 0) return 0;
    errno = ENOSPC;
    return 1;
}
#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))
ssize_t write(int fd, const void* b, size_t n) { return full(fd) ? -1 : NEXT(write)(fd, b, n); }
ssize_t pwrite(int fd, const void* b, size_t n, off_t o) { return full(fd) ? -1 : NEXT(pwrite)(fd, b, n, o); }
ssize_t pwrite64(int fd, const void* b, size_t n, off64_t o) { return full(fd) ? -1 : NEXT(pwrite64)(fd, b, n, o); }
ssize_t writev(int fd, const struct iovec* v, int c) { return full(fd) ? -1 : NEXT(writev)(fd, v, c); }
int fallocate(int fd, int m, off_t o, off_t l) { return full(fd) ? -1 : NEXT(fallocate)(fd, m, o, l); }
int posix_fallocate(int fd, off_t o, off_t l) { return full(fd) ? ENOSPC : NEXT(posix_fallocate)(fd, o, l); }
int ftruncate(int fd, off_t l) {
    struct stat st;
    const int grows = fstat(fd, &st) == 0 && l > st.st_size;
    return (grows && full(fd)) ? -1 : NEXT(ftruncate)(fd, l);
}
EOF
    cc -shared -fPIC -O1 -o "$work/shim.so" "$work/shim.c" -ldl
    export FULL_DISK_DIR=$disk FULL_DISK_FLAG=$work/full
    fill() { : >"$FULL_DISK_FLAG"; }
    unfill() { rm -f "$FULL_DISK_FLAG"; }
    preload=$work/shim.so
fi
echo "full disk: $mode"

game() {  # data-folder out err [options...] (in the background: sets $pid)
    local data=$1 out=$2 err=$3
    shift 3
    LD_PRELOAD=$preload ALSOFT_DRIVERS=null "$bin" --assets assets --headless --date 2026-12-24 \
        --data-dir "$data" "$@" >"$out" 2>"$err" &
    pid=$!
}
summary_field() { tail -1 "$1" | python3 -c "import json,sys; print(json.load(sys.stdin).get('$2', '-'))" 2>/dev/null || echo -; }
stored_purse() {  # data-folder: the purse in the file, read from a copy
    python3 - "$1" <<'EOF'
import os, shutil, sqlite3, sys, tempfile
store = os.path.join(sys.argv[1], "settings.db")
if not os.path.exists(store):
    print("none"); sys.exit()
with tempfile.TemporaryDirectory() as copy:
    for suffix in ("", "-wal"):
        if os.path.exists(store + suffix):
            shutil.copy(store + suffix, os.path.join(copy, "settings.db" + suffix))
    db = sqlite3.connect(os.path.join(copy, "settings.db"))
    if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
        print("damaged"); sys.exit()
    try:
        row = db.execute("SELECT value FROM settings WHERE key = 'TotalCurrency'").fetchone()
        print(row[0] if row else 0)
    except sqlite3.OperationalError:
        print("none")  # the file was made, its table not
EOF
}
wait_for_line() {  # file pattern: until the running game ($pid) wrote it
    while ! grep -q "$2" "$1" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.005
    done
}
failures=0
report() {  # name verdict details
    printf '%-34s %-4s %s\n' "$1" "$2" "$3"
    [ "$2" = ok ] || failures=$((failures + 1))
}
describe() {  # out err data status
    echo "exit $4, purse shown $(summary_field "$1" purse), stored $(stored_purse "$3")," \
        "told $(grep -c "$notice" "$2" || true)x, saved again: $(grep -q 'saving again' "$2" && echo yes || echo no)"
}

# 1. The very first start, with no room for a store at all.
data=$disk/first
mkdir -p "$data"
fill
game "$data" "$work/1.out" "$work/1.err" --scene menu --seconds 3
status=0 && wait "$pid" || status=$?
unfill
told=$(grep -c "$notice" "$work/1.err" || true)
verdict=ok
{ [ "$status" -eq 0 ] && [ "$told" -eq 1 ]; } || verdict=FAIL
report "first start on a full disk" "$verdict" "$(describe "$work/1.out" "$work/1.err" "$data" "$status")"
rm -rf "$data"

# Progress made with room to spare, used by the cases after this.
data=$disk/progress
mkdir -p "$data"
game "$data" "$work/p.out" "$work/p.err" --scene desert01 --autopilot --until-end
wait "$pid"
old=$(stored_purse "$data")

# 2. A start on a full disk reads the old progress.
fill
game "$data" "$work/2.out" "$work/2.err" --scene menu --seconds 3
status=0 && wait "$pid" || status=$?
unfill
verdict=ok
{ [ "$status" -eq 0 ] && [ "$(summary_field "$work/2.out" purse)" = "$old" ] &&
    [ "$(stored_purse "$data")" = "$old" ]; } || verdict=FAIL
report "start on a full disk (purse $old)" "$verdict" "$(describe "$work/2.out" "$work/2.err" "$data" "$status")"

# 3. A level played to the end on a full disk: the coins stay in memory, the file
# keeps the old progress, the player is told once.
fill
game "$data" "$work/3.out" "$work/3.err" --scene desert02 --autopilot --until-end
status=0 && wait "$pid" || status=$?
unfill
shown=$(summary_field "$work/3.out" purse)
verdict=ok
{ [ "$status" -eq 0 ] && [ "$(summary_field "$work/3.out" state)" = Succeeded ] &&
    [ "$shown" -gt "$old" ] && [ "$(stored_purse "$data")" = "$old" ] &&
    [ "$(grep -c "$notice" "$work/3.err")" -eq 1 ]; } || verdict=FAIL
report "level on a full disk" "$verdict" "$(describe "$work/3.out" "$work/3.err" "$data" "$status")"

# 4. A run that starts on a full disk, and space returns: the game saves the run.
fill
game "$data" "$work/4.out" "$work/4.err" --scene desert02 --autopilot --seconds 120
wait_for_line "$work/4.err" "$notice" && kill -STOP "$pid"
unfill
kill -CONT "$pid" 2>/dev/null || true
status=0 && wait "$pid" || status=$?
shown=$(summary_field "$work/4.out" purse)
verdict=ok
{ [ "$status" -eq 0 ] && [ "$shown" -gt "$old" ] && [ "$(stored_purse "$data")" = "$shown" ] &&
    grep -q 'saving again' "$work/4.err"; } || verdict=FAIL
report "space returns during a run" "$verdict" "$(describe "$work/4.out" "$work/4.err" "$data" "$status")"
old=$(stored_purse "$data")

# 5. The disk fills while a level is played, and space comes back before the end.
game "$data" "$work/5.out" "$work/5.err" --scene desert03 --autopilot --seconds 120
wait_for_line "$work/5.err" "scene 'desert03' loaded" && kill -STOP "$pid"
fill
kill -CONT "$pid" 2>/dev/null || true
wait_for_line "$work/5.err" "$notice" && kill -STOP "$pid"
unfill
kill -CONT "$pid" 2>/dev/null || true
status=0 && wait "$pid" || status=$?
shown=$(summary_field "$work/5.out" purse)
verdict=ok
{ [ "$status" -eq 0 ] && [ "$shown" -gt "$old" ] && [ "$(stored_purse "$data")" = "$shown" ] &&
    [ "$(grep -c "$notice" "$work/5.err")" -eq 1 ] && grep -q 'saving again' "$work/5.err"; } || verdict=FAIL
report "disk fills during a level" "$verdict" "$(describe "$work/5.out" "$work/5.err" "$data" "$status")"

echo "cases failed: $failures"
[ "$failures" -eq 0 ]
