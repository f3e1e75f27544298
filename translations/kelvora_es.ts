<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CommandLine</name>
    <message>
        <source>The settings are stored per user under the registry key
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</source>
        <translation>La configuración se guarda por usuario en la clave del registro
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</translation>
    </message>
    <message>
        <source>More: the README.md that came with Kelvora.scr.</source>
        <translation>Más información: el README.md que acompaña a Kelvora.scr.</translation>
    </message>
    <message>
        <source>The settings are stored per user in $XDG_CONFIG_HOME/Kelvora.conf,
that is ~/.config/Kelvora.conf when XDG_CONFIG_HOME is unset.</source>
        <translation>La configuración se guarda por usuario en $XDG_CONFIG_HOME/Kelvora.conf,
es decir, en ~/.config/Kelvora.conf si XDG_CONFIG_HOME no está definida.</translation>
    </message>
    <message>
        <source>As an xscreensaver program it runs through kelvora-xscreensaver.
More: man Kelvora, man kelvora-xscreensaver,
/usr/share/doc/kelvora/README.md.</source>
        <translation>Como programa de xscreensaver, se ejecuta mediante kelvora-xscreensaver.
Más información: man Kelvora, man kelvora-xscreensaver,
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
        <translation>Uso: %1 [/s | /p &lt;id de ventana&gt; | --help | --version]

Un salvapantallas: copias de un logotipo vuelan desde la distancia hacia ti.
Solo cuenta el segundo carácter del primer argumento, en mayúscula o minúscula:

  /s                  el salvapantallas, a pantalla completa en cada monitor;
                      una tecla, un clic o mover el ratón lo cierra
  /p &lt;id de ventana&gt;  una vista previa en vivo dentro de la ventana
                      con este id decimal
  (cualquier otro)    el diálogo de configuración con vista previa en vivo,
                      como sin argumento o con /c
  --help              este texto
  --version           el nombre y la versión
</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Written by the Kelvora contributors</source>
        <translation>Escrito por los colaboradores de Kelvora</translation>
    </message>
    <message>
        <source>&quot;Simplicity is prerequisite for reliability. (Edsger W. Dijkstra)&quot;</source>
        <translation>&quot;La sencillez es requisito previo de la fiabilidad. (Edsger W. Dijkstra)&quot;</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Acerca de Qt</translation>
    </message>
</context>
<context>
    <name>QtKelvora</name>
    <message>
        <source>No preview: OpenGL is not available.</source>
        <translation>Sin vista previa: OpenGL no está disponible.</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Built on an unknown date</source>
        <translation>Compilado en una fecha desconocida</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Compilado hoy, %1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Compilado ayer, %1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Compilado el %1, hace %2 días</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Running on %1 using %2 threads.</source>
        <translation>Ejecutándose en %1 con %2 hilos.</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Vista previa en vivo</translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation>Logotipo:</translation>
    </message>
    <message>
        <source>Change logo each</source>
        <translation>Cambiar de logotipo cada</translation>
    </message>
    <message>
        <source>Seconds between logo changes</source>
        <translation>Segundos entre cambios de logotipo</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>Iluminación</translation>
    </message>
    <message>
        <source>Tumble</source>
        <translation>Balanceo</translation>
    </message>
    <message>
        <source>Manual close (Alt+F4)</source>
        <translation>Cierre manual (Alt+F4)</translation>
    </message>
    <message>
        <source>One flight across all monitors</source>
        <translation>Un solo vuelo en todos los monitores</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Melodía recomendada</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Configuración no guardada</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2.</source>
        <translation>No se pudo guardar la configuración en %1:
%2.</translation>
    </message>
    <message>
        <source>Your own picture</source>
        <translation>Tu propia imagen</translation>
    </message>
    <message>
        <source>Your own picture%1</source>
        <translation>Tu propia imagen%1</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Picture not used</source>
        <translation>Imagen no utilizada</translation>
    </message>
    <message>
        <source>Kelvora cannot use %1:
%2.</source>
        <translation>Kelvora no puede usar %1:
%2.</translation>
    </message>
    <message>
        <source>Settings saved in registry key:</source>
        <translation>Configuración guardada en la clave del registro:</translation>
    </message>
    <message>
        <source>Settings saved in file:</source>
        <translation>Configuración guardada en el archivo:</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build line&apos;s date, as Qt&apos;s date patterns write it, in the language&apos;s own order.</extracomment>
        <translation>dddd, d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
</context>
</TS>
