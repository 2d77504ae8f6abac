// The page's own words, said where the program does not run, and so not by the program: the
// program's catalogues translate them, and the site's messages.js carries the translations.
'use strict';

function QT_TRANSLATE_NOOP(context, text)
{
    return text;
}

window.tessarinWords = {
    //: Shown on the web page instead of the program when the browser has no WebAssembly.
    noWebAssembly: QT_TRANSLATE_NOOP('Page', 'This browser cannot run Tessarin: it has no WebAssembly. Open the page in a current browser, or turn WebAssembly on in this one.'),
    //: Shown on the web page when the program could not be downloaded.
    notLoaded: QT_TRANSLATE_NOOP('Page', 'Tessarin could not be loaded. Check the connection, then reload the page.'),
    //: Shown on the web page when the program stopped with an error.
    stopped: QT_TRANSLATE_NOOP('Page', 'Tessarin stopped because of an error. Reload the page to start it again.'),
};
