<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>The settings are stored per user under the registry key
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.</source>
        <translation>设置按用户保存在注册表项
HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults 中。</translation>
    </message>
    <message>
        <source>More: the README.md that came with Kelvora.scr.</source>
        <translation>更多信息：请参阅 Kelvora.scr 附带的 README.md。</translation>
    </message>
    <message>
        <source>The settings are stored per user in $XDG_CONFIG_HOME/Kelvora.conf,
that is ~/.config/Kelvora.conf when XDG_CONFIG_HOME is unset.</source>
        <translation>设置按用户保存在 $XDG_CONFIG_HOME/Kelvora.conf 中，
未设置 XDG_CONFIG_HOME 时即为 ~/.config/Kelvora.conf。</translation>
    </message>
    <message>
        <source>As an xscreensaver program it runs through kelvora-xscreensaver.
More: man Kelvora, man kelvora-xscreensaver,
/usr/share/doc/kelvora/README.md.</source>
        <translation>作为 xscreensaver 程序时，它通过 kelvora-xscreensaver 运行。
更多信息：man Kelvora、man kelvora-xscreensaver、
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
        <translation>用法：%1 [/s | /p &lt;窗口 ID&gt; | --help | --version]

屏幕保护程序：同一个徽标的许多副本从远处向你飞来。
只有第一个参数的第二个字符起作用，不区分大小写：

  /s               屏幕保护程序，在每台显示器上全屏显示；按键、单击
                   或移动鼠标即可结束
  /p &lt;窗口 ID&gt;     在具有此十进制 ID 的窗口中显示实时预览
  (其他任何参数)   打开带实时预览的设置对话框，与不带参数
                   或使用 /c 相同
  --help           显示此文本
  --version        显示名称和版本
</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Written by the Kelvora contributors</source>
        <translation>由 Kelvora 贡献者编写</translation>
    </message>
    <message>
        <source>&quot;Simplicity is prerequisite for reliability. (Edsger W. Dijkstra)&quot;</source>
        <translation>&quot;简单是可靠的先决条件。(Edsger W. Dijkstra)&quot;</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>关于 Qt</translation>
    </message>
</context>
<context>
    <name>QtKelvora</name>
    <message>
        <source>No preview: OpenGL is not available.</source>
        <translation>无法预览：OpenGL 不可用。</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Built on an unknown date</source>
        <translation>构建日期未知</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>今天构建，%1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>昨天构建，%1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>构建于 %1，%2 天前</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Running on %1 using %2 threads.</source>
        <translation>运行于 %1，使用 %2 个线程。</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>实时预览</translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation>徽标：</translation>
    </message>
    <message>
        <source>Change logo each</source>
        <translation>更换徽标间隔</translation>
    </message>
    <message>
        <source>Seconds between logo changes</source>
        <translation>更换徽标的间隔秒数</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>光照</translation>
    </message>
    <message>
        <source>Tumble</source>
        <translation>摇摆</translation>
    </message>
    <message>
        <source>Manual close (Alt+F4)</source>
        <translation>手动关闭 (Alt+F4)</translation>
    </message>
    <message>
        <source>One flight across all monitors</source>
        <translation>所有显示器共用一个飞行场景</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>推荐曲目</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>关于...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>设置未保存</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2.</source>
        <translation>无法将设置保存到 %1：
%2.</translation>
    </message>
    <message>
        <source>Your own picture</source>
        <translation>自己的图片</translation>
    </message>
    <message>
        <source>Your own picture%1</source>
        <translation>自己的图片%1</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif)</source>
        <translation>图片 (*.png *.jpg *.jpeg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Picture not used</source>
        <translation>未使用图片</translation>
    </message>
    <message>
        <source>Kelvora cannot use %1:
%2.</source>
        <translation>Kelvora 无法使用 %1：
%2.</translation>
    </message>
    <message>
        <source>Settings saved in registry key:</source>
        <translation>设置保存在注册表项：</translation>
    </message>
    <message>
        <source>Settings saved in file:</source>
        <translation>设置保存在文件：</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build line&apos;s date, as Qt&apos;s date patterns write it, in the language&apos;s own order.</extracomment>
        <translation>yyyy年M月d日 dddd</translation>
    </message>
</context>
</TS>
