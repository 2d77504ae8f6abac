// First frame of the web site against the minimal Qt Widgets page built the same way
// (bench/floor.cpp), in headless Chromium, each side served from 127.0.0.1 by
// tests/web/serve.py as a static host serves it (the .br copies with Content-Encoding: br).
//
// The first frame is the first moment a Qt window's canvas on the page holds painted pixels,
// in milliseconds from the start of the navigation (performance.now()). A script that runs
// before the page's own wraps the canvas's putImageData and drawImage, which Qt draws a
// window's pixels with, and after each call into a canvas inside a div.qt-window reads nine
// of its pixels (a 3 by 3 grid); the first call that leaves one of them not transparent is
// the first frame. The same script also looks at the canvases at the start of every
// animation frame, which gives the later "seen" time: the frame the browser then shows.
//
// Every visit starts a fresh Chromium with a fresh profile: nothing cached, no worker. The
// site and the floor are visited alternately, the one first in one round, the other in the
// next. Three series, RUNS rounds each:
//   fresh      a first visit
//   fresh x4   the same, the page's processor slowed 4 times (Emulation.setCPUThrottlingRate)
//   repeat     a visit, then, once the service worker controls the page, a second visit,
//              which is timed: the site comes from the worker's cache. The floor has no
//              worker, so its second visit asks the server again (serve.py sends no-cache).
// Prints each series' medians, ranges and the ratios site/floor, and the bytes the server
// sent before the first frame.
//
// With --sizes, instead visits the site in English, the site in Japanese and the floor once
// each, and lists every request the server answered within SETTLE ms (default 3000) of the
// first frame: when it was asked for, its encoding and the bytes of its body as sent, with
// Chromium's own encodedDataLength (headers included) for the page's requests, and which came
// before the first frame. --totals FILE writes "NAME BYTES" lines of the totals before it.
//
// Usage: node bench/web_first_frame.mjs [--runs N] [--sizes] [--totals FILE] SITE FLOOR
//   SITE   the site's folder (build/web)
//   FLOOR  a folder with floor.html, floor.js, floor.wasm and qtloader.js, and their .br and
//          .gz copies (bench/web_first_frame.sh makes one)
// Environment: CHROMIUM  the browser (default /usr/bin/chromium)
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const usage = 'usage: node bench/web_first_frame.mjs [--runs N] [--sizes] [--totals FILE] SITE FLOOR';
let runs = 15;
let sizes = false;
let totalsFile = null;
const folders = [];
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
    if (args[i] === '--runs')
        runs = Number(args[++i]);
    else if (args[i] === '--sizes')
        sizes = true;
    else if (args[i] === '--totals')
        totalsFile = args[++i];
    else if (args[i].startsWith('--'))
        fail(usage);
    else
        folders.push(resolve(args[i]));
}
if (folders.length !== 2 || !(Number.isInteger(runs) && runs > 0))
    fail(usage);
const settle = Number(process.env.SETTLE ?? 3000);
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';

function fail(message)
{
    console.error(message);
    process.exit(2);
}

// tests/web/serve.py, with a line of JSON on its output for each answer: the path, when it
// was asked for and when its body had gone (epoch ms), the encoding and the body's bytes.
const logging = String.raw`
import http.server, json, os, sys, threading, time
sys.path.insert(0, sys.argv[2])
import serve
lock = threading.Lock()
def log(**entry):
    with lock:
        print(json.dumps(entry), flush=True)
class Logged(serve.Handler):
    def send_head(self):
        self.asked, self.encoding = time.time() * 1000, None
        file = super().send_head()
        if file is None:
            log(path=self.path, asked=self.asked, sent=time.time() * 1000, bytes=0, encoding=None)
        return file
    def send_header(self, keyword, value):
        if keyword == 'Content-Encoding':
            self.encoding = value
        super().send_header(keyword, value)
    def copyfile(self, source, output):
        sent = 0
        while chunk := source.read(1 << 16):
            output.write(chunk)
            sent += len(chunk)
        log(path=self.path, asked=self.asked, sent=time.time() * 1000, bytes=sent, encoding=self.encoding)
folder = os.path.abspath(sys.argv[1])
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), lambda *a: Logged(*a, directory=folder))
log(port=server.server_address[1])
server.serve_forever()
`;

async function serve(folder)
{
    const served = fileURLToPath(new URL('../tests/web/', import.meta.url));
    const child = spawn('python3', ['-B', '-c', logging, folder, served], { stdio: ['ignore', 'pipe', 'inherit'] });
    const server = { child, log: [] };
    const lines = createInterface({ input: child.stdout });
    server.port = await new Promise((resolvePort, reject) => {
        child.on('exit', (code) => reject(new Error(`the server of ${folder} ended (${code})`)));
        lines.on('line', (line) => {
            const entry = JSON.parse(line);
            if (entry.port)
                resolvePort(entry.port);
            else
                server.log.push(entry);
        });
    });
    return server;
}

