// What the browser tests share: the results, the site on loopback, Chromium at a phone's size, and the moves a
// player makes, read from and aimed by the page's test interface (window.wgTestState).
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, renameSync, statSync, symlinkSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const results = {passed: 0, failed: 0};
export function check(ok, what) {
  if (ok) results.passed++; else results.failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${what}`);
  return ok;
}

export const PHONE = {
  viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 ' +
             'Mobile Safari/537.36'};

// Debian's Chromium on a fresh profile (or on `profile`, to start again where a killed one was); the profile
// folder is returned for the caller to remove.
export async function launchBrowser(profile = mkdtempSync(join(tmpdir(), 'wordgame-chromium-'))) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: false, args,
                                          ignoreDefaultArgs: ['--enable-automation'], protocolTimeout: 120000});
  return {browser, profile};
}

const WEB = fileURLToPath(new URL('..', import.meta.url));

// Starts a server process that prints its port, resolving once it listens.
function listening(command, args, pattern) {
  return new Promise((resolve, reject) => {
    const server = spawn(command, args, {stdio: ['ignore', 'pipe', 'pipe']});
    server.on('error', reject);
    let said = '';
    const listen = (data) => {
      said += String(data);
      const m = pattern.exec(said);
      if (m) resolve({server, port: Number(m[1]), origin: `http://127.0.0.1:${m[1]}/`, close: () => server.kill()});
    };
    server.stdout.on('data', listen);
    server.stderr.on('data', listen);
    server.on('exit', (code) => reject(new Error(`the web server ended (${code}): ${said}`)));
  });
}

// The site on loopback with the project's server (web/serve.py), on a port the system picks; `url` is the
// test page, the one with the test interface and ?seed=.
export async function serve(folder) {
  const {server, origin, close} = await listening('python3', ['-u', join(WEB, 'serve.py'), '--port', '0', folder],
                                           /127\.0\.0\.1:(\d+)\//);
  return {server, origin, close, url: `${origin}test.html`};
}

// The site with Python's own server: Last-Modified and no Cache-Control, as a plain host sends.
export async function servePlain(folder) {
  return listening('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                   /port (\d+)/);
}

// A host whose headers the test chooses (headers(path) -> object, a null value leaves that header out): it
// answers If-Modified-Since as a plain host does, and counts the requests and body bytes it sends for each
// path in `sent`.
export function serveWith(folder, headers) {
  const sent = new Map();
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = join(folder, path === '/' ? 'index.html' : path);
    let info;
    try {
      info = statSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
    const since = Date.parse(request.headers['if-modified-since'] || '');
    const type = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                  '.webmanifest': 'application/manifest+json'}[extname(file)] || 'application/octet-stream';
    const common = {'Last-Modified': modified.toUTCString(), 'Content-Type': type, ...headers(path)};
    for (const [name, value] of Object.entries(common)) if (value === null) delete common[name];
    const count = sent.get(path) || {requests: 0, bytes: 0};
    sent.set(path, count);
    count.requests++;
    if (!Number.isNaN(since) && modified.getTime() <= since) {
      response.writeHead(304, common).end();
      return;
    }
    const body = readFileSync(file);
    count.bytes += body.length;
    response.writeHead(200, {...common, 'Content-Length': body.length}).end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({server, sent, origin: `http://127.0.0.1:${server.address().port}/`, close: () => {
      server.closeAllConnections();
      server.close();
    }});
  }));
}

// A folder holding a link to a site, so that a server started on it serves another build once the link moves.
export function siteLink(target) {
  const folder = mkdtempSync(join(tmpdir(), 'wordgame-site-'));
  const link = join(folder, 'site');
  symlinkSync(target, link);
  return {
    folder,
    link,
    point(to) {
      symlinkSync(to, `${link}.new`);
      renameSync(`${link}.new`, link);
    },
  };
}

