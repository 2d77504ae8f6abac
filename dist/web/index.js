// Starts Tessarin in the page: chooses the language as the program does, fetches what that
// language needs besides the program, and hands it all to Qt's loader. Whatever goes wrong
// before the dice window shows is said in words on the page.
'use strict';

(() => {
    const script = document.currentScript;
    const release = script.dataset.release;
    const shipped = script.dataset.languages.split(',');
    // The languages Qt has a catalogue of its own for: for the others, the program carries
    // its translation of the few of Qt's words it shows.
    const qtCatalogues = script.dataset.qtCatalogues.split(',');
    const fonts = JSON.parse(script.dataset.fonts);
    const message = document.getElementById('message');
    const versioned = (file) => `${file}?${release}`;

    // The program's rules for the browser's languages: the first whose language and region,
    // or language alone, the program speaks ("de-AT" gives de_AT, then de); English where
    // none is, or where English comes first.
    const candidates = (entry) => {
        const parts = entry.replaceAll('-', '_').split('_');
        if (parts.length > 2 && parts[1].length === 4)
            parts.splice(1, 1);
        const language = parts[0].toLowerCase();
        if (parts.length < 2 || parts[1] === '')
            return [language];
        return [`${language}_${parts[1].toUpperCase()}`, language];
    };
    const choose = (preferred) => {
        for (const entry of preferred) {
            for (const name of candidates(entry)) {
                if (name === 'en' || shipped.includes(name))
                    return name;
            }
        }
        return 'en';
    };
    const language = choose(navigator.languages ?? [navigator.language ?? 'en']);

    // The page's own words (words.js), translated by the program's catalogues (messages.js).
    const catalogue = window.tessarinMessages?.[language];
    const qsTranslate = (context, text) => catalogue?.texts[text] ?? text;
    const say = (text) => {
        message.textContent = text;
        message.lang = language.replace('_', '-');
        message.dir = catalogue?.direction ?? 'ltr';
        message.hidden = false;
    };
    const words = window.tessarinWords;
    const cannotLoad = () => say(qsTranslate('Page', words.notLoaded));

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        say(qsTranslate('Page', words.noWebAssembly));
        return;
    }

    // Fetched at once, side by side with the program: Qt's catalogue for the language where
    // the site has one, and the font of a script the program's own fonts lack. One that cannot
    // be fetched is left out, and the program speaks English, or draws what it has.
    const wanted = [];
    if (qtCatalogues.includes(language))
        wanted.push({ source: `qt-i18n/qtbase_${language}.qm`, destination: `/qt-i18n/qtbase_${language}.qm` });
    if (fonts[language])
        wanted.push({ source: fonts[language], destination: `/fonts/${fonts[language].split('/').pop()}` });
    const fetched = Promise.all(wanted.map(async (file) => {
        try {
            const response = await fetch(versioned(file.source));
            if (!response.ok)
                return null;
            return { source: URL.createObjectURL(await response.blob()), destination: file.destination };
        } catch {
            return null;
        }
    })).then((files) => files.filter((file) => file));

    // Compiled while it downloads where the host says it is WebAssembly; where it does not,
    // compiled once it is there.
    const module = (async () => {
        const response = await fetch(versioned('tessarin.wasm'));
        if (!response.ok)
            throw new Error(`tessarin.wasm: ${response.status}`);
        try {
            return await WebAssembly.compileStreaming(response.clone());
        } catch {
            return WebAssembly.compile(await response.arrayBuffer());
        }
    })();

    const program = new Promise((resolve, reject) => {
        const element = document.createElement('script');
        element.src = versioned('tessarin.js');
        element.onload = resolve;
        element.onerror = reject;
        document.head.appendChild(element);
    });

    // The dialogs' screen lies over the main window's and lets the pointer through to it,
    // except on its own windows. Qt makes the screen's element when the program starts.
    const dialogs = document.getElementById('dialogs');
    const letThrough = () => {
        const style = document.createElement('style');
        style.textContent = '.qt-window { pointer-events: auto; }';
        dialogs.querySelector('#qt-shadow-container')?.shadowRoot?.appendChild(style);
    };

    // Offline once visited, and installable as an app: once the program has drawn its first
    // frame, so that the worker's copy of it does not compete with the first download. The worker keeps what
    // every language needs; the page adds its own language's files, which it has fetched
    // already, to the same release's copy. A page served over plain http from another machine
    // may not have a service worker; the program runs all the same.
    const keepOffline = () => {
        if (!('serviceWorker' in navigator) || !window.isSecureContext)
            return;
        navigator.serviceWorker.register('sw.js')
            .then(() => caches.open(`tessarin-${release}`))
            .then((cache) => cache.addAll(wanted.map((file) => versioned(file.source))))
            .catch(() => {});
    };

    Promise.all([program, fetched, module]).then(([, files]) => qtLoad({
        qt: {
            entryFunction: window.tessarin_entry,
            module,
            // Qt makes its windows on the first screen, the program moves its main window to
            // the second.
            containerElements: [dialogs, document.getElementById('windows')],
            preload: [`data:application/json,${encodeURIComponent(JSON.stringify(files))}`],
            onLoaded: () => {
                message.hidden = true;
            },
            onExit: (exit) => {
                if (exit.crashed)
                    say(qsTranslate('Page', words.stopped));
            },
        },
    })).then(() => {
        letThrough();
        // After the first frame, which the page draws in its next frame.
        requestAnimationFrame(() => requestAnimationFrame(keepOffline));
    }, cannotLoad);
})();
