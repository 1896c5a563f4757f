#!/usr/bin/env bash
# Compares the body text the RTF reader gives for every file of the RTF corpus with
# LibreOffice's text export of the same file. A file matches when the words of both (runs of
# letters and digits) agree to at least 95 % of the longer text's words, counted as multisets,
# so that order and line breaks do not count. Prints the files that differ and the share of
# files that match.
# Usage: scripts/rtf-wordcheck.sh [BUILD_DIR]   (needs soffice and python3)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
corpus="${BILANZO_RTF_CORPUS:-../shared/rtf-corpus}"
command -v soffice >/dev/null || { echo "soffice (LibreOffice) is missing" >&2; exit 2; }
[ -x "$build/bin/bilanzo-rtf" ] || { echo "$build/bin/bilanzo-rtf is missing: build first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/office" "$work/ours" "$work/profile"
# Files are numbered, as the corpus holds equal names in different folders.
n=0
while IFS= read -r -d '' file; do
  n=$((n + 1))
  cp "$file" "$work/office/$n.rtf"
  printf '%s\t%s\n' "$n" "${file#"$corpus"/}" >>"$work/names"
  QT_QPA_PLATFORM=offscreen "$build/bin/bilanzo-rtf" text "$file" "$work/ours/$n.txt" \
    2>/dev/null || echo "reader failed: $file" >&2
done < <(find "$corpus" -name '*.rtf' -print0 | sort -z)
(cd "$work/office" && soffice -env:UserInstallation="file://$work/profile" --headless \
  --convert-to 'txt:Text (encoded):UTF8' --outdir "$work/office" ./*.rtf >/dev/null 2>&1) || true

python3 - "$work" <<'PY'
import collections, pathlib, re, sys
work = pathlib.Path(sys.argv[1])
words = lambda path: collections.Counter(
    re.findall(r"\w+", path.read_text(encoding="utf-8", errors="replace")) if path.exists() else [])
matched, compared, differing = 0, 0, []
for line in (work / "names").read_text().splitlines():
    number, name = line.split("\t", 1)
    office = work / "office" / f"{number}.txt"
    if not office.exists():
        continue  # LibreOffice could not read it either
    theirs, ours = words(office), words(work / "ours" / f"{number}.txt")
    longer = max(sum(theirs.values()), sum(ours.values()))
    share = 1.0 if longer == 0 else sum((theirs & ours).values()) / longer
    compared += 1
    if share >= 0.95:
        matched += 1
    else:
        differing.append(f"{share:6.1%}  {name}")
print("\n".join(differing))
print(f"{matched} of {compared} files match LibreOffice's words ({matched / max(compared, 1):.1%})")
PY
