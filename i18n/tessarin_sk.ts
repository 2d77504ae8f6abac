<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk">
<context>
    <name>Application</name>
    <message>
        <source>Operation aborted</source>
        <translation>Operácia bola prerušená</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>This browser cannot run Tessarin: it has no WebAssembly. Open the page in a current browser, or turn WebAssembly on in this one.</source>
        <extracomment>Shown on the web page instead of the program when the browser has no WebAssembly.</extracomment>
        <translation>Tento prehliadač nemôže spustiť Tessarin: nepodporuje WebAssembly. Otvorte stránku v aktuálnom prehliadači alebo v tomto zapnite WebAssembly.</translation>
    </message>
    <message>
        <source>Tessarin could not be loaded. Check the connection, then reload the page.</source>
        <extracomment>Shown on the web page when the program could not be downloaded.</extracomment>
        <translation>Tessarin sa nepodarilo načítať. Skontrolujte pripojenie a potom stránku obnovte.</translation>
    </message>
    <message>
        <source>Tessarin stopped because of an error. Reload the page to start it again.</source>
        <extracomment>Shown on the web page when the program stopped with an error.</extracomment>
        <translation>Tessarin sa zastavil pre chybu. Ak ho chcete znova spustiť, obnovte stránku.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Translate as RTL for a language written from right to left, LTR otherwise.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <extracomment>Title of the About box.</extracomment>
        <translation>O programe</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The button that closes the About box, 75 pixels wide.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Program icon</source>
        <extracomment>Spoken name of the picture of a die in the About box.</extracomment>
        <translation>Ikona programu</translation>
    </message>
    <message>
        <source>This product is Freeware.</source>
        <extracomment>A line of the About box: the program costs nothing.</extracomment>
        <translation>Tento produkt je bezplatný.</translation>
    </message>
    <message>
        <source>For updates or more free software visit:</source>
        <extracomment>A line of the About box; the maker&apos;s name follows on the same line as a link to the maker&apos;s web page.</extracomment>
        <translation>Aktualizácie a ďalší bezplatný softvér nájdete na:</translation>
    </message>
    <message>
        <source>Comments, Questions? Please send them to %1</source>
        <extracomment>A line of the About box, wrapped over two lines about 210 pixels wide; %1 is the maker&apos;s e-mail address.</extracomment>
        <translation>Pripomienky alebo otázky? Pošlite ich na adresu %1</translation>
    </message>
    <message>
        <source>Right-click for the licences of Tessarin and of Qt</source>
        <extracomment>Tooltip of the About box&apos;s copyright line. A right-click on the box (or the menu key) opens a menu with Qt&apos;s About box and the licences.</extracomment>
        <translation>Kliknutím pravým tlačidlom zobrazíte licencie programu Tessarin a Qt</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <extracomment>An item of the About box&apos;s menu: opens Qt&apos;s own About box, which gives Qt&apos;s copyright and licence. &quot;Qt&quot; is a name, not translated.</extracomment>
        <translation>O &amp;Qt</translation>
    </message>
    <message>
        <source>&amp;Licences</source>
        <extracomment>An item of the About box&apos;s menu: opens the file of the licences of Tessarin and of the libraries it carries.</extracomment>
        <translation>&amp;Licencie</translation>
    </message>
</context>
<context>
    <name>TDice</name>
    <message>
        <source>Dice 1:</source>
        <extracomment>Label in front of the box with the first die&apos;s number. The window is narrow: keep it short; the colon is part of the label.</extracomment>
        <translation>Kocka 1:</translation>
    </message>
    <message>
        <source>Dice 2:</source>
        <extracomment>Label in front of the box with the second die&apos;s number. The window is narrow: keep it short; the colon is part of the label.</extracomment>
        <translation>Kocka 2:</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Tooltip and spoken name of the small &quot;!&quot; button that opens the About box.</extracomment>
        <translation>O programe</translation>
    </message>
    <message>
        <source>&amp;Roll</source>
        <extracomment>Button that rolls the dice, 75 pixels wide. The letter after &amp; is the Alt+letter key: pick a letter of the translated word.</extracomment>
        <translation>&amp;Hodiť</translation>
    </message>
    <message>
        <source>Dice</source>
        <extracomment>Spoken name of the panel that shows the pictures of the dice and their total.</extracomment>
        <translation>Kocky</translation>
    </message>
    <message>
        <source>six</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>šesť</translation>
    </message>
    <message>
        <source>First die</source>
        <extracomment>Spoken description of the pictures of the first (left) die.</extracomment>
        <translation>Prvá kocka</translation>
    </message>
    <message>
        <source>five</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>päť</translation>
    </message>
    <message>
        <source>four</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>štyri</translation>
    </message>
    <message>
        <source>three</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>tri</translation>
    </message>
    <message>
        <source>two</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>dva</translation>
    </message>
    <message>
        <source>one</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>jeden</translation>
    </message>
    <message>
        <source>Second die</source>
        <extracomment>Spoken description of the pictures of the second (right) die.</extracomment>
        <translation>Druhá kocka</translation>
    </message>
    <message>
        <source>Total of both dice</source>
        <extracomment>Spoken description of the number between the two dice pictures.</extracomment>
        <translation>Súčet oboch kociek</translation>
    </message>
    <message>
        <source>Number of Dice</source>
        <extracomment>Title of the small frame around the choice of one die or two, and its spoken description. About 80 pixels wide.</extracomment>
        <translation>Počet kociek</translation>
    </message>
    <message>
        <source>1 die</source>
        <extracomment>Spoken name of the choice to roll one die.</extracomment>
        <translation>1 kocka</translation>
    </message>
    <message>
        <source>1</source>
        <extracomment>Caption of the choice to roll one die: the numeral 1.</extracomment>
        <translation>1</translation>
    </message>
    <message>
        <source>2 dice</source>
        <extracomment>Spoken name of the choice to roll two dice.</extracomment>
        <translation>2 kocky</translation>
    </message>
    <message>
        <source>2</source>
        <extracomment>Caption of the choice to roll two dice: the numeral 2.</extracomment>
        <translation>2</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <extracomment>Spoken name of the number between the two dice pictures; %1 is that number.</extracomment>
        <translation>Súčet: %1</translation>
    </message>
</context>
</TS>
