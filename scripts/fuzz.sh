#!/usr/bin/env bash
# The deeper input check: builds the libFuzzer targets of fuzz/ (the JSON parser, the content
# loader, the WAV reader, the settings store and the save record) with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer into build-fuzz, and runs each for SECONDS (default 60), side
# by side, from its seeds (fuzz/seeds/<target>, the inputs that once found a fault in
# fuzz/regressions/<target>, and content/ for the JSON readers) with a token dictionary.
# Fails on a crash, a leak, a timeout, running out of memory or a broken property. The
# corpora it grows stay in build-fuzz/corpus; an input that finds a fault is written to
# build-fuzz/findings: once mended, copy it to fuzz/regressions/<target>/ and the suite runs it.
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${SLOWFIRE_FUZZ_DIR:-build-fuzz}
jobs=${SLOWFIRE_JOBS:-4}
targets=(json content wav settings save)

bash scripts/install-deps.sh
# clang and its runtime (libFuzzer and the sanitizers): for this check only.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSLOWFIRE_SANITIZE=fuzzer-no-link,address,undefined -DSLOWFIRE_FUZZ=ON \
  -DSLOWFIRE_TESTS=OFF -DSLOWFIRE_BENCHMARKS=OFF
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]/#/fuzz_}"

# The content target's words: every key and name the designer data uses.
dicts=$(realpath "$build_dir")/dicts
mkdir -p "$dicts"
{
  cat fuzz/dicts/json.dict
  grep -rhoE '"[A-Za-z_][A-Za-z0-9_.]*"' content --include='*.json' | sort -u
} >"$dicts/content.dict"
cp fuzz/dicts/json.dict "$dicts/json.dict"
cp fuzz/dicts/json.dict "$dicts/settings.dict"
cat fuzz/dicts/json.dict fuzz/dicts/save.dict >"$dicts/save.dict"
cp fuzz/dicts/wav.dict "$dicts/wav.dict"

# The settings target writes a file per input: in memory where there is a place for it.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(realpath scripts/sanitizers/lsan.supp):print_suppressions=0"

run() {
  local target=$1
  local corpus=$build_dir/corpus/$target findings=$build_dir/findings
  mkdir -p "$corpus" "$findings"
  local sources=(fuzz/seeds/"$target")
  [ -d fuzz/regressions/"$target" ] && sources+=(fuzz/regressions/"$target")
  case $target in
    json) sources+=(content/scenes content/templates content/assets) ;;
    content) sources+=(content/scenes) ;;
  esac
  "$build_dir/fuzz/fuzz_$target" "$corpus" "${sources[@]}" -dict="$dicts/$target.dict" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" >"$build_dir/fuzz-$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log=$build_dir/fuzz-$target.log
  if wait "${pids[$i]}"; then
    result=held
  else
    result=FAILED
    status=1
    grep -E "ERROR|SUMMARY|==[0-9]+==|Test unit written|: .*\b(broke|without|otherwise|does not)\b" "$log" | head -20 || true
  fi
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  speed=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  echo "fuzz $target: $result, $runs runs, $speed execs/s (log: $log)"
done
[ "$status" -eq 0 ] && echo "fuzz: clean" || echo "fuzz: FAILED (inputs in $build_dir/findings)"
exit "$status"
