#!/usr/bin/env python3
"""The web site's end-to-end cases in WebKitGTK (Safari's engine): MiniBrowser driven by
WebKitWebDriver over plain HTTP WebDriver. The same cases as e2e.mjs runs in Chromium and
Firefox, read off the page by the same helpers (e2e-page.js).

WebKit's driver runs no script before the page's own, so the site is served from a copy whose
index.html starts with e2e-preload.js (the clock frozen at 12:00:00.000 UTC, the languages the
page's address gives after '#'), and e2e-page.js; every other file is the site's. Each case has
its own server on its own port, so its own origin.

webkit_e2e.py --site FOLDER --work FOLDER [--pids FILE] [CASE...]
  --site  the built site (build/web)
  --work  an empty folder for the copy and the browser's profile, removed by the caller
  --pids  a file the driver's process id is written to: the caller ends its process group
          should this program be killed
  CASE    desktop keyboard about offline hebrew languages phone screenreader (all if none)

Needs an X server ($DISPLAY; MiniBrowser has no headless mode). Prints a line per case: PASS,
FAIL with the reason, or SKIP with the engine's limit that stops it; exits with 1 if a case
failed.
"""
import argparse
import base64
import datetime
import http.server
import json
import math
import os
import re
import signal
import socket
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
# No __pycache__ in the source tree.
sys.dont_write_bytecode = True
import serve  # noqa: E402  (the site's server, tests/web/serve.py)

