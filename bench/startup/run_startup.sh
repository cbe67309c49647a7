#!/usr/bin/env bash
# Start-up time to the main window and peak memory of the real program on Xvfb, interleaved
# with the floor (one window, one label), with 100 language files of 1 MB each in its Lang
# folder, and with one file of 300 MB that has no header end (no line beginning with "[", no
# NUL), which start-up refuses with a message box once the main window shows. A file that fails
# at once (reading /proc/self/mem) gets the same box. 1,000 such failing files, timed until their
# one box shows, against 1,000 good small files. Then each variant against the plain start.
# Usage: run_startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-21}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for variant in plain loaded headerless unreadable good1000 failing1000; do
  mkdir -p "$work/$variant/Lang"
  cp "$build/src/app/kvintor-calculator" "$work/$variant/"
  cp "$source_dir/Lang/"*.lng "$work/$variant/Lang/"
done

# Realistic big files: a header, then sections of entries, 1 MB each.
awk 'BEGIN {
  print "LANGID=1031"
  for (section = 0; section < 40; ++section) {
    print "[Section" section "]"
    for (n = 1; n < 600; ++n)
      print n "=Some translated text number " n " with letters \\n and escapes"
  }
}' >"$work/generated.lng"
head -c 1048576 "$work/generated.lng" >"$work/big.lng"
for i in $(seq -w 0 99); do cp "$work/big.lng" "$work/loaded/Lang/big$i.lng"; done

{
  echo "LANGID=1031"
  head -c 314572800 < <(yes "; a comment line in a header that never ends, making the file bigger")
} >"$work/headerless/Lang/huge.lng"

ln -s /proc/self/mem "$work/unreadable/Lang/unreadable.lng"
# One language, so that none of the good files goes past the languages that a menu offers.
for i in $(seq 1000 1999); do
  printf 'LANGID=1031\r\n[KvintorForm]\r\n2=Nummer :\r\n' >"$work/good1000/Lang/good$i.lng"
  ln -s /proc/self/mem "$work/failing1000/Lang/failing$i.lng"
done

xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/startup/launch_and_wait" "$runs" \
  "floor=$build/bench/startup/floor_program" \
  "kvintor=$work/plain/kvintor-calculator" \
  "kvintor+100MB-Lang=$work/loaded/kvintor-calculator" \
  "kvintor+300MB-headerless=$work/headerless/kvintor-calculator" \
  "kvintor+unreadable-file=$work/unreadable/kvintor-calculator" \
  "kvintor+1000-good-files=$work/good1000/kvintor-calculator" \
  --box "kvintor+1000-failing-box=$work/failing1000/kvintor-calculator" | tee "$work/result"
# The fields of a line: name, "median", ms, "ms", "min", ms, "ms", "peak", "RSS", KiB, "KiB".
awk '{time[$1] = $3; peak[$1] = $10}
  END {for (name in time) if (name ~ /^kvintor[+]/)
    printf "%-24s %.2f x the plain start, peak %+.1f MiB (goal: at most 1.05 x, +3 MB)\n",
      name, time[name] / time["kvintor"], (peak[name] - peak["kvintor"]) / 1024
    printf "1,000 failing files until their box: %+.1f ms against 1,000 good files (goal: at most +50 ms)\n",
      time["kvintor+1000-failing-box"] - time["kvintor+1000-good-files"]}' "$work/result" |
  sort
