#!/usr/bin/env bash
# Gathers the code's translatable texts into a copy of a catalogue, as the
# update_translations target does, and fails unless lrelease then finds every text
# translated: a text added to the code without a translation, or one left unfinished.
# Usage: translations_finished.sh <lupdate> <lrelease> <list of sources> <catalogue.ts>
set -euo pipefail
lupdate=$1 lrelease=$2 sources=$3 catalogue=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$catalogue" "$work/catalogue.ts"
"$lupdate" -source-language ja -locations none -no-obsolete "@$sources" \
    -ts "$work/catalogue.ts" >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
"$lrelease" -verbose "$work/catalogue.ts" -qm "$work/catalogue.qm" >"$work/lrelease.log" 2>&1 ||
    { cat "$work/lrelease.log"; exit 1; }
cat "$work/lupdate.log" "$work/lrelease.log"
summary=$(grep -E 'Generated [0-9]+ translation' "$work/lrelease.log") ||
    { echo "FAIL: lrelease gave no summary"; exit 1; }
if ! [[ $summary =~ Generated\ ([0-9]+)\ translation.*\(([0-9]+)\ finished\ and\ ([0-9]+)\ unfinished\) ]]; then
    echo "FAIL: cannot read lrelease's summary: $summary"
    exit 1
fi
generated=${BASH_REMATCH[1]} unfinished=${BASH_REMATCH[3]}
status=0
if [ "$generated" -eq 0 ]; then
    echo "FAIL: no translation at all in $catalogue"
    status=1
fi
if [ "$unfinished" -ne 0 ] || grep -q 'untranslated source text' "$work/lrelease.log"; then
    echo "FAIL: texts without a translation in $(basename "$catalogue"):"
    grep -B1 -A1 'type="unfinished"' "$work/catalogue.ts" | grep -E '<source>' | sed 's/^ */  /'
    echo "Refresh the catalogue with \`make translations\` (the update_translations target), then" \
         "translate them (linguist $catalogue)."
    status=1
fi
exit $status
