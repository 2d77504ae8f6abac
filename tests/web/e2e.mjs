// The web site's end-to-end cases in headless Chromium or Firefox ESR, driven by
// puppeteer-core (Firefox through WebDriver BiDi). Each case has a page of its own on an
// origin of its own (a port of its own), so that no service worker or storage of one case
// reaches another. The clock is frozen at 12:00:00.000 UTC, where the dice roll 3 and 3, then
// 5, as on the desktop (tests/dice_faces.sh).
//
// node e2e.mjs --browser chromium|firefox --upstream PORT [--pids FILE] [CASE...]
//   --upstream  the port of tests/web/serve.py serving the site; each case reaches it through
//               a proxy of its own, which can stop, as the network does
//   --pids      a file the browser's process id is written to, for the caller to end it
//               should this program be killed
//   CASE        desktop keyboard about offline hebrew languages phone screenreader (all if
//               none)
//
// Prints a line per case: PASS, FAIL with the reason, or SKIP with the engine's limit that
// stops it. Exits with 1 if a case failed.
//
// Environment: CHROMIUM, FIREFOX  the browsers (default /usr/bin/chromium, /usr/bin/firefox-esr)
import { appendFileSync, readFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');

// Where the dice are seeded: any day at 12:00:00.000 UTC.
const frozenNow = Date.UTC(2026, 11, 15, 12, 0, 0, 0);
const maker = 'https://velmaro.example/';
// How long a wait for the page may take before it fails: long enough for a loaded machine.
const deadline = 30000;

// The dice window's geometry in window pixels (res/TDICE.ui): the points clicked, and where
// the dice's pictures are. A right-to-left language mirrors the window.
const dice = { width: 177, height: 122 };
const controls = { two: [145, 104], one: [105, 104], roll: [37, 103], about: [89, 63] };
const dicePlaces = [24, 120];
const pictureSize = 32;
// A point and a picture's left edge in a window of this width, mirrored.
const mirrored = (width, [x, y]) => [width - 1 - x, y];
const mirroredPlace = (width, x) => width - x - pictureSize;
// The About box (res/TABOUTBOX.ui): its size, a point of its link to the maker's page, and
// one where no control is.
const about = { width: 298, height: 213, link: [8 + 192 + 8, 8 + 128 + 6], blank: [270, 100] };

function usage(message) {
    console.error(`e2e.mjs: ${message}`);
    console.error('usage: node e2e.mjs --browser chromium|firefox --upstream PORT [--pids FILE] [CASE...]');
    process.exit(2);
}

// The faces as the pages compare them: face N is faces[N - 1], 32 rows of [r, g, b].
function readXpm(file) {
    const strings = [...readFileSync(file, 'latin1').matchAll(/"([^"]*)"/g)].map((m) => m[1]);
    const [width, height, count, perPixel] = strings[0].trim().split(/\s+/).map(Number);
    const colours = new Map();
    for (const entry of strings.slice(1, 1 + count)) {
        const hex = /\bc\s+#([0-9A-Fa-f]{6})\b/.exec(entry.slice(perPixel));
        if (!hex)
            throw new Error(`${file}: colour '${entry}' is not #RRGGBB`);
        const value = parseInt(hex[1], 16);
        colours.set(entry.slice(0, perPixel), [value >> 16, (value >> 8) & 255, value & 255]);
    }
    const rows = strings.slice(1 + count, 1 + count + height);
    if (width !== pictureSize || height !== pictureSize || rows.length !== height)
        throw new Error(`${file}: not a ${pictureSize} x ${pictureSize} picture`);
    return rows.map((row) => Array.from({ length: width },
        (_, x) => colours.get(row.slice(x * perPixel, (x + 1) * perPixel))));
}
const faces = [1, 2, 3, 4, 5, 6].map((face) => readXpm(path.join(top, `res/face${face}.xpm`)));

// A translation of the program's, from its catalogue in i18n/.
function translation(language, context, source) {
    const catalogue = readFileSync(path.join(top, `i18n/tessarin_${language}.ts`), 'utf8');
    const unescape = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>')
        .replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, '&');
    for (const block of catalogue.split('<context>')) {
        if (!block.includes(`<name>${context}</name>`))
            continue;
        for (const message of block.split('<message>')) {
            const found = /<source>([^<]*)<\/source>[\s\S]*?<translation>([^<]*)<\/translation>/.exec(message);
            if (found && unescape(found[1]) === source)
                return unescape(found[2]);
        }
    }
    throw new Error(`i18n/tessarin_${language}.ts: no translation of '${source}' in ${context}`);
}