// Runs in the page before its own scripts.
const watcher = () => {
    const mark = { painted: null, seen: null, by: null, size: null };
    window.tessarinFirstFrame = mark;
    const points = [0.25, 0.5, 0.75];
    let scratch = null;
    const drawn = (canvas) => {
        if (!canvas.isConnected || canvas.width === 0 || canvas.height === 0)
            return false;
        let context = canvas.getContext('2d');
        let source = canvas;
        if (!context) {
            // A canvas of another kind: copied into one that can be read.
            scratch ??= document.createElement('canvas');
            scratch.width = canvas.width;
            scratch.height = canvas.height;
            context = scratch.getContext('2d');
            context.drawImage(canvas, 0, 0);
            source = scratch;
        }
        for (const y of points) {
            for (const x of points) {
                const pixel = context.getImageData(Math.floor(x * source.width), Math.floor(y * source.height), 1, 1).data;
                if (pixel[3] !== 0)
                    return true;
            }
        }
        return false;
    };
    const inWindow = (canvas) => canvas?.closest?.('.qt-window') != null;
    const prototype = CanvasRenderingContext2D.prototype;
    for (const name of ['putImageData', 'drawImage']) {
        const original = prototype[name];
        prototype[name] = function (...args) {
            const result = original.apply(this, args);
            if (mark.painted === null && inWindow(this.canvas) && drawn(this.canvas)) {
                mark.painted = performance.now();
                mark.by = name;
                mark.size = `${this.canvas.width}x${this.canvas.height}`;
            }
            return result;
        };
    }
    const canvases = () => [...document.querySelectorAll('*')]
        .filter((element) => element.shadowRoot)
        .flatMap((element) => [...element.shadowRoot.querySelectorAll('.qt-window canvas')]);
    const look = () => {
        const now = performance.now();
        if (canvases().some(drawn)) {
            mark.seen = now;
            if (mark.painted === null) {
                mark.painted = now;
                mark.by = 'an animation frame';
            }
        } else {
            requestAnimationFrame(look);
        }
    };
    requestAnimationFrame(look);
};

const sides = {
    site: { folder: folders[0], page: '' },
    floor: { folder: folders[1], page: 'floor.html' },
};

async function launch()
{
    const args = ['--no-first-run', '--no-default-browser-check'];
    // Root has no sandbox of Chromium's own.
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    return puppeteer.launch({ executablePath: chromium, headless: true, args,
                              defaultViewport: { width: 1024, height: 768 } });
}

// Opens the side's page in a fresh browser; with a language, as a browser set to it.
async function open(browser, { cpu = 1, language = null } = {})
{
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    if (language) {
        await page.setExtraHTTPHeaders({ 'Accept-Language': language });
        await page.evaluateOnNewDocument((value) => {
            Object.defineProperty(Navigator.prototype, 'languages', { get: () => [value] });
            Object.defineProperty(Navigator.prototype, 'language', { get: () => value });
        }, language);
    }
    await page.evaluateOnNewDocument(watcher);
    const network = new Map();
    await cdp.send('Network.enable');
    cdp.on('Network.requestWillBeSent', (event) => network.set(event.requestId, { url: event.request.url }));
    cdp.on('Network.responseReceived', (event) => {
        const request = network.get(event.requestId);
        if (request)
            request.fromServiceWorker = event.response.fromServiceWorker;
    });
    cdp.on('Network.loadingFinished', (event) => {
        const request = network.get(event.requestId);
        if (request)
            request.encoded = event.encodedDataLength;
    });
    return { page, network };
}

async function visit(page, url, timeout = 60000)
{
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.tessarinFirstFrame?.seen !== null, { timeout, polling: 50 });
    return page.evaluate(() => ({ ...window.tessarinFirstFrame, origin: performance.timeOrigin }));
}

