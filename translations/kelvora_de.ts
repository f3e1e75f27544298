<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>The settings are stored per user under the registry key
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</source>
        <translation>Die Einstellungen werden pro Benutzer im Registrierungsschlüssel
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults gespeichert.</translation>
    </message>
    <message>
        <source>More: the README.md that came with Kelvora.scr.</source>
        <translation>Mehr: die README.md, die mit Kelvora.scr geliefert wurde.</translation>
    </message>
    <message>
        <source>The settings are stored per user in $XDG_CONFIG_HOME/Kelvora.conf,
that is ~/.config/Kelvora.conf when XDG_CONFIG_HOME is unset.</source>
        <translation>Die Einstellungen werden pro Benutzer in $XDG_CONFIG_HOME/Kelvora.conf
gespeichert, also in ~/.config/Kelvora.conf,
wenn XDG_CONFIG_HOME nicht gesetzt ist.</translation>
    </message>
    <message>
        <source>As an xscreensaver program it runs through kelvora-xscreensaver.
More: man Kelvora, man kelvora-xscreensaver,
/usr/share/doc/kelvora/README.md.</source>
        <translation>Als xscreensaver-Programm läuft es über kelvora-xscreensaver.
Mehr: man Kelvora, man kelvora-xscreensaver,
/usr/share/doc/kelvora/README.md.</translation>
    </message>
    <message>
        <source>Usage: %1 [/s | /p &lt;window id&gt; | --help | --version]

A screen saver: copies of one logo fly out of the distance towards you.
Only the second character of the first argument counts, in either case:

  /s               the saver, full screen on every monitor; a key, a click
                   or moving the mouse ends it
  /p &lt;window id&gt;   a live preview inside the window with this decimal id
  (anything else)  the settings dialog with a live preview, as with no
                   argument or /c
  --help           this text
  --version        the name and version
</source>
        <translation>Aufruf: %1 [/s | /p &lt;Fenster-ID&gt; | --help | --version]

Ein Bildschirmschoner: Kopien eines Logos fliegen aus der Ferne auf Sie zu.
Nur das zweite Zeichen des ersten Arguments zählt, groß oder klein geschrieben:

  /s               der Bildschirmschoner, Vollbild auf jedem Bildschirm;
                   eine Taste, ein Klick oder eine Mausbewegung beendet ihn
  /p &lt;Fenster-ID&gt;  eine Live-Vorschau im Fenster mit dieser dezimalen ID
  (alles andere)   der Einstellungsdialog mit Live-Vorschau, wie ohne
                   Argument oder mit /c
  --help           dieser Text
  --version        Name und Version
</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Written by the Kelvora contributors</source>
        <translation>Geschrieben von den Kelvora-Mitwirkenden</translation>
    </message>
    <message>
        <source>&quot;Simplicity is prerequisite for reliability. (Edsger W. Dijkstra)&quot;</source>
        <translation>&quot;Einfachheit ist die Voraussetzung für Zuverlässigkeit. (Edsger W. Dijkstra)&quot;</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
</context>
<context>
    <name>QtKelvora</name>
    <message>
        <source>No preview: OpenGL is not available.</source>
        <translation>Keine Vorschau: OpenGL ist nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Built on an unknown date</source>
        <translation>Erstellt an einem unbekannten Datum</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Heute erstellt, %1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Gestern erstellt, %1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Erstellt am %1, vor %2 Tagen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Running on %1 using %2 threads.</source>
        <translation>Läuft auf %1 mit %2 Threads.</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Live-Vorschau</translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation>Logo:</translation>
    </message>
    <message>
        <source>Change logo each</source>
        <translation>Logo wechseln alle</translation>
    </message>
    <message>
        <source>Seconds between logo changes</source>
        <translation>Sekunden zwischen zwei Logowechseln</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>Beleuchtung</translation>
    </message>
    <message>
        <source>Tumble</source>
        <translation>Taumeln</translation>
    </message>
    <message>
        <source>Manual close (Alt+F4)</source>
        <translation>Nur von Hand schließen (Alt+F4)</translation>
    </message>
    <message>
        <source>One flight across all monitors</source>
        <translation>Ein Flug über alle Bildschirme</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Empfohlene Melodie</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Einstellungen nicht gespeichert</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden:
%2.</translation>
    </message>
    <message>
        <source>Your own picture</source>
        <translation>Eigenes Bild</translation>
    </message>
    <message>
        <source>Your own picture%1</source>
        <translation>Eigenes Bild%1</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Picture not used</source>
        <translation>Bild nicht verwendet</translation>
    </message>
    <message>
        <source>Kelvora cannot use %1:
%2.</source>
        <translation>Kelvora kann %1 nicht verwenden:
%2.</translation>
    </message>
    <message>
        <source>Settings saved in registry key:</source>
        <translation>Einstellungen gespeichert im Registrierungsschlüssel:</translation>
    </message>
    <message>
        <source>Settings saved in file:</source>
        <translation>Einstellungen gespeichert in der Datei:</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build line&apos;s date, as Qt&apos;s date patterns write it, in the language&apos;s own order.</extracomment>
        <translation>dddd, d. MMMM yyyy</translation>
    </message>
</context>
</TS>
