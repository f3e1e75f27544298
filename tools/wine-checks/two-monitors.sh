#!/usr/bin/env bash
# The saver under Wine on two monitors side by side, on Xorg's dummy driver
# (scripts/on-monitors), as the Linux tests have them: each monitor covered
# and drawing, then where the logos gather with a flight on each monitor and
# with one flight across both. Xorg with a configuration file of its own
# runs only as root; elsewhere the check says it was skipped.
# Arguments: the work folder of scripts/check-windows-wine (holding probe.exe
# and the Wine prefix) and Kelvora.scr.
set -euo pipefail
work=$1 scr=$2
if [ "$(id -u)" != 0 ]; then
    echo "skipped: the saver on two monitors needs root to start Xorg with its dummy driver"
    exit 0
fi
if [ "${3:-}" != --inside ]; then
    exec scripts/on-monitors 1024x768 800x600 -- "$0" "$work" "$scr" --inside
fi

failed=0
probe() { wine "$work/probe.exe" "$1" "$(winepath -w "$scr" 2>/dev/null)" 2>/dev/null | tr -d '\r'; [ "${PIPESTATUS[0]}" = 0 ] || failed=1; }
key='HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults'
probe monitors
# One logo the whole time, so what leans is where the logos fly.
wine reg add "$key" /v ModeDynamic /t REG_SZ /d false /f >/dev/null 2>&1
probe each
wine reg add "$key" /v Span /t REG_SZ /d true /f >/dev/null 2>&1
probe span
wine reg delete "$key" /v Span /f >/dev/null 2>&1
wine reg delete "$key" /v ModeDynamic /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
exit $failed
