<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bn">
<context>
    <name>Application</name>
    <message>
        <source>Operation aborted</source>
        <translation>কাজটি বাতিল করা হয়েছে</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>This browser cannot run Tessarin: it has no WebAssembly. Open the page in a current browser, or turn WebAssembly on in this one.</source>
        <extracomment>Shown on the web page instead of the program when the browser has no WebAssembly.</extracomment>
        <translation>এই ব্রাউজার Tessarin চালাতে পারে না: এতে WebAssembly নেই। পৃষ্ঠাটি একটি হালনাগাদ ব্রাউজারে খুলুন, অথবা এই ব্রাউজারে WebAssembly চালু করুন।</translation>
    </message>
    <message>
        <source>Tessarin could not be loaded. Check the connection, then reload the page.</source>
        <extracomment>Shown on the web page when the program could not be downloaded.</extracomment>
        <translation>Tessarin লোড করা যায়নি। সংযোগ পরীক্ষা করুন, তারপর পৃষ্ঠাটি আবার লোড করুন।</translation>
    </message>
    <message>
        <source>Tessarin stopped because of an error. Reload the page to start it again.</source>
        <extracomment>Shown on the web page when the program stopped with an error.</extracomment>
        <translation>একটি ত্রুটির কারণে Tessarin বন্ধ হয়ে গেছে। এটি আবার চালু করতে পৃষ্ঠাটি আবার লোড করুন।</translation>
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
        <translation>পরিচিতি</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The button that closes the About box, 75 pixels wide.</extracomment>
        <translation>ঠিক আছে</translation>
    </message>
    <message>
        <source>Program icon</source>
        <extracomment>Spoken name of the picture of a die in the About box.</extracomment>
        <translation>প্রোগ্রামের আইকন</translation>
    </message>
    <message>
        <source>This product is Freeware.</source>
        <extracomment>A line of the About box: the program costs nothing.</extracomment>
        <translation>এই পণ্যটি ফ্রিওয়্যার।</translation>
    </message>
    <message>
        <source>For updates or more free software visit:</source>
        <extracomment>A line of the About box; the maker&apos;s name follows on the same line as a link to the maker&apos;s web page.</extracomment>
        <translation>আপডেট বা আরও বিনামূল্যের সফটওয়্যারের জন্য দেখুন:</translation>
    </message>
    <message>
        <source>Comments, Questions? Please send them to %1</source>
        <extracomment>A line of the About box, wrapped over two lines about 210 pixels wide; %1 is the maker&apos;s e-mail address.</extracomment>
        <translation>মন্তব্য, প্রশ্ন? অনুগ্রহ করে %1 ঠিকানায় পাঠান</translation>
    </message>
    <message>
        <source>Right-click for the licences of Tessarin and of Qt</source>
        <extracomment>Tooltip of the About box&apos;s copyright line. A right-click on the box (or the menu key) opens a menu with Qt&apos;s About box and the licences.</extracomment>
        <translation>Tessarin ও Qt-এর লাইসেন্স দেখতে ডান-ক্লিক করুন</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <extracomment>An item of the About box&apos;s menu: opens Qt&apos;s own About box, which gives Qt&apos;s copyright and licence. &quot;Qt&quot; is a name, not translated.</extracomment>
        <translation>Qt সম্পর্কে (&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Licences</source>
        <extracomment>An item of the About box&apos;s menu: opens the file of the licences of Tessarin and of the libraries it carries.</extracomment>
        <translation>লাইসেন্স (&amp;L)</translation>
    </message>
</context>
<context>
    <name>TDice</name>
    <message>
        <source>Dice 1:</source>
        <extracomment>Label in front of the box with the first die&apos;s number. The window is narrow: keep it short; the colon is part of the label.</extracomment>
        <translation>পাশা 1:</translation>
    </message>
    <message>
        <source>Dice 2:</source>
        <extracomment>Label in front of the box with the second die&apos;s number. The window is narrow: keep it short; the colon is part of the label.</extracomment>
        <translation>পাশা 2:</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Tooltip and spoken name of the small &quot;!&quot; button that opens the About box.</extracomment>
        <translation>পরিচিতি</translation>
    </message>
    <message>
        <source>&amp;Roll</source>
        <extracomment>Button that rolls the dice, 75 pixels wide. The letter after &amp; is the Alt+letter key: pick a letter of the translated word.</extracomment>
        <translation>চালুন (&amp;R)</translation>
    </message>
    <message>
        <source>Dice</source>
        <extracomment>Spoken name of the panel that shows the pictures of the dice and their total.</extracomment>
        <translation>পাশা</translation>
    </message>
    <message>
        <source>six</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>ছয়</translation>
    </message>
    <message>
        <source>First die</source>
        <extracomment>Spoken description of the pictures of the first (left) die.</extracomment>
        <translation>প্রথম পাশা</translation>
    </message>
    <message>
        <source>five</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>পাঁচ</translation>
    </message>
    <message>
        <source>four</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>চার</translation>
    </message>
    <message>
        <source>three</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>তিন</translation>
    </message>
    <message>
        <source>two</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>দুই</translation>
    </message>
    <message>
        <source>one</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>এক</translation>
    </message>
    <message>
        <source>Second die</source>
        <extracomment>Spoken description of the pictures of the second (right) die.</extracomment>
        <translation>দ্বিতীয় পাশা</translation>
    </message>
    <message>
        <source>Total of both dice</source>
        <extracomment>Spoken description of the number between the two dice pictures.</extracomment>
        <translation>দুটি পাশার যোগফল</translation>
    </message>
    <message>
        <source>Number of Dice</source>
        <extracomment>Title of the small frame around the choice of one die or two, and its spoken description. About 80 pixels wide.</extracomment>
        <translation>পাশার সংখ্যা</translation>
    </message>
    <message>
        <source>1 die</source>
        <extracomment>Spoken name of the choice to roll one die.</extracomment>
        <translation>1টি পাশা</translation>
    </message>
    <message>
        <source>1</source>
        <extracomment>Caption of the choice to roll one die: the numeral 1.</extracomment>
        <translation>1</translation>
    </message>
    <message>
        <source>2 dice</source>
        <extracomment>Spoken name of the choice to roll two dice.</extracomment>
        <translation>2টি পাশা</translation>
    </message>
    <message>
        <source>2</source>
        <extracomment>Caption of the choice to roll two dice: the numeral 2.</extracomment>
        <translation>2</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <extracomment>Spoken name of the number between the two dice pictures; %1 is that number.</extracomment>
        <translation>যোগফল: %1</translation>
    </message>
</context>
</TS>