// The files of its own that a page in these languages fetches besides the program, sorted.
const languageFiles = JSON.parse(readFileSync(path.join(here, 'language-files.json'), 'utf8'));

const pageHelpers = readFileSync(path.join(here, 'e2e-page.js'), 'utf8');
const preload = readFileSync(path.join(here, 'e2e-preload.js'), 'utf8');

class Skip extends Error {}

// The address a tab was opened for: its own, or, on Firefox's page for a site it cannot reach
// (the maker's, which no test loads), the one it names.
function addressOf(target) {
    const url = target.url();
    return url.startsWith('about:neterror') ? new URL(url).searchParams.get('u') : url;
}

// A proxy in front of the site on a port of its own: a page's origin. stop() makes it
// unreachable, as a lost network is; dropping(test) cuts the connection of each request
// whose path passes the test.
async function startSite(upstream) {
    let drop = () => false;
    const server = http.createServer((request, response) => {
        if (drop(request.url)) {
            request.socket.destroy();
            return;
        }
        const forwarded = http.request({ host: '127.0.0.1', port: upstream, path: request.url,
            method: request.method, headers: request.headers }, (answer) => {
            response.writeHead(answer.statusCode, answer.headers);
            answer.pipe(response);
        });
        forwarded.on('error', () => response.destroy());
        request.pipe(forwarded);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        dropping(test) { drop = test; },
        stop() {
            return new Promise((resolve) => {
                server.close(resolve);
                server.closeAllConnections();
            });
        },
    };
}

// Runs fn(page) until its result passes test, every 50 ms, for at most the deadline; then
// fails, saying what was wanted and what was last seen.
async function until(what, fn, test = (value) => value, limit = deadline) {
    const end = Date.now() + limit;
    let last;
    for (;;) {
        try {
            last = await fn();
            if (test(last))
                return last;
        } catch (error) {
            last = `error: ${error.message}`;
        }
        if (Date.now() > end)
            throw new Error(`${what}: still ${JSON.stringify(last)} after ${limit / 1000} s`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

function check(condition, message) {
    if (!condition)
        throw new Error(message);
}

class Tester {
    constructor(browser, kind) {
        this.browser = browser;
        this.kind = kind;
    }

    // A page of the site, with the clock frozen and the languages given, at the viewport given.
    async open(site, { viewport = { width: 800, height: 600 }, languages = null } = {}) {
        const page = await this.browser.newPage();
        await page.setViewport(viewport);
        await page.evaluateOnNewDocument(
            `${pageHelpers}\n(${preload})(${JSON.stringify({ now: frozenNow, languages })});`);
        page.on('pageerror', (error) => console.log(`# ${this.kind}: page error: ${error.message}`));
        await page.goto(site.url);
        return page;
    }

    static window(page, title) {
        return until(`a window titled '${title}'`, () => page.evaluate(
            (title) => window.tessarinE2E.windows().find((w) => w.title === title), title));
    }

    // The dice window, once drawn, with k (device pixels per window pixel) and its width in
    // window pixels. Its size is the form's, unless k is given: a language of longer
    // captions widens it, and one of taller lines makes it a little higher.
    static async diceWindow(page, k = null) {
        const window = await Tester.window(page, 'Tessarin');
        const ofTheForm = k === null;
        k ??= window.backing.width / dice.width;
        const width = window.backing.width / k;
        const height = window.backing.height / k;
        check(Number.isInteger(k) && Number.isInteger(width) && Number.isInteger(height) &&
            (ofTheForm ? height === dice.height : height >= dice.height),
            `the dice window's client area is ${window.backing.width} x ${window.backing.height} ` +
            `device pixels, not ${dice.height} window pixels high or more at a whole scale (k = ${k})`);
        return { ...window, k, width };
    }

    // Where a window pixel of a window is on the page (CSS pixels), at the pixel's middle.
    static at(window, windowWidth, [x, y]) {
        const scale = window.client.width / windowWidth;
        return [window.client.left + (x + 0.5) * scale, window.client.top + (y + 0.5) * scale];
    }

    static async click(page, window, point, { touch = false, windowWidth = window.width } = {}) {
        const [x, y] = Tester.at(window, windowWidth, point);
        if (touch)
            await page.touchscreen.tap(x, y);
        else
            await page.mouse.click(x, y);
    }

    // Waits until the dice's places show these faces ('' for none), device pixel for device
    // pixel; places are the pictures' left edges in window pixels.
    static async faces(page, expected, places = dicePlaces) {
        const read = () => page.evaluate((places, width, faces) => places.map(
            (x) => window.tessarinE2E.faceAt('Tessarin', width, x, 8, faces)), places, dice.width, faces);
        await until(`the dice showing ${JSON.stringify(expected)}`, read,
            (seen) => seen.every((face, i) => face === expected[i]));
    }

    static async noWindow(page, title) {
        await until(`no window titled '${title}'`, () => page.evaluate(
            (title) => window.tessarinE2E.windows().some((w) => w.title === title), title),
            (present) => present === false);
    }

    static async viewportOf(page) {
        return page.evaluate(() => ({ width: innerWidth, height: innerHeight,
            ratio: devicePixelRatio, scale: visualViewport.scale, scrollX, scrollY }));
    }

    // Two dice then one, as on the desktop.
    static async rollTwiceAsOnTheDesktop(page, window, touch = false) {
        await Tester.click(page, window, controls.two, { touch });
        await Tester.click(page, window, controls.roll, { touch });
        await Tester.faces(page, ['3', '3']);
        await Tester.click(page, window, controls.one, { touch });
        await Tester.click(page, window, controls.roll, { touch });
        await Tester.faces(page, ['5', '']);
    }
}

const cases = {
    // Centred on the page at its own size; the clicks of the desktop's test roll the same.
    async desktop(tester, site) {
        const page = await tester.open(site);
        const window = await Tester.diceWindow(page);
        check(window.k === 1, `the dice window is drawn at ${window.k} device pixels a pixel, not 1`);
        const centre = (box) => [box.left + box.width / 2, box.top + box.height / 2];
        const [x, y] = centre(window.frame);
        check(Math.abs(x - 400) <= 1 && Math.abs(y - 300) <= 1,
            `the dice window (frame ${JSON.stringify(window.frame)}) is centred at ${x}, ${y}, not 400, 300`);
        await Tester.rollTwiceAsOnTheDesktop(page, window);
        return 'centred, title "Tessarin", 3 and 3, then 5 alone, pixel for pixel';
    },

    // The keyboard as on the desktop: Alt+R rolls wherever the focus is (3); the focus starts
    // in the first die's box, where Enter does nothing, and Tab takes it to Roll, where
    // Enter rolls (3, then 5).
    async keyboard(tester, site) {
        const page = await tester.open(site);
        const window = await Tester.diceWindow(page);
        // A click where no control is gives the window the keyboard.
        await Tester.click(page, window, [166, 30]);
        await page.keyboard.down('Alt');
        await page.keyboard.press('KeyR');
        await page.keyboard.up('Alt');
        await Tester.faces(page, ['3', '']);
        await page.keyboard.press('Tab');
        await page.keyboard.press('Enter');
        await page.keyboard.press('Enter');
        await Tester.faces(page, ['5', '']).catch((error) => {
            throw new Error(`Alt+R rolled; Tab, Enter, Enter did not roll twice (${error.message})`);
        });
        return 'Alt+R rolled 3; Tab then Enter twice rolled 3, then 5';
    },

    // "!" opens the About box over the dice window; its link opens the maker's page in a new
    // tab; Enter closes it.
    async about(tester, site) {
        const page = await tester.open(site);
        const window = await Tester.diceWindow(page);
        await Tester.click(page, window, controls.about);
        const box = await Tester.window(page, 'About');
        const k = box.backing.width / about.width;
        check(Number.isInteger(k) && box.backing.height === about.height * k,
            `the About box is ${box.backing.width} x ${box.backing.height} device pixels, ` +
            `not ${about.width} x ${about.height} window pixels at a whole scale`);
        const view = await Tester.viewportOf(page);
        const frame = box.frame;
        check(frame.left >= 0 && frame.top >= 0 && frame.left + frame.width <= view.width &&
            frame.top + frame.height <= view.height,
            `the About box ${JSON.stringify(frame)} is not inside the page of ${view.width} x ${view.height}`);
        const [x, y] = [window.client.left + window.client.width / 2, window.client.top + window.client.height / 2];
        const inFront = await page.evaluate((x, y) => window.tessarinE2E.windowAt(x, y), x, y);
        check(inFront === 'About', `over the dice window's middle is '${inFront}', not the About box`);

        const opened = tester.browser.waitForTarget((target) => addressOf(target) === maker,
            { timeout: deadline });
        await Tester.click(page, box, about.link, { windowWidth: about.width });
        const target = await opened.catch(() => {
            const seen = tester.browser.targets().map((t) => t.url());
            throw new Error(`the link opened no page of ${maker} (pages: ${JSON.stringify(seen)})`);
        });
        const tab = await target.page();
        check(tab !== page, 'the link replaced the program\'s page');
        await tab?.close();

        // Back from the new tab, a click where no control is gives the box the keyboard.
        await page.bringToFront();
        await Tester.click(page, box, about.blank, { windowWidth: about.width });
        await page.keyboard.press('Enter');
        await Tester.noWindow(page, 'About');
        return `"About" in front, inside the page; the link opened ${maker} in a new tab; Enter closed it`;
    },

    // Once visited, the site starts and rolls with the network gone; without the network for
    // the program, a first visit says so in words.
    async offline(tester, site) {
        let page = await tester.open(site);
        await Tester.diceWindow(page);
        await until('a service worker in control', () => page.evaluate(() =>
            navigator.serviceWorker.controller?.state ?? null), (state) => state === 'activated');
        await site.stop();
        await page.reload();
        const window = await Tester.diceWindow(page);
        await Tester.rollTwiceAsOnTheDesktop(page, window);
        await page.close();

        const first = await startSite(tester.upstream);
        try {
            // The page comes; the program's files do not.
            first.dropping((url) => url.startsWith('/tessarin.'));
            page = await tester.open(first);
            const message = await until('a message on the page', () =>
                page.evaluate(() => window.tessarinE2E.message()), (m) => m.shown && m.text !== '');
            return `offline: started from the cache and rolled 3 and 3, then 5; first visit: "${message.text}"`;
        } finally {
            await first.stop();
        }
    },

    // Hebrew mirrors the window: Roll at the right rolls one die, whose picture is the only
    // one, at the right. The controls' names are Hebrew: "!" is the translation of "About",
    // and opens the About box under its Hebrew title.
    async hebrew(tester, site) {
        const page = await tester.open(site, { languages: ['he-IL', 'he'] });
        const window = await Tester.diceWindow(page, 1);
        await Tester.click(page, window, mirrored(window.width, controls.roll));
        const expected = [{ x: mirroredPlace(window.width, dicePlaces[0]), face: '3' }];
        await until(`face 3 alone at ${expected[0].x}`, () => page.evaluate(
            (width, faces) => window.tessarinE2E.facesInRow('Tessarin', width, 8, faces), window.width, faces),
            (found) => JSON.stringify(found) === JSON.stringify(expected));
        const name = translation('he', 'TDice', 'About');
        const title = translation('he', 'TAboutBox', 'About');
        await until('the "Enable screen reader" button', () =>
            page.evaluate(() => window.tessarinE2E.enableScreenReader('Tessarin')));
        await until(`a button named "${name}"`, () => page.evaluate(
            (name) => window.tessarinE2E.pressA11yButton('Tessarin', name), name));
        await Tester.window(page, title);
        return `${window.width} pixels wide; Roll at the right rolled 3, shown alone at x ` +
            `${expected[0].x}; the button "${name}" opened "${title}"`;
    },

    // A language whose script the program's fonts lack fetches its font, and Qt's catalogue
    // only where the site has one (for Hindi the program carries its own translation of Qt's
    // words); once the service worker is in control, the release's cache keeps what it fetched.
    async languages(tester, site) {
        const said = [];
        for (const { languages, files } of languageFiles) {
            const origin = await startSite(tester.upstream);
            try {
                const page = await tester.open(origin, { languages });
                await Tester.window(page, 'Tessarin');
                const seen = await until(`${files.join(' and ')} in the release's cache`,
                    () => page.evaluate(() => window.tessarinE2E.languageFiles()),
                    (seen) => seen.kept.length >= files.length);
                check(JSON.stringify(seen.asked) === JSON.stringify(files) &&
                    JSON.stringify(seen.kept) === JSON.stringify(files),
                    `${languages[0]}: asked for ${JSON.stringify(seen.asked)}, kept ` +
                    `${JSON.stringify(seen.kept)}, not ${JSON.stringify(files)}`);
                said.push(`${languages[0]}: ${files.join(', ')}`);
            } finally {
                await origin.stop();
            }
        }
        return `fetched and kept ${said.join('; ')}`;
    },

    // A phone: the window as large as fits, driven by touch alone; a double tap neither zooms
    // nor scrolls the page.
    async phone(tester, site) {
        const viewport = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
        const page = await tester.open(site, { viewport });
        const window = await Tester.diceWindow(page);
        const view = await Tester.viewportOf(page);
        check(view.ratio === 3, `the page has ${view.ratio} device pixels a CSS pixel, not 3`);
        const frame = window.frame;
        check(frame.left >= 0 && frame.top >= 0 && frame.left + frame.width <= view.width &&
            frame.top + frame.height <= view.height,
            `the dice window ${JSON.stringify(frame)} is not inside the page of ${view.width} x ${view.height}`);
        check(window.client.width >= 0.6 * view.width,
            `the dice window is ${window.client.width} CSS pixels wide on a page of ${view.width}`);
        const extra = frame.width - window.client.width;
        check((window.k + 1) * dice.width / view.ratio + extra > view.width,
            `the dice window at ${window.k} device pixels a pixel could be larger`);

        const layout = `${window.client.width} of ${view.width} CSS pixels wide (k = ${window.k})`;
        try {
            await Tester.click(page, window, controls.two, { touch: true });
        } catch (error) {
            if (!/^Protocol error \(input\.performActions\)/.test(error.message))
                throw error;
            throw new Skip(`${layout}, inside the page; no touch: this browser's driver cannot ` +
                `touch headless (${error.message.split('\n')[0].slice(0, 160)})`);
        }
        await Tester.click(page, window, controls.roll, { touch: true });
        await Tester.faces(page, ['3', '3']);
        // Double taps on the dice and on the page beside the window; a roll after them is
        // done once the browser has taken them.
        for (const [x, y] of [Tester.at(window, dice.width, [100, 30]), [view.width / 2, 40]]) {
            await page.touchscreen.tap(x, y);
            await page.touchscreen.tap(x, y);
        }
        await Tester.click(page, window, controls.one, { touch: true });
        await Tester.click(page, window, controls.roll, { touch: true });
        await Tester.faces(page, ['5', '']);
        const after = await Tester.viewportOf(page);
        check(after.scale === 1 && after.scrollX === 0 && after.scrollY === 0,
            `after double taps the page is zoomed ${after.scale} times, scrolled to ${after.scrollX}, ${after.scrollY}`);
        return `${layout}; taps rolled 3 and 3, ` +
            'then 5; double taps left zoom 1, scroll 0';
    },

    // With the screen reader mode on, Roll and "!" are elements with names that a click on
    // them presses.
    async screenreader(tester, site) {
        const page = await tester.open(site);
        await Tester.diceWindow(page);
        await until('the "Enable screen reader" button', () =>
            page.evaluate(() => window.tessarinE2E.enableScreenReader('Tessarin')));
        const names = await until('Roll and About among the accessible buttons', () =>
            page.evaluate(() => window.tessarinE2E.a11yButtons('Tessarin')),
            (names) => names.includes('Roll') && names.includes('About'));
        check(await page.evaluate(() => window.tessarinE2E.pressA11yButton('Tessarin', 'Roll')), 'no Roll');
        await Tester.faces(page, ['3', '']);
        check(await page.evaluate(() => window.tessarinE2E.pressA11yButton('Tessarin', 'About')), 'no About');
        await Tester.window(page, 'About');
        return `buttons ${JSON.stringify(names)}; "Roll" rolled 3, "About" opened the About box`;
    },
};

async function launch(kind, pidsFile) {
    const environment = { ...process.env, TZ: 'UTC' };
    const chromium = kind === 'chromium';
    const browser = await puppeteer.launch({
        browser: chromium ? 'chrome' : 'firefox',
        executablePath: chromium ? process.env.CHROMIUM || '/usr/bin/chromium'
            : process.env.FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
        env: environment,
        // No page may reach past this machine: the maker's page is opened, never loaded.
        args: chromium ? ['--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
            ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])] : [],
        extraPrefsFirefox: { 'network.dns.localDomains': new URL(maker).hostname },
        protocolTimeout: 60000,
    });
    if (pidsFile)
        appendFileSync(pidsFile, `${browser.process().pid}\n`);
    return browser;
}

async function main() {
    const argv = process.argv.slice(2);
    let kind = null;
    let upstream = null;
    let pidsFile = null;
    const wanted = [];
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--browser')
            kind = argv[++i];
        else if (argv[i] === '--upstream')
            upstream = Number(argv[++i]);
        else if (argv[i] === '--pids')
            pidsFile = argv[++i];
        else if (argv[i].startsWith('-'))
            usage(`unknown option ${argv[i]}`);
        else if (argv[i] in cases)
            wanted.push(argv[i]);
        else
            usage(`no case '${argv[i]}'`);
    }
    if (kind !== 'chromium' && kind !== 'firefox')
        usage('--browser must be chromium or firefox');
    if (!(upstream > 0))
        usage('--upstream needs the port of the site');

    const browser = await launch(kind, pidsFile);
    const tester = new Tester(browser, kind);
    tester.upstream = upstream;
    // The first tab stays: a browser may end with its last.
    const [keeper] = await browser.pages();
    let failed = 0;
    try {
        for (const name of wanted.length ? wanted : Object.keys(cases)) {
            const site = await startSite(upstream);
            const started = Date.now();
            try {
                const said = await cases[name](tester, site);
                console.log(`PASS ${kind} ${name}: ${said} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
            } catch (error) {
                if (error instanceof Skip) {
                    console.log(`SKIP ${kind} ${name}: ${error.message}`);
                } else {
                    ++failed;
                    console.log(`FAIL ${kind} ${name}: ${error.message}`);
                }
            } finally {
                for (const page of await browser.pages()) {
                    if (page !== keeper)
                        await page.close().catch(() => {});
                }
                await site.stop();
            }
        }
    } finally {
        await browser.close();
    }
    process.exitCode = failed ? 1 : 0;
}

await main();
