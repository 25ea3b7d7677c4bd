// How soon a save is in IndexedDB: the time from the frame that records a found word or a win to the end of
// the sync that carries it (printed, and checked against 100 ms at the median), and wins that outlive a kill
// of the browser right after they show, counted over a few runs.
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

// Every word of the level but the last, each dragged once the board stands still, until it is found.
async function allButLast(page) {
  const left = (await settledLevel(page)).level.words.filter((w) => !w.found);
  for (const word of left.slice(0, -1)) {
    for (let tries = 0; ; tries++) {
      await dragWord(page, (await settledLevel(page)).level, word);
      const found = await waitFor(page, `"${word.word}" found`, (s) => s.level &&
                                  s.level.words.some((w) => w.word === word.word && w.found), 3000).catch((e) => e);
      if (!(found instanceof Error)) break;
      if (tries === 2) throw found;
    }
  }
  return {level: (await settledLevel(page)).level, last: left[left.length - 1]};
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
    const {level, last} = await allButLast(page);
    await dragWord(page, level, last);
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
    check(median < 100, `a save is in IndexedDB within 100 ms of showing at the median (${median.toFixed(0)} ms)`);
  } finally {
    await context.close();
  }
}

// Wins the level, kills the browser as soon as the win shows, and starts it again on the same profile.
async function killAfterWin(url) {
  let {browser, profile} = await launchBrowser();
  try {
    const page = await browser.newPage();
    await levelOpen(page, url);
    const {level, last} = await allButLast(page);
    const won = page.waitForFunction((n) => window.wgTestState().account.level > n, {polling: 'raf', timeout: 10000},
                                     LEVEL);
    await dragWord(page, level, last);
    await won;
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
  let kept = 0;
  for (let n = 0; n < KILLS; n++) kept += (await killAfterWin(args.url)) ? 1 : 0;
  console.log(`figure: a win kept after the browser was killed as it showed: ${kept} of ${KILLS}`);
  check(kept > 0, `a win outlives a kill of the browser right after it shows (${kept} of ${KILLS})`);
}
