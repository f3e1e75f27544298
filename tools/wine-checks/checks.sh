# The Wine checks on one screen, run inside a virtual X server by
# scripts/check-windows-wine: the program in a Wine prefix of its own, then
# its installer in a fresh one. Arguments: a work folder (holding probe.exe),
# Kelvora.scr, its MSI, an MSI of an older version. One line per check; exits
# non-zero if any failed.
set -u
work=$1 scr=$2 msi=$3 older_msi=$4
failed=0
probe() { wine "$work/probe.exe" "$@" 2>/dev/null | tr -d '\r'; [ "${PIPESTATUS[0]}" = 0 ] || failed=1; }
ok() { echo "ok: $1"; }
fail() { echo "FAILED: $1"; failed=1; }
regvalue() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { print $3 }'; }
# A check of the probe's that stops at its line "waiting: ..." while
# `command...` reads the X server, and goes on once a file appears.
probe_reading_x() { # check command...
    local check=$1 line pid
    shift
    rm -f "$work/$check.seen" "$work/$check.out"
    mkfifo "$work/$check.out"
    wine "$work/probe.exe" "$check" "$scr" "$(winepath -w "$work/$check.seen" 2>/dev/null)" 2>/dev/null \
        >"$work/$check.out" &
    pid=$!
    while IFS= read -r line; do
        line=${line%$'\r'}
        if [[ $line == waiting:* ]]; then
            "$@" || failed=1
            touch "$work/$check.seen"
        else
            echo "$line"
        fi
    done <"$work/$check.out"
    wait $pid || failed=1
}

wineboot --init >/dev/null 2>&1
scr=$(winepath -w "$scr" 2>/dev/null)
key='HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults'

probe name "$scr"
# Wine shows nothing of a child window's OpenGL on the screen: the preview's
# own pixels are read from the hidden X window Wine draws them into.
probe_reading_x preview python3 tools/wine-checks/glpixels.py "the /p preview" 152x112
probe_reading_x dialog python3 tools/wine-checks/glpixels.py "the dialog's live preview"
# The mode letters: the second character, in either case, after any first.
for argument in /s /S -s; do probe saver "$scr" "$argument"; done
# What Windows tells of the session and the display's power, sent to the
# saver's hidden window as Windows sends it (Wine itself never does).
probe rest "$scr"
for argument in /c:1234 /c /a; do probe settings "$scr" "$argument"; done
# In the user's display language, which Wine takes from the Unix locale:
# German, from the locale scripts/check-windows-wine made.
LOCPATH=$work/locale LC_ALL=de_DE.UTF-8 probe settings "$scr" "" Einstellungen

# Every key of the settings store's table, and nothing else.
keys=$(sed -n 's/^ *{"\([A-Za-z]*\)", &SceneSettings::.*/\1/p' settings/settingsstore.cpp | sort | tr '\n' ' ')
values=$(wine reg query "$key" 2>/dev/null | tr -d '\r' | awk '/^ +[A-Za-z]+ +REG_/ { print $1 }' | sort | tr '\n' ' ')
if [ -n "$keys" ] && [ "$values" = "$keys" ]; then ok "closing the dialog wrote every setting under $key: $values"
else fail "the values under $key are '$values', not '$keys'"; fi
wine reg add "$key" /v Dynamic /t REG_SZ /d 123 /f >/dev/null 2>&1
probe settings "$scr" ""
dynamic=$(regvalue "$key" Dynamic)
# Stored as text, written back as a number (0x7b).
if [ -n "$dynamic" ] && [ "$((dynamic))" = 123 ]; then ok "a second start read the stored values and kept them (Dynamic $dynamic)"
else fail "Dynamic is '$dynamic' after a second start, not 123"; fi

# The probe holds the pointer over the saver while the X server says what
# it shows there.
probe_reading_x pointer python3 tools/wine-checks/pointer.py
probe moves "$scr"
probe click "$scr"
wine reg add "$key" /v ManualClose /t REG_SZ /d true /f >/dev/null 2>&1
probe manual "$scr"
wine reg add "$key" /v ManualClose /t REG_SZ /d false /f >/dev/null 2>&1

