#!/usr/bin/env bash
# Runs `info` and `scan` of the Linux and the Windows build of vudodu-cli on
# the real captures and fails when they print anything different. Both run
# with the same locale and time-zone rule; the Windows program runs under
# Wine (WINEPREFIX and LOCPATH as set by the caller; the Linux program runs
# without LOCPATH, as users run it). What is compared is the standard
# output and the exit code; the scan's own duration is the one line that
# differs by nature and is left out.
#   scripts/windows-cli-compare.sh LINUX_CLI WINDOWS_CLI [DATA_FOLDER]
set -euo pipefail
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
data=${3:-$(dirname "$0")/../../shared/testdata}
wine=${VUDODU_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
if [ ! -d "$data" ]; then
  echo "windows-cli-compare: no test data in $data, nothing compared"
  exit 0
fi
cd "$data"
export TZ=CET-1CEST,M3.5.0,M10.5.0/3 WINEDEBUG=-all

run_both() {
  local linux windows
  linux=$(env -u LOCPATH LC_ALL=de_DE.UTF-8 "$linux_cli" "$@" 2>/dev/null; echo "exit code $?")
  windows=$(LC_ALL=de_DE.UTF-8 "$wine" "$windows_cli" "$@" 2>/dev/null; echo "exit code $?")
  linux=$(grep -v '^Scandauer:' <<<"$linux" || true)
  windows=$(grep -v '^Scandauer:' <<<"$windows" || true)
  if [ "$linux" == "$windows" ]; then
    echo "same: $*"
    return 0
  fi
  echo "DIFFERENT: $*"
  diff <(echo "$linux") <(echo "$windows") | head -20
  return 1
}

failed=0
for file in *.eit *.ts; do
  [ -f "$file" ] || continue
  run_both info "$file" || failed=1
  run_both info --json "$file" || failed=1
done
for file in *.ts; do
  [ -f "$file" ] || continue
  run_both scan --epg "$file" || failed=1
done
exit $failed
