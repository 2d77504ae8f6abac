// Runs QtTest programs built as pages for the browser (the web-tests preset) in headless
// Chromium, and reads their results from the console, where QtTest writes them.
//
// node qtest.mjs [--deadline SECONDS] FOLDER [TEST...] [-- QTEST-ARGUMENT...]
//   FOLDER         the folder of the pages (build/web-tests/tests), served by serve.py
//   TEST           a page's name without .html (tst_dice_window); every tst_*.html if none
//   QTEST-ARGUMENT what the tests get on their command line (a test function's name, -v2)
//   --deadline     how long one test may take before it counts as hung (default 120 s)
//
// A page's program never ends as a desktop program does: main returning reports no exit.
// A test is done once QtTest has written its totals and "Finished testing"; it passes when
// the totals count no failure and the page neither threw, aborted nor ran out of time.
// Prints each test's output, then a line per test; exits with 1 if any test failed.
//
// Environment: CHROMIUM  the browser (default /usr/bin/chromium)
import { spawn } from 'node:child_process';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

function usage(message) {
    console.error(`qtest.mjs: ${message}`);
    console.error('usage: node qtest.mjs [--deadline SECONDS] FOLDER [TEST...] [-- QTEST-ARGUMENT...]');
    process.exit(2);
}

function parseArguments(argv) {
    const options = { deadline: 120, folder: null, tests: [], qtestArguments: [] };
    for (let i = 0; i < argv.length; ++i) {
        const argument = argv[i];
        if (argument === '--') {
            options.qtestArguments = argv.slice(i + 1);
            break;
        } else if (argument === '--deadline') {
            options.deadline = Number(argv[++i]);
            if (!(options.deadline > 0))
                usage('--deadline needs a number of seconds');
        } else if (argument.startsWith('-')) {
            usage(`unknown option ${argument}`);
        } else if (options.folder === null) {
            options.folder = argument;
        } else {
            options.tests.push(argument);
        }
    }
    if (options.folder === null)
        usage('no folder of pages given');
    if (options.tests.length === 0) {
        options.tests = readdirSync(options.folder)
            .filter(name => /^tst_.*\.html$/.test(name))
            .map(name => name.slice(0, -'.html'.length))
            .sort();
        if (options.tests.length === 0)
            usage(`${options.folder} holds no test pages`);
    }
    return options;
}

// Starts serve.py on the folder; resolves to the server and its address once it listens.
function serve(folder) {
    return new Promise((resolve, reject) => {
        const server = spawn('python3', [path.join(here, 'serve.py'), folder],
            { stdio: ['ignore', 'pipe', 'inherit'] });
        let printed = '';
        server.on('error', reject);
        server.on('exit', code => reject(new Error(`serve.py exited with ${code}`)));
        server.stdout.on('data', data => {
            printed += data;
            const line = printed.match(/^(\d+)\n/);
            if (line)
                resolve({ server, address: `http://127.0.0.1:${line[1]}/` });
        });
    });
}

// Before the page's own start-up runs, the loader is given the QtTest arguments and tells
// the runner when the program ends or crashes.
function wrapLoader(qtestArguments) {
    document.addEventListener('DOMContentLoaded', () => {
        const load = window.qtLoad;
        window.qtLoad = config => {
            const shown = config.qt.onExit;
            config.arguments = qtestArguments;
            config.qt.onExit = exit => {
                window.qtestExited(exit);
                shown?.(exit);
            };
            return load(config);
        };
    });
}

// Runs one page to its end; resolves to { lines, totals, problem }.
async function runPage(browser, address, name, options) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const lines = [];
    let totals = null;
    let problem = null;
    let done = false;
    let finish;
    const finished = new Promise(resolve => {
        finish = () => {
            done = true;
            resolve();
        };
    });
    // What goes wrong once the test has finished, as its page is closed, counts for nothing.
    const fail = message => {
        if (done)
            return;
        problem = message;
        finish();
    };

    page.on('console', message => {
        // The browser's own complaint about the icon the pages lack (see the responses below).
        if (message.location()?.url?.endsWith('/favicon.ico'))
            return;
        for (const line of message.text().split('\n')) {
            lines.push(line);
            process.stdout.write(`${line}\n`);
            const counted = line.match(
                /^Totals: (\d+) passed, (\d+) failed, (\d+) skipped, (\d+) blacklisted/);
            if (counted) {
                const [passed, failed, skipped, blacklisted] = counted.slice(1).map(Number);
                totals = { passed, failed, skipped, blacklisted };
            }
            if (line.startsWith('********* Finished testing'))
                finish();
        }
    });
    page.on('pageerror', error => fail(`the page threw: ${error.message}`));
    page.on('error', error => fail(`the page crashed: ${error.message}`));
    page.on('requestfailed', request => fail(`${request.url()} could not be loaded`));
    page.on('response', response => {
        // The browser asks for the site's icon by itself; the pages have none.
        if (!response.ok() && !response.url().endsWith('/favicon.ico'))
            fail(`${response.url()} answered ${response.status()}`);
    });
    await page.exposeFunction('qtestExited', exit => {
        if (exit.crashed)
            fail(`the program aborted: ${exit.text}`);
        else if (totals === null)
            fail(`the program exited with ${exit.code} before its totals`);
        else
            finish();
    });
    await page.evaluateOnNewDocument(wrapLoader, options.qtestArguments);

    // A guard against a test that hangs, not a condition for passing.
    const guard = setTimeout(() => fail(`no totals within ${options.deadline} s`),
        options.deadline * 1000);
    const started = Date.now();
    page.goto(`${address}${name}.html`).catch(error => fail(`the page did not load: ${error.message}`));
    await finished;
    clearTimeout(guard);
    const seconds = (Date.now() - started) / 1000;
    await context.close();
    if (!problem && totals === null)
        problem = 'QtTest wrote no totals';
    if (!problem && totals.failed > 0)
        problem = `${totals.failed} failed`;
    return { lines, totals, problem, seconds };
}

const options = parseArguments(process.argv.slice(2));
const { server, address } = await serve(options.folder);
// The pages are the project's own tests on this machine's loopback address; the browser's
// sandbox is left off, which also lets the tests run as root and in containers that have no
// user namespaces.
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // The page's size is the screen the windows are placed on; the language is the one the
    // tests speak; the clock's zone is the same everywhere.
    defaultViewport: { width: 1024, height: 768, deviceScaleFactor: 1 },
    args: ['--no-sandbox', '--lang=en-US', '--disable-gpu', '--disable-extensions',
        '--no-first-run', '--no-default-browser-check', '--mute-audio'],
    env: { ...process.env, TZ: 'UTC', LANG: 'en_US.UTF-8', LANGUAGE: 'en_US' },
});

const results = [];
try {
    for (const name of options.tests) {
        process.stdout.write(`=== ${name}\n`);
        results.push({ name, ...await runPage(browser, address, name, options) });
    }
} finally {
    await browser.close();
    server.removeAllListeners('exit');
    server.kill();
}

let failures = 0;
for (const { name, totals, problem, seconds } of results) {
    const counts = totals
        ? `${totals.passed} passed, ${totals.failed} failed, ${totals.skipped} skipped`
        : 'no totals';
    console.log(`${problem ? 'FAIL' : 'PASS'} ${name}: ${counts}, ` +
        `${seconds.toFixed(1)} s${problem ? ` — ${problem}` : ''}`);
    if (problem)
        ++failures;
}
process.exit(failures ? 1 : 0);
