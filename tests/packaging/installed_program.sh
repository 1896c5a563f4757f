#!/usr/bin/env bash
# Installs the program the two ways a user gets it and runs the installed copy with a home of
# its own:
#   prefix   `cmake --install` into a temporary prefix; the program's first run fills the user's
#            data folder from the installed seeds, prints a sample document and writes
#            nothing into the program folder
#   package  the Debian package, unpacked into a temporary root with `dpkg -x`; its commands
#            work from there and it depends on no development package
# Usage: installed_program.sh prefix|package BUILD_DIR
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share
export XDG_CONFIG_HOME=$HOME/.config
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"

if [ "$mode" = prefix ]; then
  root=$work/prefix
  cmake --install "$build" --prefix "$root" >/dev/null
else
  (cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack"
  deb=$(ls "$work"/package/bilanzo-invoice_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  case "$depends" in *-dev*) fail "the package depends on a development package";; esac
  for needed in libqt6widgets6 libqt6charts6 libqt6sql6-sqlite libsqlite3-0 fonts-dejavu-core; do
    case "$depends" in *"$needed"*) ;; *) fail "the package does not depend on $needed";; esac
  done
  dpkg-deb -c "$deb" | grep '/usr/share/applications/ch.bilanzo.Invoice.desktop' >/dev/null ||
    fail "no desktop entry in the package"
  dpkg -x "$deb" "$work/root"
  root=$work/root/usr
fi

program=$root/lib/bilanzo-invoice
for f in bin/bilanzo-invoice bin/bilanzo-rtf lib/bilanzo-invoice/installed-program \
         lib/bilanzo-invoice/empty.mdb lib/bilanzo-invoice/seed/Mand.mdb \
         lib/bilanzo-invoice/seed/Mand_1.tpl/Rechnung.rtf lib/bilanzo-invoice/help \
         share/applications/ch.bilanzo.Invoice.desktop share/metainfo/ch.bilanzo.Invoice.metainfo.xml \
         share/doc/bilanzo-invoice/copyright \
         share/icons/hicolor/scalable/apps/ch.bilanzo.Invoice.svg \
         share/icons/hicolor/48x48/apps/ch.bilanzo.Invoice.png; do
  [ -e "$root/$f" ] || fail "$f is not installed"
done
desktop-file-validate "$root/share/applications/ch.bilanzo.Invoice.desktop" ||
  fail "desktop entry"
appstreamcli validate --no-net --explain "$root/share/metainfo/ch.bilanzo.Invoice.metainfo.xml" \
  >/dev/null || fail "AppStream metadata"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$root/share/metainfo/ch.bilanzo.Invoice.metainfo.xml" || fail "AppStream names no licence"
grep -q '^License: GPL-3.0-or-later' "$root/share/doc/bilanzo-invoice/copyright" ||
  fail "the copyright file names no licence"
before=$(cd "$program" && find . -printf '%p %s %T@\n' | sort)

# The converter prints a shipped template from the installed folder.
"$root/bin/bilanzo-rtf" pdf "$program/seed/Mand_1.tpl/Rechnung.rtf" "$work/template.pdf"
head -c 5 "$work/template.pdf" | grep -q '%PDF-' || fail "bilanzo-rtf wrote no PDF"

# The program's first start fills the user's data folder from the installed seeds; the
# window-less generation prints the sample client's last document (number 1000) from there.
"$root/bin/bilanzo-invoice" --pdf 1000 "$work/document.pdf" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log" >&2; fail "the installed program did not write the document"; }
head -c 5 "$work/document.pdf" | grep -q '%PDF-' || fail "bilanzo-invoice wrote no PDF"
data=$XDG_DATA_HOME/Bilanzo/data
for f in Mand.mdb Mand_1.mdb mandeng.mdb Kunden.grd Mand_1.tpl/Rechnung.rtf; do
  [ -e "$data/$f" ] || fail "the user's data folder lacks $f"
done
[ -e "$XDG_DATA_HOME/Bilanzo/Bilanzo/Muster2026.aci" ] || fail "no sample accounting folder"

after=$(cd "$program" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the program changed its installed folder"
echo "PASS: $mode"
