// The browser test: Debian's Chromium at a phone's size answers the consent question, presses play on the
// home screen, follows the first lessons, and plays level 1 by finger drags on the tiles the test
// interface reports, checks the win, reloads and resumes at level 2 from IndexedDB, starts offline, plays
// the first word-stack level from home by drags (resumed after a reload) to its win, and
// prints the figures (download, first frame, frame time of a 15 x 15 level); then a first start on a fresh
// profile under each colour scheme shows that scheme's backdrop. It runs on the site's test page (test.html,
// the one with the test interface), served by web/serve.py.
//   node browser_test.mjs SITE_FOLDER SCREENSHOT_FOLDER
import {mkdirSync, readdirSync, rmSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {check, dragPath, dragWord, launchBrowser, nextFrame, PHONE, playFromHome, playLevel, results, serve,
        stackFromHome, tapButton, tapDim, waitFor} from './browser_lib.mjs';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node browser_test.mjs SITE_FOLDER SCREENSHOT_FOLDER');
  process.exit(2);
}
mkdirSync(shots, {recursive: true});
const BIG_LEVEL = 150;  // a 15 x 15 board

// Each file in scenarios/ exports a default async function run({browser, site, url, shots, errors}), run in
// name order after the main flow; it makes its own pages (and servers, where it needs other headers).
const scenarioFolder = join(dirname(fileURLToPath(import.meta.url)), 'scenarios');
const scenarios = readdirSync(scenarioFolder).filter((f) => f.endsWith('.mjs')).sort();