# Where the dice are seeded: any day at 12:00:00.000 UTC.
FROZEN_NOW = int(datetime.datetime(2026, 12, 15, 12, tzinfo=datetime.timezone.utc).timestamp() * 1000)
MAKER = 'https://velmaro.example/'
DEADLINE = 30.0
DICE = {'width': 177, 'height': 122}
CONTROLS = {'two': (145, 104), 'one': (105, 104), 'roll': (37, 103), 'about': (89, 63)}
PLACES = (24, 120)
PICTURE = 32
ABOUT = {'width': 298, 'height': 213, 'link': (8 + 192 + 8, 8 + 128 + 6), 'ok': (111 + 37, 180 + 12)}
ALT, TAB, ENTER = '\ue00a', '\ue004', '\ue007'


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def read_xpm(path):
    """A face as the pages compare it: 32 rows of [r, g, b]."""
    with open(path, encoding='latin-1') as file:
        strings = re.findall(r'"([^"]*)"', file.read())
    width, height, count, per_pixel = (int(n) for n in strings[0].split()[:4])
    colours = {}
    for entry in strings[1:1 + count]:
        found = re.search(r'\bc\s+#([0-9A-Fa-f]{6})\b', entry[per_pixel:])
        if not found:
            raise ValueError(f'{path}: colour {entry!r} is not #RRGGBB')
        value = int(found.group(1), 16)
        colours[entry[:per_pixel]] = [value >> 16, (value >> 8) & 255, value & 255]
    rows = strings[1 + count:1 + count + height]
    if (width, height, len(rows)) != (PICTURE, PICTURE, PICTURE):
        raise ValueError(f'{path}: not a {PICTURE} x {PICTURE} picture')
    return [[colours[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows]


FACES = [read_xpm(os.path.join(TOP, 'res', f'face{n}.xpm')) for n in range(1, 7)]


def translation(language, context, source):
    """A translation of the program's, from its catalogue in i18n/."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.parse(os.path.join(TOP, 'i18n', f'tessarin_{language}.ts')).getroot()
    for block in root.iter('context'):
        if block.findtext('name') != context:
            continue
        for message in block.iter('message'):
            if message.findtext('source') == source:
                return message.findtext('translation')
    raise ValueError(f'i18n/tessarin_{language}.ts: no translation of {source!r} in {context}')


def until(what, read, test=bool, limit=DEADLINE):
    """Reads until the value passes the test, every 50 ms, for at most limit seconds."""
    end = time.monotonic() + limit
    while True:
        try:
            last = read()
            if test(last):
                return last
        except Failure:
            raise
        except Exception as error:  # the page between two states: try again
            last = f'error: {error}'
        if time.monotonic() > end:
            raise Failure(f'{what}: still {json.dumps(last, ensure_ascii=False)} after {limit:.0f} s')
        time.sleep(0.05)


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class DroppingHandler(serve.Handler):
    """serve.py's, but it cuts the connection of each request whose path the server's drop()
    picks, as a network lost after the page came."""

    def send_head(self):
        if self.server.drop(self.path):
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return None
        return super().send_head()


class QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    # A browser that drops a connection, or a request cut off on purpose, is no news.
    def handle_error(self, request, client_address):
        pass


class Site:
    """A server of the site's copy on a port of its own; stop() makes it unreachable."""

    def __init__(self, folder, drop=lambda path: False):
        handler = lambda *arguments: DroppingHandler(*arguments, directory=folder)
        self.server = QuietServer(('127.0.0.1', 0), handler)
        self.server.drop = drop
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/'
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.thread:
            self.server.shutdown()
            self.server.server_close()
            self.thread = None


class WebDriverError(Exception):
    pass


class Session:
    """A WebDriver session of WebKitWebDriver's, with MiniBrowser."""

    def __init__(self, driver_url, browser, arguments):
        self.base = driver_url
        capabilities = {'capabilities': {'alwaysMatch': {
            'webkitgtk:browserOptions': {'binary': browser, 'args': arguments}}}}
        self.id = self.command('POST', '/session', capabilities)['sessionId']

    def command(self, method, path, body=None):
        url = self.base + path if path == '/session' else f'{self.base}/session/{self.id}{path}'
        data = json.dumps(body if body is not None else {}).encode() if method == 'POST' else None
        request = urllib.request.Request(url, data=data, method=method,
                                         headers={'Content-Type': 'application/json'})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.load(answer)['value']
        except urllib.error.HTTPError as error:
            value = json.load(error).get('value', {})
            raise WebDriverError(f"{path}: {value.get('error')}: {value.get('message')}") from None

    def quit(self):
        try:
            self.command('DELETE', '')
        except (WebDriverError, OSError):
            pass

    def run(self, script, *arguments):
        return self.command('POST', '/execute/sync', {'script': script, 'args': list(arguments)})

    def call(self, helper, *arguments):
        """One of e2e-page.js's helpers, with JSON arguments."""
        return self.run(f'return window.tessarinE2E.{helper}(...arguments);', *arguments)

    def call_async(self, helper, *arguments):
        """One of e2e-page.js's helpers that returns a promise, with JSON arguments."""
        return self.command('POST', '/execute/async', {'script': (
            'const done = arguments[arguments.length - 1];'
            f'window.tessarinE2E.{helper}(...[...arguments].slice(0, -1)).then(done, '
            '(error) => done(`error: ${error}`));'), 'args': list(arguments)})

    def go(self, url):
        self.command('POST', '/url', {'url': url})

    def pointer(self, x, y, kind='mouse'):
        self.command('POST', '/actions', {'actions': [{
            'type': 'pointer', 'id': kind, 'parameters': {'pointerType': kind},
            'actions': [{'type': 'pointerMove', 'x': math.floor(x), 'y': math.floor(y), 'origin': 'viewport'},
                        {'type': 'pointerDown', 'button': 0}, {'type': 'pointerUp', 'button': 0}]}]})
        self.command('DELETE', '/actions')

    def keys(self, *strokes):
        """Each stroke a key, or a tuple of keys held together."""
        actions = []
        for stroke in strokes:
            held = stroke if isinstance(stroke, tuple) else (stroke,)
            actions += [{'type': 'keyDown', 'value': key} for key in held]
            actions += [{'type': 'keyUp', 'value': key} for key in reversed(held)]
        self.command('POST', '/actions', {'actions': [{'type': 'key', 'id': 'keyboard', 'actions': actions}]})
        self.command('DELETE', '/actions')


class Tester:
    def __init__(self, session, folder):
        self.session = session
        self.folder = folder

    def open(self, site, languages=None):
        address = site.url
        if languages:
            address += '#' + urllib.parse.quote(json.dumps({'languages': languages}))
        self.session.go(address)

    def window(self, title):
        return until(f'a window titled {title!r}', lambda: next(
            (w for w in self.session.call('windows') if w['title'] == title), None))

    # As Tester.diceWindow in e2e.mjs: the form's size, unless k is given, where a language
    # may widen the window and make it a little higher.
    def dice_window(self, k=None):
        window = self.window('Tessarin')
        backing = window['backing']
        of_the_form = k is None
        k = k or backing['width'] / DICE['width']
        width = backing['width'] / k
        height = backing['height'] / k
        check(k == int(k) and width == int(width) and height == int(height)
              and (height == DICE['height'] if of_the_form else height >= DICE['height']),
              f"the dice window's client area is {backing['width']} x {backing['height']} device pixels, "
              f"not {DICE['height']} window pixels high or more at a whole scale (k = {k})")
        return dict(window, k=int(k), width=int(width))

    @staticmethod
    def at(window, width, point):
        scale = window['client']['width'] / width
        return (window['client']['left'] + (point[0] + 0.5) * scale,
                window['client']['top'] + (point[1] + 0.5) * scale)

    def click(self, window, point, width=None, kind='mouse'):
        self.session.pointer(*self.at(window, width or window['width'], point), kind)

    def faces(self, expected, places=PLACES):
        until(f'the dice showing {expected}',
              lambda: [self.session.call('faceAt', 'Tessarin', DICE['width'], x, 8, FACES) for x in places],
              lambda seen: seen == list(expected))

    def no_window(self, title):
        until(f'no window titled {title!r}',
              lambda: any(w['title'] == title for w in self.session.call('windows')),
              lambda present: present is False)

    def viewport(self):
        return self.session.run('return {width: innerWidth, height: innerHeight, ratio: devicePixelRatio,'
                                ' scale: visualViewport.scale, scrollX, scrollY};')

    def roll_as_on_the_desktop(self, window):
        self.click(window, CONTROLS['two'])
        self.click(window, CONTROLS['roll'])
        self.faces(['3', '3'])
        self.click(window, CONTROLS['one'])
        self.click(window, CONTROLS['roll'])
        self.faces(['5', ''])

    # The cases, as in e2e.mjs.

    def case_desktop(self, site):
        self.open(site)
        window = self.dice_window()
        view = self.viewport()
        k = max(1, round(view['ratio']))
        check(window['k'] == k, f"the dice window is drawn at {window['k']} device pixels a pixel, not {k}")
        frame = window['frame']
        x, y = frame['left'] + frame['width'] / 2, frame['top'] + frame['height'] / 2
        check(abs(x - view['width'] / 2) <= 1 and abs(y - view['height'] / 2) <= 1,
              f"the dice window (frame {frame}) is centred at {x}, {y} on a page of "
              f"{view['width']} x {view['height']}")
        self.roll_as_on_the_desktop(window)
        return 'centred, title "Tessarin", 3 and 3, then 5 alone, pixel for pixel'

    def case_keyboard(self, site):
        self.open(site)
        window = self.dice_window()
        self.click(window, (166, 30))
        self.session.keys((ALT, 'r'))
        self.faces(['3', ''])
        self.session.keys(TAB, ENTER, ENTER)
        try:
            self.faces(['5', ''])
        except Failure as error:
            raise Failure(f'Alt+R rolled; Tab, Enter, Enter did not roll twice ({error})') from None
        return 'Alt+R rolled 3; Tab then Enter twice rolled 3, then 5'

    def case_about(self, site):
        self.open(site)
        window = self.dice_window()
        self.click(window, CONTROLS['about'])
        box = self.window('About')
        backing = box['backing']
        k = backing['width'] / ABOUT['width']
        check(k == int(k) and backing['height'] == ABOUT['height'] * k,
              f"the About box is {backing['width']} x {backing['height']} device pixels")
        view = self.viewport()
        frame = box['frame']
        check(frame['left'] >= 0 and frame['top'] >= 0 and frame['left'] + frame['width'] <= view['width']
              and frame['top'] + frame['height'] <= view['height'],
              f"the About box {frame} is not inside the page of {view['width']} x {view['height']}")
        client = window['client']
        in_front = self.session.call('windowAt', client['left'] + client['width'] / 2,
                                     client['top'] + client['height'] / 2)
        check(in_front == 'About', f"over the dice window's middle is {in_front!r}, not the About box")
        self.session.keys(ENTER)
        self.no_window('About')

        # Once a new tab has been closed, MiniBrowser gives the page no keyboard again (no window
        # manager to give it the focus back): OK closes the box then.
        self.click(window, CONTROLS['about'])
        box = self.window('About')

        own = self.session.command('GET', '/window')
        before = set(self.session.command('GET', '/window/handles'))
        self.click(box, ABOUT['link'], ABOUT['width'])
        new = until('a new tab after the link', lambda: sorted(
            set(self.session.command('GET', '/window/handles')) - before))
        self.session.command('POST', '/window', {'handle': new[0]})
        address = until('the new tab\'s address', lambda: self.session.command('GET', '/url'),
                        lambda url: url not in ('', 'about:blank'))
        self.session.command('DELETE', '/window')
        self.session.command('POST', '/window', {'handle': own})
        check(address == MAKER, f'the link opened {address}, not {MAKER}')
        self.click(box, ABOUT['ok'], ABOUT['width'])
        self.no_window('About')
        return (f'"About" in front, inside the page; Enter closed it; the link opened {MAKER} in a new tab; '
                'OK closed it')

    def case_offline(self, site):
        self.open(site)
        self.dice_window()
        if not self.session.run("return 'serviceWorker' in navigator && window.isSecureContext;"):
            raise Skip('this WebKitGTK has no service workers on the page')
        until('a service worker in control', lambda: self.session.run(
            'return navigator.serviceWorker.controller ? navigator.serviceWorker.controller.state : null;'),
            lambda state: state == 'activated')
        site.stop()
        self.session.command('POST', '/refresh')
        self.roll_as_on_the_desktop(self.dice_window())

        first = Site(self.folder, drop=lambda path: path.startswith('/tessarin.'))
        try:
            self.open(first)
            message = until('a message on the page', lambda: self.session.call('message'),
                            lambda m: m['shown'] and m['text'])
        finally:
            first.stop()
        return f'offline: started from the cache and rolled 3 and 3, then 5; first visit: "{message["text"]}"'

    def case_hebrew(self, site):
        self.open(site, ['he-IL', 'he'])
        window = self.dice_window(max(1, round(self.viewport()['ratio'])))
        width = window['width']
        self.click(window, (width - 1 - CONTROLS['roll'][0], CONTROLS['roll'][1]))
        expected = [{'x': width - PLACES[0] - PICTURE, 'face': '3'}]
        until(f"face 3 alone at {expected[0]['x']}",
              lambda: self.session.call('facesInRow', 'Tessarin', width, 8, FACES),
              lambda found: found == expected)
        name = translation('he', 'TDice', 'About')
        title = translation('he', 'TAboutBox', 'About')
        until('the "Enable screen reader" button', lambda: self.session.call('enableScreenReader', 'Tessarin'))
        until(f'a button named {name!r}', lambda: self.session.call('pressA11yButton', 'Tessarin', name))
        self.window(title)
        return (f"{width} pixels wide; Roll at the right rolled 3, shown alone at x {expected[0]['x']}; "
                f'the button "{name}" opened "{title}"')

    def case_languages(self, site):
        said = []
        for row in LANGUAGE_FILES:
            languages, files = row['languages'], row['files']
            origin = Site(self.folder)
            try:
                self.open(origin, languages)
                self.window('Tessarin')
                if not self.session.run("return 'serviceWorker' in navigator && window.isSecureContext;"):
                    raise Skip('this WebKitGTK has no service workers on the page')
                seen = until(f"{' and '.join(files)} in the release's cache",
                             lambda: self.session.call_async('languageFiles'),
                             lambda seen: len(seen['kept']) >= len(files))
                check(seen['asked'] == files and seen['kept'] == files,
                      f"{languages[0]}: asked for {seen['asked']}, kept {seen['kept']}, not {files}")
                said.append(f"{languages[0]}: {', '.join(files)}")
            finally:
                origin.stop()
        return f"fetched and kept {'; '.join(said)}"

    def case_phone(self, site):
        raise Skip("WebKitWebDriver emulates no phone: no device pixel ratio, mobile viewport or "
                   "touch screen to set (the window's size alone)")

    def case_screenreader(self, site):
        self.open(site)
        self.dice_window()
        until('the "Enable screen reader" button', lambda: self.session.call('enableScreenReader', 'Tessarin'))
        names = until('Roll and About among the accessible buttons',
                      lambda: self.session.call('a11yButtons', 'Tessarin'),
                      lambda names: 'Roll' in names and 'About' in names)
        check(self.session.call('pressA11yButton', 'Tessarin', 'Roll'), 'no Roll')
        self.faces(['3', ''])
        check(self.session.call('pressA11yButton', 'Tessarin', 'About'), 'no About')
        self.window('About')
        return f'buttons {names}; "Roll" rolled 3, "About" opened the About box'


CASES = ['desktop', 'keyboard', 'about', 'offline', 'hebrew', 'languages', 'phone', 'screenreader']
# The files of its own that a page in these languages fetches besides the program, sorted.
with open(os.path.join(HERE, 'language-files.json'), encoding='utf-8') as _file:
    LANGUAGE_FILES = json.load(_file)


def copy_site(site, folder):
    """The site's files, but an index.html that runs the tests' scripts before the page's."""
    os.makedirs(folder)
    for name in os.listdir(site):
        if name not in ('index.html', 'index.html.br', 'index.html.gz'):
            os.symlink(os.path.join(site, name), os.path.join(folder, name))
    with open(os.path.join(site, 'index.html'), encoding='utf-8') as file:
        page = file.read()
    with open(os.path.join(HERE, 'e2e-preload.js'), encoding='utf-8') as file:
        preload = file.read().strip()
    with open(os.path.join(HERE, 'e2e-page.js'), encoding='utf-8') as file:
        helpers = file.read()
    script = (f'<script>\n({preload})(Object.assign({{ now: {FROZEN_NOW} }},\n'
              "    JSON.parse(decodeURIComponent(location.hash.slice(1)) || '{}')));\n"
              f'{helpers}</script>\n')
    check('<head>' in page, f'{site}/index.html has no <head>')
    with open(os.path.join(folder, 'index.html'), 'w', encoding='utf-8') as file:
        file.write(page.replace('<head>', '<head>\n' + script, 1))


def start_driver(work, pids):
    port = free_port()
    browser = subprocess.run(['dpkg', '-L', 'libwebkit2gtk-4.1-0'], capture_output=True, text=True).stdout
    found = [line for line in browser.splitlines() if line.endswith('/MiniBrowser')]
    check(found, 'no MiniBrowser (libwebkit2gtk-4.1-0)')
    home = os.path.join(work, 'home')
    environment = dict(os.environ, TZ='UTC', HOME=home, XDG_CONFIG_HOME=f'{home}/.config',
                       XDG_CACHE_HOME=f'{home}/.cache', XDG_DATA_HOME=f'{home}/.local/share',
                       DBUS_SESSION_BUS_ADDRESS='disabled:', NO_AT_BRIDGE='1', GTK_A11Y='none')
    os.makedirs(home)
    log = open(os.path.join(work, 'webdriver.log'), 'w')
    driver = subprocess.Popen(['WebKitWebDriver', f'--port={port}'], env=environment, stdout=log,
                              stderr=subprocess.STDOUT, start_new_session=True)
    if pids:
        with open(pids, 'a') as file:
            file.write(f'{driver.pid}\n')
    url = f'http://127.0.0.1:{port}'

    def ready():
        check(driver.poll() is None, f'WebKitWebDriver ended with {driver.returncode}')
        with urllib.request.urlopen(url + '/status', timeout=5) as answer:
            return json.load(answer)['value']['ready']
    until('WebKitWebDriver ready', ready)
    return driver, url, found[0]


def save_screenshot(session, name):
    """With TESSARIN_E2E_SCREENSHOTS naming a folder, keeps how the page looked at the end of
    a case, as webkit-CASE.png, for a person to look at."""
    folder = os.environ.get('TESSARIN_E2E_SCREENSHOTS')
    if folder:
        with open(os.path.join(folder, f'webkit-{name}.png'), 'wb') as file:
            file.write(base64.b64decode(session.command('GET', '/screenshot')))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--site', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--pids')
    parser.add_argument('cases', nargs='*', metavar='CASE')
    options = parser.parse_args()
    for name in options.cases:
        if name not in CASES:
            parser.error(f"no case '{name}' (cases: {' '.join(CASES)})")
    # Killed, it ends its driver and browser as when it ends.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    folder = os.path.join(os.path.abspath(options.work), 'site')
    copy_site(os.path.abspath(options.site), folder)
    driver, url, browser = start_driver(os.path.abspath(options.work), options.pids)
    failed = 0
    session = None
    try:
        # Nothing reaches past this machine: the maker's page is opened, never loaded.
        session = Session(url, browser, ['--automation', '--time-zone=UTC', '--proxy=http://127.0.0.1:9',
                                         '--ignore-host=127.0.0.1'])
        session.command('POST', '/window/rect', {'width': 800, 'height': 600})
        tester = Tester(session, folder)
        for name in options.cases or CASES:
            site = Site(folder)
            started = time.monotonic()
            try:
                said = getattr(tester, f'case_{name}')(site)
                save_screenshot(session, name)
                print(f'PASS webkit {name}: {said} ({time.monotonic() - started:.1f} s)', flush=True)
            except Skip as reason:
                print(f'SKIP webkit {name}: {reason}', flush=True)
            except (Failure, WebDriverError) as error:
                failed += 1
                print(f'FAIL webkit {name}: {error}', flush=True)
            finally:
                site.stop()
    finally:
        if session:
            session.quit()
        driver.terminate()
        try:
            driver.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(driver.pid, signal.SIGKILL)
            driver.wait()
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
