#!/usr/bin/env bash
# Builds one libFuzzer target with clang in build-fuzz/ and runs it for SECONDS seconds
# (default 600; 0 runs without a time limit, e.g. with -runs=N).
# Usage: scripts/fuzz.sh TARGET [SECONDS] [extra libFuzzer options...]
#   TARGET  rtf           the RTF reader and writer (document templates)
#           companyfile   the accounting program's company file (*.aci)
#           import        the data import of items and addresses (tab-separated text)
#           reportlayout  report layouts (*.grc, *.gra, *.grr)
#           gridlayout    list column layouts (*.grd)
#           postalcodes   the postal code list (Post.txt)
#           vatrates      the VAT rate list (steuersatz.txt)
# Each target starts from its seeds in fuzz/seeds/TARGET (the RTF reader: from the RTF corpus
# in the shared folder, or BILANZO_RTF_CORPUS) and keeps what it finds new in
# build-fuzz/corpus/TARGET. Crashing inputs land in build-fuzz/artifacts/.
# Not part of the normal build or of CI.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
[ $# -ge 1 ] || usage
target="$1"
seconds="${2:-600}"
shift $(($# >= 2 ? 2 : 1))

# binary, longest input and seed folder of each target
case "$target" in
  rtf)
    binary=rtf_reader_fuzzer max_len=65536
    seeds="${BILANZO_RTF_CORPUS:-../shared/rtf-corpus}" ;;
  companyfile) binary=company_file_fuzzer max_len=65536 ;;
  import) binary=import_fuzzer max_len=16384 ;;
  reportlayout) binary=report_layout_fuzzer max_len=8192 ;;
  gridlayout) binary=grid_layout_fuzzer max_len=8192 ;;
  postalcodes) binary=postal_codes_fuzzer max_len=16384 ;;
  vatrates) binary=vat_rates_fuzzer max_len=4096 ;;
  *) echo "unknown target: $target" >&2; usage ;;
esac
seeds="${seeds:-fuzz/seeds/$target}"

# clang brings the compiler, libclang-rt-dev the libFuzzer and sanitizer runtimes.
missing=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_FUZZERS=ON
fi
cmake --build build-fuzz --target "$binary"

# New inputs go to the first folder; the seed folder is only read.
corpus="build-fuzz/corpus/$target"
mkdir -p "$corpus" build-fuzz/artifacts
export QT_QPA_PLATFORM=offscreen
exec "build-fuzz/fuzz/$binary" "$corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=4096 -max_len="$max_len" \
  -dict="fuzz/$target.dict" -artifact_prefix="build-fuzz/artifacts/$target-" \
  -print_final_stats=1 "$@"