# The user's own picture, as the dialog stores it: a copy in the user's
# application data and its own value.
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)
mkdir -p "$appdata/Kelvora"
python3 tools/wine-checks/ownpicture.py "$appdata/Kelvora/own-picture.png"
wine reg add "$key" /v OwnPicture /t REG_SZ /d true /f >/dev/null 2>&1
wine reg add "$key" /v ModeDynamic /t REG_SZ /d false /f >/dev/null 2>&1
probe ownpicture "$scr"
probe settings "$scr" ""
if [ "$(regvalue "$key" OwnPicture)" = true ]; then ok "the dialog kept the own picture in OwnPicture"
else fail "OwnPicture is '$(regvalue "$key" OwnPicture)' after the dialog, not true"; fi
wine reg delete "$key" /v OwnPicture /f >/dev/null 2>&1
wine reg delete "$key" /v ModeDynamic /f >/dev/null 2>&1

# Stored values no version of Kelvora writes: each must leave the saver and
# the dialog working.
while read -r name type data; do
    echo "-- stored $name $type \"$data\""
    wine reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null 2>&1
    probe saver "$scr"
    probe settings "$scr" ""
    wine reg delete "$key" /v "$name" /f >/dev/null 2>&1
done <<'VALUES'
Dynamic REG_SZ many
Mode REG_SZ 99999
Mode REG_DWORD 99999
Dynamic REG_DWORD 0
Tumble REG_BINARY 0badf00d
VALUES
wineserver -k 2>/dev/null

# The installer's actions in their places. Wine finds a bare reg.exe on
# its path, so only the order shows that Windows' own is the one run.
order=$(msiinfo export "$msi" InstallExecuteSequence | awk -F'\t' 'NR > 3 { print $3 "\t" $1 }' | sort -n |
    cut -f2 | sed 's/.*/ & /' | tr -d '\n')
in_order() { [[ $order == *" $1 "*" $2 "*" $3 "* ]]; }
if in_order CostFinalize FindReg ForgetSaver && in_order InstallInitialize ForgetSaver InstallFinalize &&
   in_order InstallValidate RemoveExistingProducts InstallInitialize; then
    ok "the installer finds reg.exe once the folders are known, and forgets the saver within its script"
else fail "the installer's actions out of place:$order"; fi

