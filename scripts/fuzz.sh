#!/usr/bin/env bash
# Builds a libFuzzer target with clang (ASan and UBSan, build/fuzz) and fuzzes it for
# SECONDS; `all` fuzzes each target in turn. The corpus grows in build/fuzz/corpus/
# from seeds made of the shipped files; crashes, hangs (over 5 s) and sanitizer
# reports land in build/fuzz/findings/<target>/. Keep each one that the game is
# fixed for in tests/fuzz/regressions/<target>/, where the suite runs it.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   TARGET: scene, sdk, input_script, replay, store or all
set -euo pipefail
# Read whole before it runs, so that editing the script never changes a running fuzz.
{
cd "$(dirname "$0")/.."
targets=(scene sdk input_script replay store)
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh {${targets[*]// /|}|all} SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
extra=("$@")

bash scripts/setup.sh
# clang and its sanitizer and libFuzzer runtimes; only the fuzz build needs them.
missing=()
for package in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "fuzz: installing ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/fuzz
mkdir -p "$build"
# Several targets may be fuzzed at once; they build one after the other.
(
  flock 9
  if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DSIDESTUNT_FUZZ=ON -DSIDESTUNT_TESTS=ON \
      -DSIDESTUNT_BENCH=OFF >/dev/null
  fi
  # The game itself records the replays the replay reader starts from.
  if [ "$target" = all ]; then
    cmake --build "$build" -j "${JOBS:-3}" --target "${targets[@]/%/_fuzz}" sidestunt
  elif [ "$target" = replay ]; then
    cmake --build "$build" -j "${JOBS:-3}" --target replay_fuzz sidestunt
  else
    cmake --build "$build" -j "${JOBS:-3}" --target "${target}_fuzz"
  fi
) 9>"$build/.build-lock"

# The seeds: the small committed ones, and for scenes every shipped scene and template.
make_seeds() {  # target folder
  mkdir -p "$2"
  if [ -d "tests/fuzz/seeds/$1" ]; then cp tests/fuzz/seeds/"$1"/* "$2"/; fi
  case $1 in
    scene)
      cp assets/scenes/*.json assets/templates/*.json "$2"/
      for file in tests/*/data/scenes/*.json tests/*/*/data/scenes/*.json; do
        [ -f "$file" ] && cp "$file" "$2/$(echo "$file" | tr / _)"
      done ;;
    store)
      make_store_seeds "$2" ;;
    replay)
      record_replays "$2" ;;
  esac
}

# Stores as the game writes them (kinds 0 int, 1 float, 2 text), and some it does not.
make_store_seeds() {
  python3 - "$1" <<'PY'
import os, sqlite3, sys
folder = sys.argv[1]
table = ("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL COLLATE BINARY,"
         " kind INTEGER NOT NULL, value) WITHOUT ROWID")
rows = [("TotalCurrency", 0, 250), ("MusicVolume", 1, 0.5), ("PlayerCar", 2, "Buggy"),
        ("Level_desert01_Stars", 0, 3)]
def store(name, extra=(), journal="wal", values=rows):
    path = os.path.join(folder, name)
    if os.path.exists(path): os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=" + journal)
    db.execute(table)
    db.executemany("INSERT INTO settings VALUES (?, ?, ?)", values)
    for sql in extra: db.execute(sql)
    db.commit()
    db.close()
store("store-game.db")
store("store-empty.db", values=[])
store("store-delete-journal.db", journal="delete")
store("store-odd-kinds.db", values=[("TotalCurrency", 2, "many"), ("A", 7, None), ("B", 0, 2**40)])
store("store-extra-table.db", extra=["CREATE TABLE other (x)", "INSERT INTO other VALUES (1)"])
store("store-trigger.db", extra=["CREATE TRIGGER stop BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END"])
store("store-index.db", extra=["CREATE INDEX by_value ON settings (value)"])
PY
}

# Short headless runs of a level, of a level with scripted input, and of the menus.
record_replays() {  # folder
  local folder=$1 data name run
  data=$(mktemp -d)
  echo '[{"t": 0.5, "key": "Escape"}, {"t": 1.0, "axis": "Vertical", "value": -1}]' >"$data/input.json"
  local runs=("--scene desert01 --autopilot" "--scene portarea02 --input-script $data/input.json"
    "--autopilot")
  local names=(desert01-autopilot portarea02-script menus-autopilot)
  for i in "${!runs[@]}"; do
    run=${runs[$i]}
    name=${names[$i]}
    # shellcheck disable=SC2086
    ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 "$build/app/sidestunt" --headless --assets assets \
      $run --frames 90 --data-dir "$data/$name" --record "$folder/$name.ssrp" >/dev/null 2>&1 ||
      echo "fuzz: the run '$run' recorded no replay" >&2
  done
  rm -rf "$data"
}

fuzz_one() {  # target
  local name=$1 seeds=$build/seeds/$1 corpus=$build/corpus/$1 findings=$build/findings/$1/
  rm -rf "$seeds"
  make_seeds "$name" "$seeds"
  mkdir -p "$corpus" "$findings"
  echo "== $name: $seconds s, seeds $(ls "$seeds" | wc -l), corpus $(ls "$corpus" | wc -l)"
  local status=0
  TIMEFORMAT="== $name: %U s user + %S s system CPU, %R s wall"
  # The targets write each input to a file: in memory where it can, not to the disk.
  local tmp=/tmp
  [ -w /dev/shm ] && tmp=/dev/shm
  time TMPDIR=$tmp ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
    SIDESTUNT_ASSETS="$PWD/assets" "$build/tests/fuzz/${name}_fuzz" -timeout=5 -rss_limit_mb=2560 \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings" ${extra[@]+"${extra[@]}"} \
    "$corpus" "$seeds" || status=$?
  echo "== $name: corpus $(ls "$corpus" | wc -l) inputs, findings $(ls "$findings" | wc -l)"
  return $status
}

if [ "$target" = all ]; then
  status=0
  for name in "${targets[@]}"; do fuzz_one "$name" || status=1; done
  exit $status
fi
fuzz_one "$target"
exit
}
