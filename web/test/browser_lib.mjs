// What the browser tests share: the results, the site on loopback, Chromium at a phone's size, and the moves a
// player makes, read from and aimed by the page's test interface (window.wgTestState).
import {spawn} from 'node:child_process';
import {mkdtempSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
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

// The site on loopback, on a port the system picks.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                         {stdio: ['ignore', 'pipe', 'pipe']});
    server.on('error', reject);
    server.stdout.on('data', (data) => {
      const m = /port (\d+)/.exec(String(data));
      if (m) resolve({server, url: `http://127.0.0.1:${m[1]}/`});
    });
    server.on('exit', (code) => reject(new Error(`the web server ended (${code})`)));
  });
}

// Polls `probe` (run in the page) until `accept` holds for its result; the result, or the last one on time-out.
export async function waitFor(page, what, accept, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await page.evaluate(() => (window.wgTestState ? window.wgTestState() : null));
    if (last && accept(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)?.slice(0, 3000)}`);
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
  });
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
    state = await waitFor(page, 'the daily gift', (s) => s.buttons.CollectButton, 20000);
    await tapButton(page, state, 'CollectButton');
    await new Promise((r) => setTimeout(r, 2000));  // the icon's flight and the close
  }
  state = await waitFor(page, 'the home screen', (s) => s.screen === 'home');
  await tapButton(page, state, 'LevelButton');
  return settledLevel(page);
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
  });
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
  const state = await waitFor(page, 'the home screen', (s) => s.screen === 'home');
  await tapButton(page, state, 'WordStackButton');
  return settledStack(page);
}

