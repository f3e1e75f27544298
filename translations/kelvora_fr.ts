<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CommandLine</name>
    <message>
        <source>The settings are stored per user under the registry key
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</source>
        <translation>Les paramètres sont enregistrés pour chaque utilisateur sous la clé de registre
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</translation>
    </message>
    <message>
        <source>More: the README.md that came with Kelvora.scr.</source>
        <translation>Plus d’informations&#xa0;: le README.md fourni avec Kelvora.scr.</translation>
    </message>
    <message>
        <source>The settings are stored per user in $XDG_CONFIG_HOME/Kelvora.conf,
that is ~/.config/Kelvora.conf when XDG_CONFIG_HOME is unset.</source>
        <translation>Les paramètres sont enregistrés pour chaque utilisateur
dans $XDG_CONFIG_HOME/Kelvora.conf, c’est-à-dire ~/.config/Kelvora.conf
si XDG_CONFIG_HOME n’est pas défini.</translation>
    </message>
    <message>
        <source>As an xscreensaver program it runs through kelvora-xscreensaver.
More: man Kelvora, man kelvora-xscreensaver,
/usr/share/doc/kelvora/README.md.</source>
        <translation>En tant que programme de xscreensaver, il passe par kelvora-xscreensaver.
Plus d’informations&#xa0;: man Kelvora, man kelvora-xscreensaver,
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
        <translation>Utilisation&#xa0;: %1 [/s | /p &lt;id de fenêtre&gt; | --help | --version]

Un économiseur d’écran&#xa0;: des copies d’un logo arrivent du lointain vers vous.
Seul compte le deuxième caractère du premier argument (majuscule ou non)&#xa0;:

  /s                  l’économiseur, en plein écran sur chaque moniteur&#xa0;;
                      une touche, un clic ou un mouvement de la souris l’arrête
  /p &lt;id de fenêtre&gt;  un aperçu en direct dans la fenêtre
                      de cet identifiant décimal
  (tout autre)        la fenêtre des paramètres avec un aperçu en direct,
                      comme sans argument ou avec /c
  --help              ce texte
  --version           le nom et la version
</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>À propos</translation>
    </message>
    <message>
        <source>Written by the Kelvora contributors</source>
        <translation>Écrit par les contributeurs de Kelvora</translation>
    </message>
    <message>
        <source>&quot;Simplicity is prerequisite for reliability. (Edsger W. Dijkstra)&quot;</source>
        <translation>&quot;La simplicité est la condition préalable de la fiabilité. (Edsger W. Dijkstra)&quot;</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>À propos de Qt</translation>
    </message>
</context>
<context>
    <name>QtKelvora</name>
    <message>
        <source>No preview: OpenGL is not available.</source>
        <translation>Pas d’aperçu&#xa0;: OpenGL n’est pas disponible.</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Built on an unknown date</source>
        <translation>Compilé à une date inconnue</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Compilé aujourd’hui, %1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Compilé hier, %1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Compilé le %1, il y a %2 jours</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Running on %1 using %2 threads.</source>
        <translation>Fonctionne sous %1 avec %2 threads.</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Aperçu en direct</translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation>Logo&#xa0;:</translation>
    </message>
    <message>
        <source>Change logo each</source>
        <translation>Changer de logo toutes les</translation>
    </message>
    <message>
        <source>Seconds between logo changes</source>
        <translation>Secondes entre deux changements de logo</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>Éclairage</translation>
    </message>
    <message>
        <source>Tumble</source>
        <translation>Balancement</translation>
    </message>
    <message>
        <source>Manual close (Alt+F4)</source>
        <translation>Fermeture manuelle (Alt+F4)</translation>
    </message>
    <message>
        <source>One flight across all monitors</source>
        <translation>Un seul vol sur tous les écrans</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Musique recommandée</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Paramètres non enregistrés</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2.</source>
        <translation>Les paramètres n’ont pas pu être enregistrés dans %1&#xa0;:
%2.</translation>
    </message>
    <message>
        <source>Your own picture</source>
        <translation>Votre propre image</translation>
    </message>
    <message>
        <source>Your own picture%1</source>
        <translation>Votre propre image%1</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Picture not used</source>
        <translation>Image non utilisée</translation>
    </message>
    <message>
        <source>Kelvora cannot use %1:
%2.</source>
        <translation>Kelvora ne peut pas utiliser %1&#xa0;:
%2.</translation>
    </message>
    <message>
        <source>Settings saved in registry key:</source>
        <translation>Paramètres enregistrés dans la clé de registre&#xa0;:</translation>
    </message>
    <message>
        <source>Settings saved in file:</source>
        <translation>Paramètres enregistrés dans le fichier&#xa0;:</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build line&apos;s date, as Qt&apos;s date patterns write it, in the language&apos;s own order.</extracomment>
        <translation>dddd d MMMM yyyy</translation>
    </message>
</context>
</TS>
