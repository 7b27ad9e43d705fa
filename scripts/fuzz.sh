#!/usr/bin/env bash
# Builds the import fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, seeds them with a valid line of every record
# kind and generation (written by the export's writers from the layout
# tables) and runs them for a number of seconds in all (default 30):
#   import_fuzz         the line checks, parsers, state converters and every
#                       validator, with stand-in lookups;
#   import_facade_fuzz  whole files through the import facade on a temporary
#                       working database (real lookups, duplicate test, store).
#   scripts/fuzz.sh [seconds] [extra libFuzzer options...]
set -euo pipefail

seconds="${1:-30}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_DIR:-$root/build-fuzz}"
mkdir -p "$out/obj" "$out/corpus" "$out/corpus-facade"

cxx="${CXX_FUZZ:-clang++}"
qt_cflags="$(pkg-config --cflags Qt6Core)"
qt_libs="$(pkg-config --libs Qt6Core)"
# Line tables only (-g1): a finding names its files and lines.
flags=(-std=c++20 -g1 -O1 -fPIC -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -fconstexpr-steps=200000000 -I"$root" -I"$root/tests" -DULMORA_SOURCE_DIR="\"$root\"")

# The library's pure parts (no database): what the line target needs. Every
# validator source but the one that reaches the library's services (the
# target brings its own stand-in), so a new rule file is never left out.
pure=()
for f in "$root"/engine/validators/*.cpp; do
    [[ "$(basename "$f")" == ServiciosBiblioteca.cpp ]] || pure+=("$f")
done
pure+=("$root"/engine/{ParserCampos,ParserDeclarado,ParserArrendamiento,ParserDeclarante,ConversorEstatal}.cpp
      "$root"/engine/{EscritorRegistro,ValoresRegistro,LineaDeclarante}.cpp
      "$root"/engine/{RegistroDeclarado,RegistroArrendamiento,RegistroDeclarante,RegistroPresentador}.cpp
      "$root"/data/{CamposFichero,TablaPaises}.cpp
      "$root"/platform/text/*.cpp
      "$root"/platform/automation/{Variant,AutomationError}.cpp)
# The whole library, for the facade target.
library=()
for f in "$root"/data/*.cpp "$root"/engine/*.cpp "$root"/engine/validators/*.cpp \
         "$root"/platform/{automation,dao,text,drellwick}/*.cpp; do
    [[ "$(basename "$f")" == TesmarnExports.cpp ]] || library+=("$f")
done
targets=("$root"/tests/fuzz/{ImportFuzz,ImportFacadeFuzz,SemillasFuzz}.cpp)

# One object per source, rebuilt when the source or any header is newer.
object_of() { local rel="${1#"$root"/}"; echo "$out/obj/${rel//\//_}.o"; }
newest_header="$(find "$root"/{data,engine,platform,tests/support} -name '*.h' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2)"
stale=()
for f in $(printf '%s\n' "${library[@]}" "${pure[@]}" "${targets[@]}" | sort -u); do
    o="$(object_of "$f")"
    if [[ ! -f "$o" || "$f" -nt "$o" || "$newest_header" -nt "$o" ]]; then stale+=("$f"); fi
done
if ((${#stale[@]})); then
    echo "compiling ${#stale[@]} sources"
    export cxx root out qt_cflags
    printf '%s\n' "${stale[@]}" | xargs -P "${FUZZ_JOBS:-4}" -I{} bash -c '
        f="{}"; rel="${f#"$root"/}"
        # shellcheck disable=SC2086
        "$cxx" '"${flags[*]@Q}"' $qt_cflags -c "$f" -o "$out/obj/${rel//\//_}.o"'
fi

objects() { for f in "$@"; do object_of "$f"; done; }
link() { # link OUTPUT SANITIZERS OBJECT...
    local output="$1" sanitizers="$2"
    shift 2
    # shellcheck disable=SC2086
    "$cxx" -fsanitize="$sanitizers" "$@" $qt_libs -lsqlite3 -ldl -o "$output"
}
link "$out/import_fuzz" fuzzer,address,undefined $(objects "$root/tests/fuzz/ImportFuzz.cpp" $(printf '%s\n' "${pure[@]}" | sort -u))
link "$out/import_facade_fuzz" fuzzer,address,undefined $(objects "$root/tests/fuzz/ImportFacadeFuzz.cpp" "${library[@]}")
link "$out/fuzz_semillas" fuzzer-no-link,address,undefined $(objects "$root/tests/fuzz/SemillasFuzz.cpp" $(printf '%s\n' "${pure[@]}" | sort -u))

# Seeds are written afresh; what the fuzzers find stays in corpus*/.
rm -rf "$out/seeds"
"$out/fuzz_semillas" "$out/seeds/lines" "$out/seeds/files"

# ASan keeps freed memory in a quarantine (256 MB by default) that a long
# run fills: a small one lets the resident size show real growth, and the
# RSS limit turns growth into a failure.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=10}"
common=(-timeout=10 -rss_limit_mb=1024 -print_final_stats=1)
half=$(( (seconds + 1) / 2 ))
rest=$(( seconds - half > 0 ? seconds - half : 1 ))
# Inputs that once found a fault (tests/fuzz/found) are read with the seeds,
# so a fault that comes back fails at once.
found="$root/tests/fuzz/found"
"$out/import_fuzz" -max_total_time="$half" -max_len=520 "${common[@]}" "$@" \
    "$out/corpus" "$out/seeds/lines" "$found/lines"
"$out/import_facade_fuzz" -max_total_time="$rest" "${common[@]}" -max_len=4200 "$@" \
    "$out/corpus-facade" "$out/seeds/files" "$out/seeds/lines" "$found/files" "$found/lines"