const {server, url} = await serve(site);
const {browser, profile} = await launchBrowser();
const errors = [];
const consoleLines = [];
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    consoleLines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.emulate(PHONE);

  // A fresh install: the consent question, then home, then level 1 with ?seed=1.
  await page.goto(`${url}?seed=1`, {waitUntil: 'load'});
  let state = await waitFor(page, 'the consent question', (s) => s.screen === 'consent' && s.buttons.Accept);
  await page.screenshot({path: join(shots, 'consent.png')});
  await tapButton(page, state, 'Accept');
  state = await waitFor(page, 'the home screen after the answer', (s) => s.screen === 'home');
  await page.screenshot({path: join(shots, 'home.png')});
  // The first lesson: the play button lifted above the dim, with its bubble.
  state = await waitFor(page, 'the home lesson', (s) => s.tutorial && s.tutorial.id === 'TutorialHomePlay');
  check(state.tutorial.bubble.length > 0 && state.tutorial.lifted.some((o) => o.name === 'LevelButton'),
        `the home lesson lifts the play button ("${state.tutorial.bubble}")`);
  await page.screenshot({path: join(shots, 'home-lesson.png')});
  state = await playFromHome(page);
  const firstFrameMs = await page.evaluate(() => Module.wgFirstFrame);
  check(state.account.level === 1 && state.level.level === 1, 'a fresh install starts at level 1');
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  // At a pixel ratio of 3 the canvas is capped at twice its CSS size (under 1440 pixels across).
  check(canvas[0] === 390 * 2 && canvas[1] === 844 * 2, `the canvas is drawn at the capped pixel ratio (${canvas})`);
  const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  check(scroll[0] <= 390 && scroll[1] <= 844, 'the page does not scroll');
  await page.screenshot({path: join(shots, 'level-1.png')});

  // The first level's lesson, followed as a player would: a tap, the drag the line shows, a tap.
  state = await waitFor(page, 'the first level\'s lesson', (s) => s.tutorial &&
                        s.tutorial.id === 'TutorialFirstEnterNormalGame');
  check(state.tutorial.lifted.some((o) => o.name === 'BoardViewModelTemplate'), 'the lesson lifts the letters');
  await page.screenshot({path: join(shots, 'level-1-lesson.png')});
  for (let n = 0; n < 6 && state.tutorial && state.tutorial.id === 'TutorialFirstEnterNormalGame'; n++) {
    if (state.tutorial.tapContinues) {
      state = await tapDim(page, state);
      continue;
    }
    // The line shows the first word not yet found.
    const word = state.level.words.find((w) => !w.found);
    const step = state.tutorial.step;
    await dragWord(page, state.level, word);
    state = await waitFor(page, `the lesson's drag of "${word.word}"`, (s) => !s.tutorial || s.tutorial.step !== step,
                          5000);
  }
  check(!state.tutorial, 'the first level\'s lesson is followed to its end');

  await playLevel(page);
  state = await waitFor(page, 'the win', (s) => s.account.level === 2);
  check(state.account.level === 2, 'level 1 is won by finger drags');
  await page.screenshot({path: join(shots, 'level-1-won.png')});
  state = await waitFor(page, 'the level-end screen with its next button', (s) => s.screen === 'level-end' &&
                        s.buttons.LevelEndLevelButton);
  await page.screenshot({path: join(shots, 'level-1-end.png')});
  state = await waitFor(page, 'the save synced to IndexedDB', (s) => s.sync.done > 0 && !s.sync.running);
  check(state.sync.failed === 0, 'the saves reached IndexedDB');
  const saveFiles = await page.evaluate(() => FS.readdir(SAVE_FOLDER).filter((f) => f !== '.' && f !== '..'));
  check(saveFiles.includes('wordgame.db') && !saveFiles.some((f) => f.endsWith('-wal')),
        `the save is one SQLite file without a write-ahead log (${saveFiles.join(', ')})`);
  await page.evaluate(() => navigator.serviceWorker.ready);

  await page.reload({waitUntil: 'load'});
  state = await waitFor(page, 'home after a reload, without the question', (s) => s.screen === 'home' ||
                        s.screen === 'consent');
  check(state.screen === 'home', 'the consent question is not asked again');
  state = await playFromHome(page);
  check(state.account.level === 2 && state.level.level === 2, 'after a reload the game resumes at level 2');
  await page.screenshot({path: join(shots, 'level-2-after-reload.png')});

  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  state = await playFromHome(page);
  check(state.level.level === 2, 'offline, the game starts from the service worker\'s files');
  await page.setOfflineMode(false);

  // A save the browser's storage refuses is a failed save, told once; the next sync that works carries it.
  await page.evaluate(() => {
    Module.wgRealSyncfs = FS.syncfs;
    FS.syncfs = (populate, done) => done(new Error('QuotaExceededError'));
  });
  const errorsBefore = errors.length, linesBefore = consoleLines.length;
  await page.evaluate(() => window.wgTestMoveTo(2));
  state = await waitFor(page, 'the refused sync', (s) => s.sync && s.sync.failed > 0 && !s.sync.running);
  check(state.save && !state.save.ok, `a sync the browser refuses is a failed save (${state.save && state.save.lastResult})`);
  const told = consoleLines.slice(linesBefore).filter((e) => e.includes('Progress could not be saved'));
  check(told.length === 1, `the failed save is told once (${told.length})`);
  errors.splice(errorsBefore);  // the expected error line is not a fault of the page
  await page.evaluate(() => { FS.syncfs = Module.wgRealSyncfs; });
  await page.evaluate(() => window.wgTestMoveTo(2));
  state = await waitFor(page, 'the next sync', (s) => s.save && s.save.ok && !s.sync.running);
  check(state.save.ok && state.account.level === 2, 'the next sync that works carries the save');

  // Word stack: the first level from home by finger drags; home after one word, a reload, the same board.
  state = await stackFromHome(page);
  check(state.account.stackLevel === 1 && state.stack.found.length === 0, 'word stack starts fresh at its first level');
  state = await waitFor(page, 'the word-stack lesson', (s) => s.tutorial &&
                        s.tutorial.id === 'TutorialFirstEnterWordStackGame' && s.tutorial.lifted.length > 0);
  check(state.tutorial.bubble.includes(state.stack.next.word.toUpperCase()) &&
        state.tutorial.lifted.length === state.stack.next.path.length,
        `the word-stack lesson lifts and names "${state.stack.next.word}" ("${state.tutorial.bubble}")`);
  await page.screenshot({path: join(shots, 'stack-1.png')});
  await dragPath(page, state.stack.next.path);
  state = await waitFor(page, 'a word-stack word found', (s) => s.screen === 'stack' && s.stack &&
                        s.stack.found.length === 1 && s.stack.playable, 5000);
  check(state.stack.found.length === 1, `a finger drag finds "${state.stack.found[0]}"`);
  // The lesson's last bubble is tapped away.
  state = await waitFor(page, 'the word-stack lesson\'s last step', (s) => s.tutorial && s.tutorial.tapContinues);
  state = await tapDim(page, state);
  check(!state.tutorial, 'the word-stack lesson is followed to its end');
  const stackBoard = state.stack.save;
  const syncsBefore = state.sync.done;
  await tapButton(page, state, 'HomeButton');
  await waitFor(page, 'home with the board synced', (s) => s.screen === 'home' && s.sync.done > syncsBefore &&
                !s.sync.running);
  await page.reload({waitUntil: 'load'});
  state = await stackFromHome(page);
  check(state.stack.save === stackBoard && state.stack.found.length === 1,
        'after a reload the word-stack level resumes with the same board');
  await page.screenshot({path: join(shots, 'stack-1-resumed.png')});
  for (let n = 0; n < 40 && state.screen === 'stack' && state.stack && state.stack.next; n++) {
    const found = state.stack.found.length;
    await dragPath(page, state.stack.next.path);
    state = await waitFor(page, 'the next word-stack word', (s) => s.screen !== 'stack' ||
                          (s.stack && s.stack.found.length > found && s.stack.playable) || s.account.stackLevel > 1,
                          8000);
    if (state.account.stackLevel > 1) break;
  }
  state = await waitFor(page, 'the word-stack win', (s) => s.account.stackLevel === 2);
  check(state.account.stackLevel === 2, 'the first word-stack level is won by finger drags');

  // A first start follows the system's colour scheme: a fresh profile under each, and the backdrop's brightness
  // read from the page's pixels down the canvas's left edge below the consent card (no button reaches there).
  for (const scheme of ['dark', 'light']) {
    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    await fresh.emulate({...PHONE, viewport: {...PHONE.viewport, deviceScaleFactor: 1}});
    await fresh.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
    await fresh.goto(`${url}?seed=1`, {waitUntil: 'load'});
    await waitFor(fresh, `the consent question (${scheme})`, (s) => s.screen === 'consent');
    await new Promise((r) => setTimeout(r, 500));  // a few frames drawn
    await fresh.screenshot({path: join(shots, `first-start-${scheme}.png`)});
    const png = await fresh.screenshot({encoding: 'base64'});
    const brightness = await fresh.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      let sum = 0, n = 0;
      for (let y = Math.floor(image.height * 0.75); y < image.height * 0.95; y += 10, n++) {
        const [r, gr, b] = g.getImageData(2, y, 1, 1).data;
        sum += 0.2126 * r + 0.7152 * gr + 0.0722 * b;
      }
      return sum / n;
    }, png);
    // Under the consent's dim: the dark backdrop stays near black, the light one reads clearly brighter.
    check(scheme === 'dark' ? brightness < 32 : brightness > 42,
          `a first start under the ${scheme} scheme shows the ${scheme} backdrop (brightness ${brightness.toFixed(1)})`);
    await context.close();
  }

  // Figures: a 15 x 15 level, frame times while a finger drags across it.
  await page.evaluate((n) => window.wgTestMoveTo(n), BIG_LEVEL);
  state = await playFromHome(page);
  check(state.level.width === 15, 'the 15 x 15 level');
  await page.screenshot({path: join(shots, 'level-15x15.png')});
  await page.evaluate(() => { Module.wgFrameTimes.length = 0; });
  const row = state.level.tiles[7];
  for (let pass = 0; pass < 4; pass++) {
    await page.touchscreen.touchStart(row[0][0], row[0][1]);
    for (let i = 1; i < 15; i++) {
      await page.touchscreen.touchMove(row[i][0], row[i][1]);
      await nextFrame(page);
    }
    await page.touchscreen.touchEnd();
  }
  const times = (await page.evaluate(() => Module.wgFrameTimes.slice())).sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / Math.max(1, times.length);
  const p95 = times[Math.floor(times.length * 0.95)] || 0;
  check(errors.length === 0, `no error on the page${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);

  // The download's size is printed by scenarios/site_one_download.mjs.
  console.log(`figure: first frame ${firstFrameMs.toFixed(0)} ms after navigation (fresh profile, loopback)`);
  console.log(`figure: 15 x 15 level frame time during a drag: mean ${mean.toFixed(2)} ms, ` +
              `95th percentile ${p95.toFixed(2)} ms over ${times.length} frames`);

} catch (e) {
  check(false, `the browser test ran to its end: ${e.stack}`);
}
for (const name of scenarios) {
  try {
    const run = (await import(join(scenarioFolder, name))).default;
    await run({browser, site, url, shots, errors});
  } catch (e) {
    check(false, `the scenario ${name} ran to its end: ${e.stack}`);
  }
}
await browser.close();
server.kill();
rmSync(profile, {recursive: true, force: true});
console.log(`browser: ${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
