// The saves in IndexedDB have one writer: a read that fails at load stops the page with its own message and
// leaves the stored save as it was, and a second tab on the same origin says the game is open elsewhere and
// never writes, while the first keeps saving; once the first closes, the second takes over on a reload.
import {check, PHONE, tapButton, waitFor} from '../browser_lib.mjs';

const DB = '/libsdl/WordGame/wordgame';

// A fresh game answered past its consent question, its first saves in IndexedDB.
async function startedGame(context, url) {
  const page = await context.newPage();
  await page.emulate(PHONE);
  await page.goto(`${url}?seed=1`, {waitUntil: 'load'});
  const state = await waitFor(page, 'the consent question', (s) => s.screen === 'consent' && s.buttons.Accept);
  await tapButton(page, state, 'Accept');
  await waitFor(page, 'home, its saves synced', (s) => s.screen === 'home' && s.sync.done > 0 && !s.sync.running);
  return page;
}

// Every stored file of the save folder: its path, time and a checksum of its bytes (run on a page of the site's
// origin). With `version`, the database is opened at that version first.
const storedSaves = (page, version) => page.evaluate((name, v) => new Promise((resolve, reject) => {
  const request = v ? indexedDB.open(name, v) : indexedDB.open(name);
  request.onerror = () => reject(new Error(String(request.error)));
  request.onblocked = () => reject(new Error('the database is still open elsewhere'));
  request.onsuccess = () => {
    const db = request.result;
    const files = {};
    const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) {
        db.close();
        resolve({version: db.version, files});
        return;
      }
      let sum = 0;
      for (const byte of c.value.contents || []) sum = (sum * 31 + byte) >>> 0;
      files[c.key] = `${c.value.timestamp.getTime()}:${(c.value.contents || []).length}:${sum}`;
      c.continue();
    };
  };
}), DB, version);

const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);

// Counts the page's IndexedDB writes from before its first script.
async function countWrites(page) {
  await page.evaluateOnNewDocument(() => {
    window.wgIdbWrites = 0;
    for (const name of ['put', 'add', 'delete', 'clear']) {
      const real = IDBObjectStore.prototype[name];
      IDBObjectStore.prototype[name] = function (...args) {
        window.wgIdbWrites++;
        return real.apply(this, args);
      };
    }
  });
}

// A read of the saves that fails at load: `how` is 'version' (the database is at a higher version than the
// page's, so every open fails) or 'once' (the first open fails, as a passing fault would, and the next work).
async function failedRead({browser, url}, how) {
  const context = await browser.createBrowserContext();
  try {
    const first = await startedGame(context, url);
    await first.evaluate(() => window.wgTestMoveTo(4));
    const level = (await waitFor(first, 'level 4 synced', (s) => s.account.level === 4 && s.sync.done > 1 &&
                                 !s.sync.running)).account.level;
    await first.close();
    // A page of the same origin without the game reads the saves (for 'version', opening their database at a
    // higher version first, so that the game's own open fails as a real one would).
    const other = await context.newPage();
    await other.goto(`${url}manifest.webmanifest`);
    const before = await storedSaves(other, how === 'version' ? 1000 : undefined);
    check(Object.keys(before.files).some((f) => f.endsWith('wordgame.db')), 'the save is in IndexedDB');

    const page = await context.newPage();
    await page.emulate(PHONE);
    await countWrites(page);
    if (how === 'once') {
      await page.evaluateOnNewDocument(() => {
        const realOpen = IDBFactory.prototype.open;
        let failed = false;
        IDBFactory.prototype.open = function (...args) {
          if (failed) return realOpen.apply(this, args);
          failed = true;
          throw new DOMException('a passing fault of the storage', 'UnknownError');
        };
      });
    }
    await page.goto(`${url}?seed=1`, {waitUntil: 'load'});
    await page.waitForFunction(() => /could not be read/.test(document.getElementById('status').textContent),
                               {timeout: 30000}).catch(() => {});
    await new Promise((r) => setTimeout(r, 3000));  // time in which a started game would have saved
    // A game that started fresh anyway is played on as a player would: its first answer is saved.
    const shown = await page.evaluate(() => window.wgTestState());
    if (shown.screen === 'consent' && shown.buttons.Accept) {
      await tapButton(page, shown, 'Accept');
      await new Promise((r) => setTimeout(r, 3000));
    }
    const text = await statusText(page);
    check(/could not be read/.test(text), `a read that fails (${how}) stops the page with a message ("${text}")`);
    const started = await page.evaluate(() => window.wgTestState().screen);
    const writes = await page.evaluate(() => window.wgIdbWrites);
    check(started === 'downloading' && writes === 0,
          `the game does not start and writes nothing (screen ${started}, ${writes} writes)`);
    await page.close();
    const after = await storedSaves(other);
    check(JSON.stringify(after.files) === JSON.stringify(before.files),
          `the stored save of level ${level} is untouched (${Object.keys(after.files).length} files)`);
  } finally {
    await context.close();
  }
}

async function secondTab({browser, url}) {
  const context = await browser.createBrowserContext();
  try {
    const first = await startedGame(context, url);
    const second = await context.newPage();
    await second.emulate(PHONE);
    await countWrites(second);
    await second.goto(`${url}?seed=1`, {waitUntil: 'load'});
    await second.waitForFunction(() => /another tab/.test(document.getElementById('status').textContent),
                                 {timeout: 30000}).catch(() => {});
    await new Promise((r) => setTimeout(r, 3000));  // time in which a started game would have saved
    const text = await statusText(second);
    check(/already open in another tab/.test(text), `a second tab says the game is open in another ("${text}")`);
    const screen = await second.evaluate(() => window.wgTestState().screen);
    const writes = await second.evaluate(() => window.wgIdbWrites);
    check(screen === 'downloading' && writes === 0,
          `the second tab does not start the game and writes nothing to IndexedDB (screen ${screen}, ${writes} writes)`);

    // The first tab keeps saving.
    const synced = (await waitFor(first, 'the first tab', (s) => s.sync)).sync.done;
    await first.evaluate(() => window.wgTestMoveTo(3));
    const state = await waitFor(first, 'the first tab\'s next save synced', (s) => s.sync.done > synced && !s.sync.running);
    check(state.sync.failed === 0 && state.save.ok && state.account.level === 3, 'the first tab keeps saving');

    // Once the first closes, the second takes over on a reload, with the first's progress.
    await first.close();
    await second.reload({waitUntil: 'load'});
    const taken = await waitFor(second, 'the game in the second tab', (s) => s.screen === 'home' || s.screen === 'consent');
    check(taken.screen === 'home' && taken.account.level === 3,
          `after the first tab closes, the second takes over on a reload (level ${taken.account.level})`);
  } finally {
    await context.close();
  }
}

export default async function run(args) {
  await failedRead(args, 'version');
  await failedRead(args, 'once');
  await secondTab(args);
}
