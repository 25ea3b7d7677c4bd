// How soon a save is in IndexedDB: the time from the frame that records a found word or a win to the end of
// the sync that carries it, and the wins that outlive a kill of the browser right after they show, counted over
// a few runs (both printed: they depend on the machine's speed); a win whose sync completed outlives a kill.
import {rmSync} from 'node:fs';
import {check, dragWord, launchBrowser, PHONE, playFromHome, settledLevel, tapButton, waitFor} from '../browser_lib.mjs';

const LEVEL = 3;
const KILLS = 4;

// A fresh game at LEVEL's board, its saves synced.
async function levelOpen(page, url) {
  await page.emulate(PHONE);
  await page.goto(`${url}?seed=1`, {waitUntil: 'load'});
  const state = await waitFor(page, 'the consent question', (s) => s.screen === 'consent' && s.buttons.Accept);
  await tapButton(page, state, 'Accept');
  await waitFor(page, 'the home screen', (s) => s.screen === 'home');
  await page.evaluate((n) => window.wgTestMoveTo(n), LEVEL);
  await playFromHome(page);
  return waitFor(page, 'the level\'s saves synced', (s) => s.screen === 'level' && s.sync.done > 0 && !s.sync.running);
}

// Drags `word` once the board stands still, again if the board missed it, until `done` holds (checked in the
// page at every frame).
async function dragUntil(page, word, done, arg) {
  for (let tries = 0; ; tries++) {
    const held = page.waitForFunction(done, {polling: 'raf', timeout: 3000}, arg).then(() => null, (e) => e);
    const level = await waitFor(page, 'a running level', (s) => s.screen !== 'level' ||
                                (s.level && s.level.status === 'PLAYING'));
    if (level.screen === 'level') await dragWord(page, level.level, word);
    const result = await held;
    if (!result) return;
    if (tries === 2) throw result;
  }
}

const found = (word) => window.wgTestState().level?.words.some((w) => w.word === word && w.found);
const won = (level) => window.wgTestState().account.level > level;

// Every word of the level but the last, each until it is found.
async function allButLast(page) {
  const left = (await settledLevel(page)).level.words.filter((w) => !w.found);
  for (const word of left.slice(0, -1)) await dragUntil(page, word, found, word.word);
  await settledLevel(page);
  return left[left.length - 1];
}

// Records, in the page, each sync's start and end and each frame whose end shows more progress (a word found,
// a level won), with that frame's start: a sync that started in or after that frame carries its save.
const recordSaves = (page) => page.evaluate(() => {
  window.wgSyncLog = [];
  window.wgShown = [];
  const realSync = FS.syncfs;
  FS.syncfs = function (populate, done) {
    const entry = {start: performance.now()};
    window.wgSyncLog.push(entry);
    return realSync.call(FS, populate, (error) => {
      entry.done = performance.now();
      done(error);
    });
  };
  const progress = () => {
    const s = window.wgTestState();
    return `${s.account.level}/${s.level ? s.level.words.filter((w) => w.found).length : '-'}`;
  };
  let last = progress();
  const post = Module.postMainLoop;
  Module.postMainLoop = function () {
    post();
    const now = progress();
    if (now !== last) window.wgShown.push({what: now, frameStart: Module.wgFrameStart, shown: performance.now()});
    last = now;
  };
});

async function timeToDurable({browser, url}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await levelOpen(page, url);
    await recordSaves(page);
    await dragUntil(page, await allButLast(page), won, LEVEL);
    await waitFor(page, 'the win synced', (s) => s.account.level === LEVEL + 1 && !s.sync.running);
    const times = await page.evaluate(() => window.wgShown.map((shown) => {
      const sync = window.wgSyncLog.find((e) => e.start >= shown.frameStart && e.done !== undefined);
      return {what: shown.what, ms: sync ? sync.done - shown.shown : null};
    }));
    const ms = times.map((t) => t.ms).filter((t) => t !== null).sort((a, b) => a - b);
    check(ms.length === times.length && ms.length > 1, `every found word and the win reached IndexedDB (${ms.length})`);
    const median = ms[Math.floor(ms.length / 2)];
    const win = times[times.length - 1].ms;
    console.log(`figure: save to IndexedDB after it shows: median ${median.toFixed(0)} ms, most ` +
                `${ms[ms.length - 1].toFixed(0)} ms, the win ${win.toFixed(0)} ms (${ms.length} saves: ` +
                `${times.map((t) => `${t.what} ${t.ms.toFixed(0)}`).join(', ')})`);
  } finally {
    await context.close();
  }
}

// Wins the level, kills the browser as soon as the win shows (or once its sync has completed), and starts it
// again on the same profile: whether the win is there.
async function killAfterWin(url, afterSync) {
  let {browser, profile} = await launchBrowser();
  try {
    const page = await browser.newPage();
    await levelOpen(page, url);
    await dragUntil(page, await allButLast(page), won, LEVEL);
    if (afterSync) await waitFor(page, 'the win synced', (s) => !s.sync.running && s.save.ok);
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().exitCode !== null ? r() : browser.process().once('exit', r));
    ({browser} = await launchBrowser(profile));
    const again = await browser.newPage();
    await again.emulate(PHONE);
    await again.goto(`${url}?seed=1`, {waitUntil: 'load'});
    const state = await waitFor(again, 'the game after the kill', (s) => s.screen === 'home' || s.screen === 'consent');
    return state.account.level === LEVEL + 1;
  } finally {
    await browser.close().catch(() => {});
    rmSync(profile, {recursive: true, force: true});
  }
}

export default async function run(args) {
  await timeToDurable(args);
  check(await killAfterWin(args.url, true), 'a win whose sync has completed outlives a kill of the browser');
  // How many outlive a kill as they show depends on the machine's speed: printed, not checked.
  let kept = 0;
  for (let n = 0; n < KILLS; n++) kept += (await killAfterWin(args.url, false)) ? 1 : 0;
  console.log(`figure: a win kept after the browser was killed as it showed: ${kept} of ${KILLS}`);
}