# The installer, in a prefix that has never seen Kelvora.
export WINEPREFIX=$work/installer-prefix
wineboot --init >/dev/null 2>&1
system32=$WINEPREFIX/drive_c/windows/system32
uninstall='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entries() { wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | grep -E '^ +DisplayName +REG_SZ +Kelvora$' | wc -l; }
entry() { wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { key = $0 } / DisplayName +REG_SZ +Kelvora$/ { print key }' | head -1; }

wine msiexec /i "$(winepath -w "$older_msi")" /qn >/dev/null 2>&1
old_entry=$(entry)
if [ -n "$old_entry" ] && [ "$(regvalue "$old_entry" DisplayVersion)" = 0.9.0 ]; then ok "installed version 0.9.0 silently"
else fail "version 0.9.0 did not install"; fi

wine msiexec /i "$(winepath -w "$msi")" /qn >/dev/null 2>&1
if cmp -s "$system32/Kelvora.scr" "$2"; then ok "the installer put this Kelvora.scr into System32"
else fail "System32 does not hold this Kelvora.scr"; fi
# Wine's msiexec may return before its installer service has written the
# new entry's values: give it a few seconds.
for _ in $(seq 20); do
    new_entry=$(entry)
    version=$(regvalue "$new_entry" DisplayVersion)
    [ -z "$version" ] || break
    sleep 0.5
done
publisher=$(wine reg query "$new_entry" /v Publisher 2>/dev/null | tr -d '\r' | sed -n 's/^ *Publisher *REG_SZ *//p')
# Apps & Features takes an installed MSI's icon from its product key.
icon=$(wine reg query 'HKEY_CLASSES_ROOT\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { icon = "" } / ProductIcon +REG_SZ / { icon = $3 } / ProductName +REG_SZ +Kelvora$/ { print icon }' | head -1)
cmp -s "$(winepath -u "$icon" 2>/dev/null)" app/kelvora.ico || icon=
expected=$(basename "$msi" | sed -n 's/^Kelvora-\(.*\)-x64\.msi$/\1/p')
if [ "$(entries)" = 1 ] && [ "$new_entry" != "$old_entry" ] && [ "$version" = "$expected" ] &&
   [ -n "$publisher" ] && [ -n "$icon" ]; then
    ok "the upgrade left one Apps & Features entry: version $version, publisher \"$publisher\", icon $icon"
else
    fail "Apps & Features after the upgrade: $(entries) entries, version '$version' (not $expected?)," \
        "publisher '$publisher', icon '$icon' (not Kelvora's?)"
fi
probe saver 'C:\windows\system32\Kelvora.scr'

# The user chooses Kelvora as their saver. Windows removes the older
# version during an upgrade with UPGRADINGPRODUCTCODE set, and that removal
# keeps the choice; Wine's msiexec sets no such property, so the removal is
# run here as Windows runs it.
desktop='HKEY_CURRENT_USER\Control Panel\Desktop'
wine reg add "$desktop" /v SCRNSAVE.EXE /d 'C:\windows\system32\Kelvora.scr' /f >/dev/null 2>&1
wine reg add "$desktop" /v ScreenSaveTimeOut /d 420 /f >/dev/null 2>&1
wine msiexec /x "$(winepath -w "$msi")" UPGRADINGPRODUCTCODE='{5C1D3E2A-0F9B-5E61-9A27-000000000100}' /qn >/dev/null 2>&1
saver=$(regvalue "$desktop" SCRNSAVE.EXE)
if [ "$saver" = 'C:\windows\system32\Kelvora.scr' ] && [ ! -e "$system32/Kelvora.scr" ]; then
    ok "removed for an upgrade, the installer keeps Kelvora as the user's saver"
else fail "removed for an upgrade, the installer left the user's saver '$saver', not Kelvora"; fi
wine msiexec /i "$(winepath -w "$msi")" /qn >/dev/null 2>&1

wine reg add 'HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults' /v Mode /t REG_DWORD /d 7 /f >/dev/null 2>&1
wine msiexec /x "$(winepath -w "$msi")" /qn >/dev/null 2>&1
if [ ! -e "$system32/Kelvora.scr" ] && [ "$(entries)" = 0 ]; then ok "uninstalling removed the file and the entry"
else fail "after uninstalling: $(ls "$system32"/Kelvora.scr 2>/dev/null) $(entries) entries"; fi
if [ "$(regvalue 'HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults' Mode)" = 0x7 ]; then ok "the user's settings stay"
else fail "the user's settings went with the program"; fi
saver=$(regvalue "$desktop" SCRNSAVE.EXE) timeout=$(regvalue "$desktop" ScreenSaveTimeOut)
if [ -z "$saver" ] && [ "$timeout" = 420 ]; then ok "uninstalling forgot Kelvora as the user's saver, kept the saver's timeout"
else fail "after uninstalling the user's saver is '$saver' (not none?), the timeout '$timeout' (not 420?)"; fi

# Another saver chosen: uninstalling Kelvora leaves that choice alone.
wine msiexec /i "$(winepath -w "$msi")" /qn >/dev/null 2>&1
wine reg add "$desktop" /v SCRNSAVE.EXE /d 'C:\windows\system32\Other.scr' /f >/dev/null 2>&1
wine msiexec /x "$(winepath -w "$msi")" /qn >/dev/null 2>&1
saver=$(regvalue "$desktop" SCRNSAVE.EXE)
if [ "$saver" = 'C:\windows\system32\Other.scr' ] && [ ! -e "$system32/Kelvora.scr" ]; then
    ok "uninstalling kept another saver as the user's choice"
else fail "after uninstalling, the user's saver is '$saver', not the other one they chose"; fi
wineserver -k 2>/dev/null
exit $failed