// Polls `probe(arg)` (run in the page, may be async) until `accept` holds for its result; the result.
export async function pollPage(page, what, probe, accept, timeoutMs = 30000, arg = null) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await page.evaluate(probe, arg);
    if (accept(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(last)?.slice(0, 2000)}`);
}

// A picture the page can load (an address or a data: URL), decoded by the browser: its size and RGBA bytes.
export async function pagePixels(page, src) {
  const {width, height, rgba} = await page.evaluate(async (address) => {
    const image = new Image();
    image.src = address;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const bytes = g.getImageData(0, 0, image.width, image.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return {width: image.width, height: image.height, rgba: btoa(text)};
  }, src);
  return {width, height, data: Buffer.from(rgba, 'base64')};
}

// The big files of a site, named by their content.
export const HASHED_FILE = /^wordgame\.[0-9a-f]{12}\.(js|wasm|data)$/;

// The test interface's state once `accept` holds for it.
export function waitFor(page, what, accept, timeoutMs = 30000) {
  return pollPage(page, what, () => (window.wgTestState ? window.wgTestState() : null), (s) => s && accept(s),
                  timeoutMs);
}

export const STEP = {TOP: [0, -1], TOP_RIGHT: [1, -1], RIGHT: [1, 0], BOTTOM_RIGHT: [1, 1], BOTTOM: [0, 1],
              BOTTOM_LEFT: [-1, 1], LEFT: [-1, 0], TOP_LEFT: [-1, -1]};

// The level once its entrance is over (the level runs from then on) and its tiles stand still.
export async function settledLevel(page) {
  let before = null;
  return waitFor(page, 'a running level whose tiles stand still', (s) => {
    if (s.screen !== 'level' || !s.level || s.level.status !== 'PLAYING') return false;
    const tiles = JSON.stringify(s.level.tiles);
    const still = tiles === before;
    before = tiles;
    return still;
  }, 90000);
}

// The game reads touches once a frame: each step of a drag gets a frame of its own, as a finger's would.
export const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));

// One finger from the word's first tile to its last, through the tiles between.
export async function dragWord(page, level, word) {
  const [dx, dy] = STEP[word.direction];
  const points = [];
  for (let i = 0; i < word.word.length; i++) points.push(level.tiles[word.y + dy * i][word.x + dx * i]);
  // A tile joins once the finger is within half a tile of its centre, so a drag may end on the last centre
  // although touches land on whole pixels.
  await dragPath(page, points);
}

// Presses a button where the test interface says it is on the page, as a finger would.
export async function tapButton(page, state, name) {
  const at = state.buttons && state.buttons[name];
  if (!at) throw new Error(`no button ${name} on the page; state: ${JSON.stringify(state).slice(0, 2000)}`);
  // Down and up in frames of their own, as a finger's are.
  await page.touchscreen.touchStart(at[0], at[1]);
  await nextFrame(page);
  await page.touchscreen.touchEnd();
  await nextFrame(page);
}

// From the home screen into the word-search level, by its play button.
export async function playFromHome(page) {
  let state = await waitFor(page, 'the home screen', (s) => s.screen === 'home' && s.buttons.LevelButton);
  const gift = state.account.dailyGift && state.account.dailyGift.canClaim;
  await new Promise((r) => setTimeout(r, 500));  // the home screen's entrance
  if (gift) {
    // The daily gift wheel opens on entry: it spins, then the gift is collected as a player would.
    // A loaded machine draws the wheel's spin slowly: its game time follows the frames.
    state = await waitFor(page, 'the daily gift', (s) => s.buttons.CollectButton, 120000);
    await tapButton(page, state, 'CollectButton');
    await waitFor(page, 'the daily gift closed', (s) => !s.buttons.CollectButton, 60000);
  }
  await pressUntil(page, 'LevelButton', 'the level opened', (s) => s.screen !== 'home');
  return settledLevel(page);
}

// Presses a home button until the screen answers: a tap that lands while a popup or the icon's flight is still
// closing is taken by them, as a player's would be, and the player taps again.
export async function pressUntil(page, name, what, accept) {
  for (let n = 0; n < 6; n++) {
    const state = await waitFor(page, `the button ${name}`, (s) => s.buttons[name], 60000);
    await tapButton(page, state, name);
    try {
      return await waitFor(page, what, accept, 10000);
    } catch (e) {
      if (n === 5) throw e;
    }
  }
}

export async function playLevel(page) {
  let level = (await settledLevel(page)).level;
  for (const word of level.words) {
    if (word.found) continue;
    await dragWord(page, level, word);
    const state = await waitFor(page, `"${word.word}" found`, (s) =>
      s.screen !== 'level' || s.level.words.some((w) => w.word === word.word && w.found), 5000);
    if (state.screen !== 'level') break;
    level = state.level;
  }
}

// The word-stack level once its board takes a drag and its tiles stand still.
export async function settledStack(page) {
  let before = null;
  return waitFor(page, 'a playable word-stack board whose tiles stand still', (s) => {
    if (s.screen !== 'stack' || !s.stack || !s.stack.playable) return false;
    const tiles = JSON.stringify(s.stack.tiles);
    const still = tiles === before;
    before = tiles;
    return still;
  }, 90000);
}

// One finger along tile centres, a frame per half step.
export async function dragPath(page, points) {
  await page.touchscreen.touchStart(points[0][0], points[0][1]);
  await nextFrame(page);
  for (let i = 1; i < points.length; i++) {
    const [px, py] = points[i - 1], [x, y] = points[i];
    for (const t of [0.5, 1]) {
      await page.touchscreen.touchMove(px + (x - px) * t, py + (y - py) * t);
      await nextFrame(page);
    }
  }
  await page.touchscreen.touchEnd();
  await nextFrame(page);
}

// A tap where the lesson's dim shows its tap-to-continue label, then the lesson's next state.
export async function tapDim(page, state) {
  const [x, y] = state.tutorial.dimAt;
  const step = state.tutorial.step;
  await page.touchscreen.touchStart(x, y);
  await nextFrame(page);
  await page.touchscreen.touchEnd();
  await nextFrame(page);
  return waitFor(page, 'the lesson to go on', (s) => !s.tutorial || s.tutorial.step !== step, 5000);
}

// From the home screen into the word-stack level, by its button.
export async function stackFromHome(page) {
  await waitFor(page, 'the home screen', (s) => s.screen === 'home' && s.buttons.WordStackButton);
  await new Promise((r) => setTimeout(r, 500));  // the home screen's entrance
  await pressUntil(page, 'WordStackButton', 'the word-stack level opened', (s) => s.screen !== 'home');
  return settledStack(page);
}

