<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>&amp;Anular</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>&amp;Refazer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>Co&amp;lar</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>An item of an edit box&apos;s right-click menu: deletes the selected text.</extracomment>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>An item of an edit box&apos;s right-click menu: selects all its text.</extracomment>
        <translation>Selecionar tudo</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>About Qt</source>
        <extracomment>Title of Qt&apos;s own About box. &quot;Qt&quot; is a name, not translated.</extracomment>
        <translation>Acerca do Qt</translation>
    </message>
    <message>
        <source>&lt;h3&gt;About Qt&lt;/h3&gt;&lt;p&gt;This program uses Qt version %1.&lt;/p&gt;</source>
        <extracomment>The heading of Qt&apos;s own About box; %1 is Qt&apos;s version number. Keep the HTML tags.</extracomment>
        <translation>&lt;h3&gt;Acerca do Qt&lt;/h3&gt;&lt;p&gt;Este programa utiliza a versão %1 do Qt.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <extracomment>The button of a message box that closes it.</extracomment>
        <translation>OK</translation>
    </message>
</context>
</TS>
