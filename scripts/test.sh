#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (screens offscreen):
# a short fuzzing run of the import parsers and validators (a fixed seed,
# so that a run can be repeated), then the suite: each test on its own, then
# each test program whole in a shuffled order, so that a test that leans on
# what another left fails. The shuffle's seed is printed; TEST_SEED=<seed>
# repeats that order. The suite writes its temporary files to a folder of the
# run's own, which it must leave empty, and runs with a home folder of its
# own, which it must leave as it found it: empty.
set -euo pipefail
start=$SECONDS
root="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$root/build${CXX:+-$(basename "$CXX")}}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

temporal="$(mktemp -d)"
chmod 711 "$temporal" # tests that step down to an unprivileged user pass through it
# The tests are given a fresh home folder: whatever reaches it instead of
# each test program's own (settings, data or cache folders, Qt's test
# folders) fails the run, and never touches the home of the user.
hogar="$(mktemp -d)"
trap 'rm -rf "$temporal" "$hogar"' EXIT
export TMPDIR="$temporal"
export HOME="$hogar"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=offscreen

# The fuzzing runs in the same folders: what it leaves fails the run too.
FUZZ_DIR="$BUILD_DIR/fuzz" bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-15}" -seed="${FUZZ_SEED:-1}" >"$BUILD_DIR/fuzz.log" 2>&1 \
    || { tail -n 40 "$BUILD_DIR/fuzz.log"; exit 1; }
echo "fuzzing: $(grep -E '^Done [0-9]+ runs' "$BUILD_DIR/fuzz.log" || echo 'no summary')"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 300 | tee ctest.log

# Seeds 1 to 99999 (0 would make each program take its own from the clock).
export TEST_SEED="${TEST_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}"
echo "test programs whole, shuffled: --gtest_shuffle --gtest_random_seed=$TEST_SEED (TEST_SEED=$TEST_SEED repeats it)"
mkdir -p shuffled
mapfile -t programs < <(find . -maxdepth 1 -type f -name 'test_*' -perm -u+x -printf '%f\n' | sort)
printf '%s\n' "${programs[@]}" \
    | xargs -P "$(nproc)" -I{} sh -c '
        if ! timeout 900 ./{} --gtest_shuffle --gtest_random_seed="$TEST_SEED" >"shuffled/{}.log" 2>&1; then
            echo "{} failed in the shuffled order of seed $TEST_SEED; its last lines:"
            tail -n 30 "shuffled/{}.log"
            exit 1
        fi' \
    || { echo "A test program failed in a shuffled order (seed $TEST_SEED); the logs are in $PWD/shuffled"; exit 1; }

left="$(find "$temporal" -mindepth 1 -maxdepth 1 -printf '  %f\n')"
if [[ -n "$left" ]]; then
    echo "The tests left these in their temporary folder:"
    echo "$left"
    exit 1
fi
written="$(find "$hogar" -mindepth 1 -printf '  %P\n')"
if [[ -n "$written" ]]; then
    echo "The tests wrote these in the home folder they were given:"
    echo "$written"
    exit 1
fi

# One closing line: what ran, passed, was skipped (a test that found its
# conditions missing) or is disabled (never run), in ctest and in the
# shuffled runs, and how long the whole command took. ctest counts a skipped
# test among those it ran and passed, and leaves a disabled one out; both are
# named in its list of tests that did not run.
entries="$(sed -n 's/.* tests failed out of \([0-9][0-9]*\)$/\1/p' ctest.log | tail -n 1)"
failed="$(sed -n 's/.*, \([0-9][0-9]*\) tests failed out of [0-9]*$/\1/p' ctest.log | tail -n 1)"
skipped="$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' ctest.log || true)"
disabled="$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Disabled\)$' ctest.log || true)"
ran=$((${entries:-0} - skipped))
passed=$((ran - ${failed:-0}))
# Each program's own summary: the tests it ran (skipped ones included),
# those that passed, those skipped, and those it has disabled.
read -r s_ran s_passed s_skipped s_disabled < <(for program in "${programs[@]}"; do cat "shuffled/$program.log"; done | awk '
    /^\[==========\] [0-9]+ tests? from .* ran\./ { ran += $2 }
    /^\[  PASSED  \] [0-9]+ tests?\./ { passed += $4 }
    /^\[  SKIPPED \] [0-9]+ tests?, listed below:/ { skipped += $4 }
    /^  YOU HAVE [0-9]+ DISABLED TESTS?$/ { disabled += $3 }
    END { print ran - skipped, passed + 0, skipped + 0, disabled + 0 }')
took=$((SECONDS - start))
echo "test.sh: passed: ctest: ${entries:+$ran ran, $passed passed, }$skipped skipped, $disabled disabled;" \
    "${#programs[@]} test programs whole and shuffled (seed $TEST_SEED): $s_ran ran, $s_passed passed, $s_skipped skipped," \
    "$s_disabled disabled; in $((took / 60)) min $((took % 60)) s"
