// What the end-to-end tests read off the page, the same in every browser: Qt's windows (each a
// div.qt-window in the open shadow root of a screen's div#qt-shadow-container), the dice's faces
// in a window's canvas, and the controls of a window's accessibility container. Evaluated in
// the page (e2e.mjs, webkit_e2e.py); it defines window.tessarinE2E.
'use strict';

window.tessarinE2E = (() => {
    const roots = () => ['windows', 'dialogs']
        .map((screen) => document.querySelector(`#${screen} #qt-shadow-container`)?.shadowRoot)
        .filter((root) => root);

    const box = (element) => {
        const rect = element.getBoundingClientRect();
        return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
    };

    const shown = (element) => {
        const style = getComputedStyle(element);
        const rect = element.getBoundingClientRect();
        return style.display !== 'none' && style.visibility !== 'hidden' && rect.width > 0 &&
            rect.height > 0;
    };

    const windowElements = () => roots().flatMap((root) => [...root.querySelectorAll('.qt-window')]);
    const titleOf = (element) => element.querySelector('.window-name')?.textContent ?? '';
    const windowElement = (title) =>
        windowElements().find((element) => shown(element) && titleOf(element) === title);
    // The canvas of the window's client area; a window has no other.
    const canvasOf = (element) => element.querySelector('canvas');

    // The shown windows: title, frame and client area (CSS pixels), and the client area's size
    // in device pixels.
    const windows = () => windowElements().filter(shown).map((element) => {
        const canvas = canvasOf(element);
        return {
            title: titleOf(element),
            frame: box(element),
            client: canvas ? box(canvas) : null,
            backing: canvas ? { width: canvas.width, height: canvas.height } : null,
        };
    });

    // The title of the window in front at a point of the page, or '' where none is.
    const windowAt = (x, y) => {
        let element = document.elementFromPoint(x, y);
        while (element?.shadowRoot) {
            const inner = element.shadowRoot.elementFromPoint(x, y);
            if (!inner || inner === element)
                break;
            element = inner;
        }
        const window = element?.closest('.qt-window');
        return window ? titleOf(window) : '';
    };

    // Which face (1 to 6) the 32 x 32 window pixels from (x, y) of a window of width
    // windowWidth show, device pixel for device pixel: each window pixel of the picture is a
    // k x k square of the face's colour. '' where no face is shown, '?' where something else
    // is. faces[N - 1] is face N: 32 rows of [r, g, b] triples, one a pixel.
    const faceAt = (title, windowWidth, x, y, faces) => {
        const element = windowElement(title);
        const canvas = element && canvasOf(element);
        const context = canvas?.getContext('2d');
        if (!context)
            return null;
        const k = canvas.width / windowWidth;
        if (!Number.isInteger(k))
            return `canvas ${canvas.width} device pixels wide for ${windowWidth} window pixels`;
        const size = 32 * k;
        const pixels = context.getImageData(x * k, y * k, size, size).data;
        const matches = (face) => {
            for (let row = 0; row < size; ++row) {
                const faceRow = face[Math.floor(row / k)];
                for (let column = 0; column < size; ++column) {
                    const colour = faceRow[Math.floor(column / k)];
                    const at = (row * size + column) * 4;
                    if (pixels[at] !== colour[0] || pixels[at + 1] !== colour[1] ||
                        pixels[at + 2] !== colour[2])
                        return false;
                }
            }
            return true;
        };
        const face = faces.findIndex(matches);
        if (face >= 0)
            return String(face + 1);
        // No face: the place is the panel's background, one colour throughout.
        for (let at = 4; at < pixels.length; at += 4) {
            if (pixels[at] !== pixels[0] || pixels[at + 1] !== pixels[1] ||
                pixels[at + 2] !== pixels[2])
                return '?';
        }
        return '';
    };

    // Every place of a row of a window where a face is shown: [{ x, face }], left to right.
    const facesInRow = (title, windowWidth, y, faces) => {
        const found = [];
        for (let x = 0; x + 32 <= windowWidth; ++x) {
            const face = faceAt(title, windowWidth, x, y, faces);
            if (face === null || face.length > 1)
                return face;
            if (face !== '' && face !== '?')
                found.push({ x, face });
        }
        return found;
    };

    // The accessibility container of a window: Qt's hidden "Enable screen reader" button, and
    // after it the controls as elements with names.
    const a11yContainer = (title) => windowElement(title)?.querySelector('.qt-window-a11y-container');
    const nameOf = (element) => (element.getAttribute('aria-label') || element.textContent || '').trim();
    const a11yElements = (title) => [...(a11yContainer(title)?.querySelectorAll('*') ?? [])];
    const screenReaderButton = (title) => a11yElements(title).find((element) =>
        element.classList.contains('hidden-visually-read-by-screen-reader') &&
        element.tagName === 'BUTTON');
    const enableScreenReader = (title) => {
        const button = screenReaderButton(title);
        if (!button)
            return false;
        button.click();
        return true;
    };
    // The names of the container's buttons, for a message.
    const a11yButtons = (title) => a11yElements(title)
        .filter((element) => element.tagName === 'BUTTON' || element.getAttribute('role') === 'button')
        .map(nameOf);
    const pressA11yButton = (title, name) => {
        const button = a11yElements(title).find((element) =>
            (element.tagName === 'BUTTON' || element.getAttribute('role') === 'button') &&
            element !== screenReaderButton(title) && nameOf(element) === name);
        if (!button)
            return false;
        button.click();
        return true;
    };

    const message = () => {
        const element = document.getElementById('message');
        return { text: element.textContent.trim(), shown: !element.hidden && shown(element) };
    };

    // The fonts and Qt's catalogues the page asked for (for the program, then for the cache),
    // and those the release's cache keeps: their paths, sorted.
    const languageFiles = async () => {
        const ownFiles = (urls) => [...new Set(urls.map((url) => new URL(url).pathname)
            .filter((file) => /^\/(fonts|qt-i18n)\//.test(file)))].sort();
        const release = document.querySelector('script[data-release]').dataset.release;
        const cache = await caches.open(`tessarin-${release}`);
        return {
            asked: ownFiles(performance.getEntriesByType('resource').map((entry) => entry.name)),
            kept: ownFiles((await cache.keys()).map((request) => request.url)),
        };
    };

    return { windows, windowAt, faceAt, facesInRow, enableScreenReader, a11yButtons, pressA11yButton, message,
             languageFiles };
})();
