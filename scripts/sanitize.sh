#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own (build-asan/, or $SANITIZE_DIR) and runs every test
# program whole, offscreen, in a temporary folder of the run's own: the first
# report (a memory fault, a leak, undefined behaviour) stops its program and
# fails the run. The counts of tests run and of reports are printed at the end.
#   scripts/sanitize.sh [PROGRAM...]   only those test programs (test_data_store ...)
#   SANITIZE_AREAS="data engine platform" scripts/sanitize.sh
#                                      the programs of those test folders, and
#                                      only what they need is built
# CXX picks the compiler (g++ by default); SANITIZE_SHUFFLE=1 also runs each
# program in a shuffled order (TEST_SEED=<seed> repeats one).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SANITIZE_DIR:-$root/build-asan}"
jobs="${SANITIZE_JOBS:-$(nproc)}"

programs=("$@")
if ((${#programs[@]} == 0)) && [[ -n "${SANITIZE_AREAS:-}" ]]; then
    for area in $SANITIZE_AREAS; do
        for dir in "$root/tests/$area"/*/; do
            ls "$dir"*.cpp >/dev/null 2>&1 && programs+=("test_${area}_$(basename "$dir")")
        done
    done
fi

# Line tables only (-g1): a report names its files and lines, and the build
# takes far less than with full debug information.
sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# g++'s maybe-uninitialized analysis sees the sanitizers' instrumentation
# and warns on std::variant moves that are sound; clang has no such warning.
compile_flags=("${sanitizers[@]}")
"${CXX:-g++}" --version | grep -q clang || compile_flags+=(-Wno-maybe-uninitialized)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX:-g++}" "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="${compile_flags[*]}" \
    -DCMAKE_EXE_LINKER_FLAGS="${sanitizers[*]}" -DCMAKE_SHARED_LINKER_FLAGS="${sanitizers[*]}" >/dev/null
if ((${#programs[@]})); then
    cmake --build "$build" -j "$jobs" --target "${programs[@]}"
else
    cmake --build "$build" -j "$jobs"
    mapfile -t programs < <(find "$build" -maxdepth 1 -type f -name 'test_*' -perm -u+x -printf '%f\n' | sort)
fi

temporal="$(mktemp -d)"
chmod 711 "$temporal" # tests that step down to an unprivileged user pass through it
trap 'rm -rf "$temporal"' EXIT
export TMPDIR="$temporal"
export QT_QPA_PLATFORM=offscreen
# The third-party leaks that are not the program's (the font configuration
# and font engines Qt keeps) are listed in sanitize.supp; they are matched by
# the whole stack of each allocation, which the slower unwinding gives. Only
# the programs that draw text (the screens and the printer) need it: it makes
# every allocation several times slower, the import property test's run
# nearly seven times.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export TEST_SEED="${TEST_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}"
logs="$build/sanitize-logs"
rm -rf "$logs"
mkdir -p "$logs"
shuffle=""
[[ "${SANITIZE_SHUFFLE:-0}" == 1 ]] && shuffle=1 && echo "also shuffled: --gtest_shuffle --gtest_random_seed=$TEST_SEED"

cd "$build"
export shuffle
printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} sh -c '
    status=0
    case "{}" in
        test_app_*|test_platform_printer) ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"; export ASAN_OPTIONS ;;
    esac
    timeout 1800 ./{} >"sanitize-logs/{}.log" 2>&1 || status=$?
    if [ "$status" = 0 ] && [ -n "$shuffle" ]; then
        timeout 1800 ./{} --gtest_shuffle --gtest_random_seed="$TEST_SEED" >>"sanitize-logs/{}.log" 2>&1 || status=$?
    fi
    if [ "$status" != 0 ]; then
        echo "{} failed under the sanitizers (exit $status); its last lines:"
        tail -n 40 "sanitize-logs/{}.log"
        exit 1
    fi' || failed=1

reports="$(cat "$logs"/*.log | grep -E -c 'runtime error:|ERROR: (AddressSanitizer|LeakSanitizer)' || true)"
tests="$(grep -E -h '^\[  PASSED  \] [0-9]+ test' "$logs"/*.log | awk '{n += $4} END {print n + 0}')"
echo "sanitizers: ${#programs[@]} test programs, $tests tests passed, $reports reports (logs in $logs)"
left="$(find "$temporal" -mindepth 1 -maxdepth 1 -printf '  %f\n')"
if [[ -n "$left" ]]; then
    echo "The tests left these in their temporary folder:"
    echo "$left"
    exit 1
fi
[[ -z "${failed:-}" && "$reports" == 0 ]]
