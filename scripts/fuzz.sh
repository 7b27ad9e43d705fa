#!/usr/bin/env bash
# Builds the import fuzz target with clang's libFuzzer and AddressSanitizer
# and runs it for a number of seconds (default 30).
#   scripts/fuzz.sh [seconds] [extra libFuzzer options...]
set -euo pipefail

seconds="${1:-30}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_DIR:-$root/build-fuzz}"
mkdir -p "$out/corpus"

cxx="${CXX_FUZZ:-clang++}"
qt_flags="$(pkg-config --cflags --libs Qt6Core)"

# Every validator source but the one that reaches the library's services
# (the fuzz target brings its own stand-in), so a new rule file is never left out.
validators=()
for f in "$root"/engine/validators/*.cpp; do
    [[ "$(basename "$f")" == ServiciosBiblioteca.cpp ]] || validators+=("$f")
done

sources=(
    "$root/tests/fuzz/ImportFuzz.cpp"
    "${validators[@]}"
    "$root"/engine/{ParserCampos,ParserDeclarado,ParserArrendamiento,ParserDeclarante,ConversorEstatal}.cpp
    "$root"/data/{CamposFichero,TablaPaises}.cpp
    "$root"/platform/text/*.cpp
    "$root"/platform/automation/{Variant,AutomationError}.cpp
)

if [[ ! -x "$out/import_fuzz" || -n "$(find "${sources[@]}" "$root/engine" "$root/data" -newer "$out/import_fuzz" -name '*.h' -o -newer "$out/import_fuzz" -name '*.cpp' 2>/dev/null | head -1)" ]]; then
    echo "building $out/import_fuzz"
    # shellcheck disable=SC2086
    "$cxx" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fconstexpr-steps=200000000 \
        -I"$root" -I"$root/tests" "${sources[@]}" $qt_flags -o "$out/import_fuzz"
fi

# A few real lines to start from.
printf '1347201548B12345678EMPRESA\n' > "$out/corpus/declarante"
printf '23472015488765432XA12345678ZPROVEEDOR                               48   0000000000100000\n' > "$out/corpus/declarado"
printf '2347201248B1234567812345678Z                      D48   A 000000000012345\n' > "$out/corpus/estatal"

"$out/import_fuzz" -max_total_time="$seconds" -max_len=2048 -timeout=10 "$@" "$out/corpus"
