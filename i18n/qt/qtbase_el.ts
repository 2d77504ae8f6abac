<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>&amp;Αναίρεση</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>Ε&amp;πανάληψη</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>Απο&amp;κοπή</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>Αντι&amp;γραφή</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <extracomment>An item of an edit box&apos;s right-click menu. The letter after &amp; is the Alt+letter key.</extracomment>
        <translation>&amp;Επικόλληση</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>An item of an edit box&apos;s right-click menu: deletes the selected text.</extracomment>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>An item of an edit box&apos;s right-click menu: selects all its text.</extracomment>
        <translation>Επιλογή όλων</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>About Qt</source>
        <extracomment>Title of Qt&apos;s own About box. &quot;Qt&quot; is a name, not translated.</extracomment>
        <translation>Πληροφορίες για το Qt</translation>
    </message>
    <message>
        <source>&lt;h3&gt;About Qt&lt;/h3&gt;&lt;p&gt;This program uses Qt version %1.&lt;/p&gt;</source>
        <extracomment>The heading of Qt&apos;s own About box; %1 is Qt&apos;s version number. Keep the HTML tags.</extracomment>
        <translation>&lt;h3&gt;Πληροφορίες για το Qt&lt;/h3&gt;&lt;p&gt;Αυτό το πρόγραμμα χρησιμοποιεί την έκδοση %1 του Qt.&lt;/p&gt;</translation>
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
