#!/usr/bin/env bash
# The saver under Wine on two monitors: Xorg with its dummy driver, as the
# Linux tests use, with two monitors side by side. Xorg with a configuration
# file of its own runs only as root; elsewhere the check says it was skipped.
# Arguments: the work folder of scripts/check-windows-wine (holding probe.exe
# and the Wine prefix) and Kelvora.scr.
set -euo pipefail
work=$1 scr=$2
if [ "$(id -u)" != 0 ]; then
    echo "skipped: the saver on two monitors needs root to start Xorg with its dummy driver"
    exit 0
fi

display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=:$display
Xorg "$DISPLAY" -config "$PWD/tests/support/dummy-xorg.conf" -noreset -nolisten tcp -logfile "$work/Xorg.log" \
    </dev/null >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null' EXIT
for _ in $(seq 150); do xrandr -q >/dev/null 2>&1 && break; sleep 0.1; done
if ! xrandr -q >/dev/null 2>&1; then
    echo "FAILED: Xorg with the dummy driver did not start on $DISPLAY; the end of its log:"
    tail -20 "$work/Xorg.log" | sed 's/^/    /'
    exit 1
fi

# Two monitors of different sizes side by side, DUMMY0 and DUMMY1.
placement=()
output=0
for size in "1024 768" "800 600"; do
    read -r width height <<<"$size"
    timings=$(cvt "$width" "$height" 60 | sed -n 's/^Modeline "[^"]*" *//p')
    name=kelvora${width}x$height
    # shellcheck disable=SC2086 # the timings are words of their own
    xrandr --newmode "$name" $timings
    xrandr --addmode "DUMMY$output" "$name"
    placement+=(--output "DUMMY$output" --mode "$name" --pos "$(( output * 1024 ))x0")
    output=$((output + 1))
done
xrandr "${placement[@]}"
xrandr -q >/dev/null

failed=0
wine "$work/probe.exe" monitors "$(winepath -w "$scr" 2>/dev/null)" 2>/dev/null | tr -d '\r' || failed=1
wineserver -k 2>/dev/null || true
exit $failed