// One timed visit of a side; returns the first frame and the bytes sent before it.
async function run(server, side, { cpu = 1, repeat = false } = {})
{
    const browser = await launch();
    try {
        const { page } = await open(browser, { cpu });
        const url = `http://127.0.0.1:${server.port}/${side.page}`;
        if (repeat) {
            await visit(page, url);
            // Once the worker has its cache and controls the page; the floor has none.
            await page.evaluate(async () => {
                if (!navigator.serviceWorker || !document.querySelector('script[data-release]'))
                    return;
                await navigator.serviceWorker.ready;
                while (!navigator.serviceWorker.controller)
                    await new Promise((done) => setTimeout(done, 20));
            });
        }
        server.log = [];
        const frame = await visit(page, url);
        const before = server.log.filter((entry) => entry.asked - frame.origin < frame.painted);
        return { ...frame, bytes: before.reduce((sum, entry) => sum + entry.bytes, 0) };
    } finally {
        await browser.close();
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => value.toFixed(1);

async function timings()
{
    const servers = { site: await serve(sides.site.folder), floor: await serve(sides.floor.folder) };
    const series = [
        { name: 'fresh', options: {} },
        { name: 'fresh, processor slowed 4x', options: { cpu: 4 } },
        { name: 'repeat, site from its service worker', options: { repeat: true } },
    ];
    const results = [];
    try {
        for (const { name, options } of series) {
            const figures = { site: [], floor: [] };
            for (let round = 0; round < runs; round++) {
                const order = round % 2 ? ['floor', 'site'] : ['site', 'floor'];
                for (const key of order)
                    figures[key].push(await run(servers[key], sides[key], options));
                console.log(`${name}, round ${round + 1}: site ${ms(figures.site.at(-1).painted)} ms, ` +
                            `floor ${ms(figures.floor.at(-1).painted)} ms`);
            }
            results.push({ name, figures });
        }
    } finally {
        for (const server of Object.values(servers))
            server.child.kill();
    }
    console.log(`\nFirst frame, ms from navigation start, median of ${runs} alternating runs (range)`);
    console.log('| series | site | floor | ratio | site, seen at the next animation frame | floor, seen |');
    console.log('| --- | ---: | ---: | ---: | ---: | ---: |');
    for (const { name, figures } of results) {
        const painted = (key) => figures[key].map((figure) => figure.painted);
        const seen = (key) => figures[key].map((figure) => figure.seen);
        const describe = (values) => `${ms(median(values))} (${ms(Math.min(...values))}–${ms(Math.max(...values))})`;
        console.log(`| ${name} | ${describe(painted('site'))} | ${describe(painted('floor'))} | ` +
                    `${(median(painted('site')) / median(painted('floor'))).toFixed(3)} | ` +
                    `${ms(median(seen('site')))} | ${ms(median(seen('floor')))} |`);
    }
    console.log('\nBytes the server sent (bodies) for requests made before the first frame, median');
    for (const { name, figures } of results) {
        console.log(`  ${name}: site ${median(figures.site.map((figure) => figure.bytes))}, ` +
                    `floor ${median(figures.floor.map((figure) => figure.bytes))}`);
    }
}

// One visit, every request listed.
async function listing(server, side, name, language)
{
    const browser = await launch();
    try {
        const { page, network } = await open(browser, { language });
        server.log = [];
        const frame = await visit(page, `http://127.0.0.1:${server.port}/${side.page}`);
        await new Promise((done) => setTimeout(done, settle));
        const encoded = new Map();
        for (const request of network.values()) {
            const path = new URL(request.url).pathname + new URL(request.url).search;
            if (request.encoded !== undefined && !request.fromServiceWorker)
                encoded.set(path, (encoded.get(path) ?? []).concat(request.encoded));
        }
        console.log(`\n${name}: first frame at ${ms(frame.painted)} ms (found after ${frame.by} into a ` +
                    `${frame.size} canvas), seen at the animation frame of ${ms(frame.seen)} ms`);
        console.log('| asked at (ms) | done at (ms) | request | encoding | body bytes | Chromium encodedDataLength | before the first frame |');
        console.log('| ---: | ---: | --- | --- | ---: | ---: | --- |');
        let total = 0;
        let chromiumTotal = 0;
        for (const entry of server.log.sort((a, b) => a.asked - b.asked)) {
            const asked = entry.asked - frame.origin;
            const before = asked < frame.painted;
            // The page's own requests; the worker's are not the page's to see.
            const chromium = encoded.get(entry.path)?.shift();
            if (before) {
                total += entry.bytes;
                chromiumTotal += chromium ?? 0;
            }
            console.log(`| ${ms(asked)} | ${ms(entry.sent - frame.origin)} | ${entry.path} | ${entry.encoding ?? '-'} | ` +
                        `${entry.bytes} | ${chromium ?? '(not the page\'s)'} | ${before ? 'yes' : 'no'} |`);
        }
        console.log(`before the first frame: ${total} bytes of bodies; Chromium: ${chromiumTotal} bytes with headers`);
        return { total, chromiumTotal };
    } finally {
        await browser.close();
    }
}

async function listings()
{
    const servers = { site: await serve(sides.site.folder), floor: await serve(sides.floor.folder) };
    const totals = [];
    try {
        for (const [key, name, language] of [['site', 'site-en', null], ['site', 'site-ja', 'ja'], ['floor', 'floor', null]]) {
            const { total, chromiumTotal } = await listing(servers[key], sides[key], name, language);
            totals.push(`${name} ${total}`, `${name}-chromium ${chromiumTotal}`);
        }
    } finally {
        for (const server of Object.values(servers))
            server.child.kill();
    }
    if (totalsFile)
        writeFileSync(totalsFile, `${totals.join('\n')}\n`);
}

await (sizes ? listings() : timings());
