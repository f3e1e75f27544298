<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <source>The settings are stored per user under the registry key
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</source>
        <translation>設定はユーザーごとに次のレジストリ キーに保存されます:
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults</translation>
    </message>
    <message>
        <source>More: the README.md that came with Kelvora.scr.</source>
        <translation>詳細: Kelvora.scr に付属の README.md を参照してください。</translation>
    </message>
    <message>
        <source>The settings are stored per user in $XDG_CONFIG_HOME/Kelvora.conf,
that is ~/.config/Kelvora.conf when XDG_CONFIG_HOME is unset.</source>
        <translation>設定はユーザーごとに $XDG_CONFIG_HOME/Kelvora.conf に保存されます
(XDG_CONFIG_HOME が未設定なら ~/.config/Kelvora.conf)。</translation>
    </message>
    <message>
        <source>As an xscreensaver program it runs through kelvora-xscreensaver.
More: man Kelvora, man kelvora-xscreensaver,
/usr/share/doc/kelvora/README.md.</source>
        <translation>xscreensaver のプログラムとしては kelvora-xscreensaver を介して実行されます。
詳細: man Kelvora、man kelvora-xscreensaver、
/usr/share/doc/kelvora/README.md</translation>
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
        <translation>使い方: %1 [/s | /p &lt;ウィンドウ ID&gt; | --help | --version]

スクリーンセーバー: 1 つのロゴのコピーが遠くからこちらへ飛んできます。
意味を持つのは最初の引数の 2 文字目だけで、大文字と小文字は区別しません:

  /s                  スクリーンセーバーを全モニターで全画面表示します。キー、
                      クリック、マウスの移動で終了します
  /p &lt;ウィンドウ ID&gt;  この 10 進数 ID のウィンドウ内に
                      ライブ プレビューを表示します
  (それ以外)          ライブ プレビュー付きの設定ダイアログを開きます。
                      引数なしや /c と同じです
  --help              このテキストを表示します
  --version           名前とバージョンを表示します
</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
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
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Written by the Kelvora contributors</source>
        <translation>作者: Kelvora の貢献者一同</translation>
    </message>
    <message>
        <source>&quot;Simplicity is prerequisite for reliability. (Edsger W. Dijkstra)&quot;</source>
        <translation>&quot;単純さは信頼性の前提条件である。(Edsger W. Dijkstra)&quot;</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Qt について</translation>
    </message>
</context>
<context>
    <name>QtKelvora</name>
    <message>
        <source>No preview: OpenGL is not available.</source>
        <translation>プレビューなし: OpenGL を利用できません。</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Built on an unknown date</source>
        <translation>ビルド日不明</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>本日ビルド (%1)</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>昨日ビルド (%1)</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>%1 にビルド (%2 日前)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Running on %1 using %2 threads.</source>
        <translation>%1 上で %2 スレッドを使用して実行中。</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>ライブ プレビュー</translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation>ロゴ:</translation>
    </message>
    <message>
        <source>Change logo each</source>
        <translation>ロゴの切り替え間隔</translation>
    </message>
    <message>
        <source>Seconds between logo changes</source>
        <translation>ロゴを切り替えるまでの秒数</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>照明</translation>
    </message>
    <message>
        <source>Tumble</source>
        <translation>揺れ</translation>
    </message>
    <message>
        <source>Manual close (Alt+F4)</source>
        <translation>手動で閉じる (Alt+F4)</translation>
    </message>
    <message>
        <source>One flight across all monitors</source>
        <translation>全モニターにまたがる 1 つの飛行</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>おすすめの曲</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>設定は保存されていません</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2.</source>
        <translation>設定を %1 に保存できませんでした:
%2.</translation>
    </message>
    <message>
        <source>Your own picture</source>
        <translation>自分の画像</translation>
    </message>
    <message>
        <source>Your own picture%1</source>
        <translation>自分の画像%1</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif)</source>
        <translation>画像 (*.png *.jpg *.jpeg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Picture not used</source>
        <translation>画像は使用されません</translation>
    </message>
    <message>
        <source>Kelvora cannot use %1:
%2.</source>
        <translation>Kelvora は %1 を使用できません:
%2.</translation>
    </message>
    <message>
        <source>Settings saved in registry key:</source>
        <translation>設定の保存先レジストリ キー:</translation>
    </message>
    <message>
        <source>Settings saved in file:</source>
        <translation>設定の保存先ファイル:</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build line&apos;s date, as Qt&apos;s date patterns write it, in the language&apos;s own order.</extracomment>
        <translation>yyyy年M月d日 dddd</translation>
    </message>
</context>
</TS>
