<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>CommandLine</name>
    <message>
        <source>The settings are stored per user under the registry key
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</source>
        <translation>As configurações são salvas por usuário na chave do registro
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</translation>
    </message>
    <message>
        <source>More: the README.md that came with Kelvora.scr.</source>
        <translation>Mais informações: o README.md que acompanha o Kelvora.scr.</translation>
    </message>
    <message>
        <source>The settings are stored per user in $XDG_CONFIG_HOME/Kelvora.conf,
that is ~/.config/Kelvora.conf when XDG_CONFIG_HOME is unset.</source>
        <translation>As configurações são salvas por usuário em $XDG_CONFIG_HOME/Kelvora.conf,
ou seja, em ~/.config/Kelvora.conf quando XDG_CONFIG_HOME não está definida.</translation>
    </message>
    <message>
        <source>As an xscreensaver program it runs through kelvora-xscreensaver.
More: man Kelvora, man kelvora-xscreensaver,
/usr/share/doc/kelvora/README.md.</source>
        <translation>Como programa do xscreensaver, ele roda por meio de kelvora-xscreensaver.
Mais informações: man Kelvora, man kelvora-xscreensaver,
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
        <translation>Uso: %1 [/s | /p &lt;id da janela&gt; | --help | --version]

Um protetor de tela: cópias de um logotipo voam da distância em sua direção.
Só conta o segundo caractere do primeiro argumento, em maiúscula ou minúscula:

  /s                 o protetor de tela, em tela cheia em cada monitor;
                     uma tecla, um clique ou um movimento do mouse o encerra
  /p &lt;id da janela&gt;  uma pré-visualização ao vivo dentro da janela
                     com este id decimal
  (qualquer outro)   a janela de configurações com pré-visualização ao vivo,
                     como sem argumento ou com /c
  --help             este texto
  --version          o nome e a versão
</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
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
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Written by the Kelvora contributors</source>
        <translation>Escrito pelos colaboradores do Kelvora</translation>
    </message>
    <message>
        <source>&quot;Simplicity is prerequisite for reliability. (Edsger W. Dijkstra)&quot;</source>
        <translation>&quot;A simplicidade é pré-requisito para a confiabilidade. (Edsger W. Dijkstra)&quot;</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Sobre o Qt</translation>
    </message>
</context>
<context>
    <name>QtKelvora</name>
    <message>
        <source>No preview: OpenGL is not available.</source>
        <translation>Sem pré-visualização: o OpenGL não está disponível.</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Built on an unknown date</source>
        <translation>Compilado em data desconhecida</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Compilado hoje, %1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Compilado ontem, %1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Compilado em %1, há %2 dias</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Running on %1 using %2 threads.</source>
        <translation>Executando em %1 com %2 threads.</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Pré-visualização ao vivo</translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation>Logotipo:</translation>
    </message>
    <message>
        <source>Change logo each</source>
        <translation>Trocar de logotipo a cada</translation>
    </message>
    <message>
        <source>Seconds between logo changes</source>
        <translation>Segundos entre trocas de logotipo</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>Iluminação</translation>
    </message>
    <message>
        <source>Tumble</source>
        <translation>Balanço</translation>
    </message>
    <message>
        <source>Manual close (Alt+F4)</source>
        <translation>Fechamento manual (Alt+F4)</translation>
    </message>
    <message>
        <source>One flight across all monitors</source>
        <translation>Um só voo em todos os monitores</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Música recomendada</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Sobre...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Configurações não salvas</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2.</source>
        <translation>Não foi possível salvar as configurações em %1:
%2.</translation>
    </message>
    <message>
        <source>Your own picture</source>
        <translation>Sua própria imagem</translation>
    </message>
    <message>
        <source>Your own picture%1</source>
        <translation>Sua própria imagem%1</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Picture not used</source>
        <translation>Imagem não utilizada</translation>
    </message>
    <message>
        <source>Kelvora cannot use %1:
%2.</source>
        <translation>O Kelvora não pode usar %1:
%2.</translation>
    </message>
    <message>
        <source>Settings saved in registry key:</source>
        <translation>Configurações salvas na chave do registro:</translation>
    </message>
    <message>
        <source>Settings saved in file:</source>
        <translation>Configurações salvas no arquivo:</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build line&apos;s date, as Qt&apos;s date patterns write it, in the language&apos;s own order.</extracomment>
        <translation>dddd, d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
</context>
</TS>
