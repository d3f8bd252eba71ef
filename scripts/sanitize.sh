#!/usr/bin/env bash
# The deeper memory check: builds everything with AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer (no recovery) into build-sanitize, runs the whole suite and a headless
# autoplay of 300 s for three seeds, and fails on any report, from any process the suite
# starts. Suppressions, for outside code only, are in scripts/sanitizers/; Dear ImGui's
# OpenGL loader is built without sanitizers (cmake/Dependencies.cmake says why).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${SLOWFIRE_SANITIZE_DIR:-build-sanitize}
jobs=${SLOWFIRE_JOBS:-4}
started=$(date +%s)

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSLOWFIRE_SANITIZE=address,undefined,float-cast-overflow -DSLOWFIRE_BENCHMARKS=OFF
cmake --build "$build_dir" -j "$jobs"

# Every report goes to a file of its own, so one from a child process whose exit code a test
# does not look at still fails the run.
reports=$(realpath "$build_dir")/sanitizer-reports
rm -rf "$reports" && mkdir -p "$reports"
supp=$(realpath scripts/sanitizers)
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$reports/report"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/report"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
# Mesa unloads its software driver when a window test closes its display, and what the
# driver still held then reads as leaked from an unknown module: loaded from the start, it
# stays, and nothing of it leaks.
dri=/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so
if [ -f "$dri" ]; then
  export LD_PRELOAD=$dri
  ASAN_OPTIONS+=":verify_asan_link_order=0"
fi

status=0
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 900 || status=1

pids=()
for seed in 1 7 42; do
  "$build_dir/app/slowfire" --headless --autoplay 300 --seed "$seed" >"$reports/autoplay-$seed.out" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done

found=$(find "$reports" -name 'report.*' | sort)
for report in $found; do
  echo "=== $report"
  cat "$report"
  status=1
done
echo "sanitize: $(( $(date +%s) - started )) s, $(echo "$found" | grep -c . || true) report(s)"
[ "$status" -eq 0 ] && echo "sanitize: clean" || echo "sanitize: FAILED"
exit "$status"
