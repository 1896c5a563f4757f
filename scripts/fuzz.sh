#!/usr/bin/env bash
# Builds the RTF fuzzer with clang and libFuzzer in build-fuzz/ and runs it for SECONDS seconds
# (default 600), seeded with the RTF corpus. Crashing inputs land in build-fuzz/artifacts/.
# Usage: scripts/fuzz.sh [SECONDS] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
# The corpus lies in the shared folder beside the checkout unless given.
seeds="${BILANZO_RTF_CORPUS:-../shared/rtf-corpus}"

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
cmake --build build-fuzz --target rtf_reader_fuzzer

# New inputs go to the first folder; the seed corpus is only read.
mkdir -p build-fuzz/corpus build-fuzz/artifacts
export QT_QPA_PLATFORM=offscreen
exec build-fuzz/fuzz/rtf_reader_fuzzer build-fuzz/corpus "$seeds" \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=4096 -max_len=65536 \
  -dict=fuzz/rtf.dict -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 "$@"
