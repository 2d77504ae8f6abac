<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Application</name>
    <message>
        <source>Operation aborted</source>
        <translation>작업이 중단되었습니다</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>This browser cannot run Tessarin: it has no WebAssembly. Open the page in a current browser, or turn WebAssembly on in this one.</source>
        <extracomment>Shown on the web page instead of the program when the browser has no WebAssembly.</extracomment>
        <translation>이 브라우저에서는 Tessarin을 실행할 수 없습니다. WebAssembly를 지원하지 않습니다. 최신 브라우저에서 페이지를 열거나 이 브라우저에서 WebAssembly를 켜십시오.</translation>
    </message>
    <message>
        <source>Tessarin could not be loaded. Check the connection, then reload the page.</source>
        <extracomment>Shown on the web page when the program could not be downloaded.</extracomment>
        <translation>Tessarin을 불러올 수 없습니다. 연결을 확인한 다음 페이지를 새로 고치십시오.</translation>
    </message>
    <message>
        <source>Tessarin stopped because of an error. Reload the page to start it again.</source>
        <extracomment>Shown on the web page when the program stopped with an error.</extracomment>
        <translation>오류로 인해 Tessarin이 중지되었습니다. 다시 시작하려면 페이지를 새로 고치십시오.</translation>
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
        <translation>정보</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The button that closes the About box, 75 pixels wide.</extracomment>
        <translation>확인</translation>
    </message>
    <message>
        <source>Program icon</source>
        <extracomment>Spoken name of the picture of a die in the About box.</extracomment>
        <translation>프로그램 아이콘</translation>
    </message>
    <message>
        <source>This product is Freeware.</source>
        <extracomment>A line of the About box: the program costs nothing.</extracomment>
        <translation>이 제품은 프리웨어입니다.</translation>
    </message>
    <message>
        <source>For updates or more free software visit:</source>
        <extracomment>A line of the About box; the maker&apos;s name follows on the same line as a link to the maker&apos;s web page.</extracomment>
        <translation>업데이트 및 다른 무료 소프트웨어는 다음을 방문하십시오:</translation>
    </message>
    <message>
        <source>Comments, Questions? Please send them to %1</source>
        <extracomment>A line of the About box, wrapped over two lines about 210 pixels wide; %1 is the maker&apos;s e-mail address.</extracomment>
        <translation>의견이나 질문은 %1 주소로 보내 주십시오.</translation>
    </message>
    <message>
        <source>Right-click for the licences of Tessarin and of Qt</source>
        <extracomment>Tooltip of the About box&apos;s copyright line. A right-click on the box (or the menu key) opens a menu with Qt&apos;s About box and the licences.</extracomment>
        <translation>마우스 오른쪽 단추를 클릭하면 Tessarin과 Qt의 라이선스를 볼 수 있습니다</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <extracomment>An item of the About box&apos;s menu: opens Qt&apos;s own About box, which gives Qt&apos;s copyright and licence. &quot;Qt&quot; is a name, not translated.</extracomment>
        <translation>Qt 정보(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Licences</source>
        <extracomment>An item of the About box&apos;s menu: opens the file of the licences of Tessarin and of the libraries it carries.</extracomment>
        <translation>라이선스(&amp;L)</translation>
    </message>
</context>
<context>
    <name>TDice</name>
    <message>
        <source>Dice 1:</source>
        <extracomment>Label in front of the box with the first die&apos;s number. The window is narrow: keep it short; the colon is part of the label.</extracomment>
        <translation>주사위 1:</translation>
    </message>
    <message>
        <source>Dice 2:</source>
        <extracomment>Label in front of the box with the second die&apos;s number. The window is narrow: keep it short; the colon is part of the label.</extracomment>
        <translation>주사위 2:</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Tooltip and spoken name of the small &quot;!&quot; button that opens the About box.</extracomment>
        <translation>정보</translation>
    </message>
    <message>
        <source>&amp;Roll</source>
        <extracomment>Button that rolls the dice, 75 pixels wide. The letter after &amp; is the Alt+letter key: pick a letter of the translated word.</extracomment>
        <translation>굴리기(&amp;R)</translation>
    </message>
    <message>
        <source>Dice</source>
        <extracomment>Spoken name of the panel that shows the pictures of the dice and their total.</extracomment>
        <translation>주사위</translation>
    </message>
    <message>
        <source>six</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>여섯</translation>
    </message>
    <message>
        <source>First die</source>
        <extracomment>Spoken description of the pictures of the first (left) die.</extracomment>
        <translation>첫 번째 주사위</translation>
    </message>
    <message>
        <source>five</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>다섯</translation>
    </message>
    <message>
        <source>four</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>넷</translation>
    </message>
    <message>
        <source>three</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>셋</translation>
    </message>
    <message>
        <source>two</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>둘</translation>
    </message>
    <message>
        <source>one</source>
        <extracomment>Spoken name of a die&apos;s picture: the number of pips it shows, as a word.</extracomment>
        <translation>하나</translation>
    </message>
    <message>
        <source>Second die</source>
        <extracomment>Spoken description of the pictures of the second (right) die.</extracomment>
        <translation>두 번째 주사위</translation>
    </message>
    <message>
        <source>Total of both dice</source>
        <extracomment>Spoken description of the number between the two dice pictures.</extracomment>
        <translation>두 주사위의 합계</translation>
    </message>
    <message>
        <source>Number of Dice</source>
        <extracomment>Title of the small frame around the choice of one die or two, and its spoken description. About 80 pixels wide.</extracomment>
        <translation>주사위 개수</translation>
    </message>
    <message>
        <source>1 die</source>
        <extracomment>Spoken name of the choice to roll one die.</extracomment>
        <translation>주사위 1개</translation>
    </message>
    <message>
        <source>1</source>
        <extracomment>Caption of the choice to roll one die: the numeral 1.</extracomment>
        <translation>1</translation>
    </message>
    <message>
        <source>2 dice</source>
        <extracomment>Spoken name of the choice to roll two dice.</extracomment>
        <translation>주사위 2개</translation>
    </message>
    <message>
        <source>2</source>
        <extracomment>Caption of the choice to roll two dice: the numeral 2.</extracomment>
        <translation>2</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <extracomment>Spoken name of the number between the two dice pictures; %1 is that number.</extracomment>
        <translation>합계: %1</translation>
    </message>
</context>
</TS>
