// An update reaches a returning player: build A is visited (its worker installed), the host then serves
// build B, and one reload runs B; the new worker's cache holds B's files alone, and the shipped page starts
// B from it offline. Under a plain host (Last-Modified, no Cache-Control: Python's server) and one that sends max-age.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, rmSync, utimesSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {check, HASHED_FILE, PHONE, pollPage, servePlain, serveWith, siteLink, waitFor} from '../browser_lib.mjs';

const MAKE_SITE = fileURLToPath(new URL('../../make_site.py', import.meta.url));

// The worker's caches: each one's name and the big files it holds.
const workerCaches = () => caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name)
  .then((cache) => cache.keys())
  .then((requests) => ({name, files: requests.map((r) => r.url.split('/').pop())
    .filter((f) => /^wordgame\.[0-9a-f]{12}\./.test(f))})))));

export default async function run({browser, site}) {
  const game = join(site, '..', 'game', 'app');
  const work = mkdtempSync(join(tmpdir(), 'wordgame-update-'));
  const build = (label) => {
    const out = join(work, label);
    execFileSync('python3', [MAKE_SITE, game, out, '--label', label, '--no-precompress'], {stdio: 'ignore'});
    return out;
  };
  const a = build('update-a'), b = build('update-b');
  // A was deployed a while before B (both were made within the second).
  const past = new Date(Date.now() - 3600 * 1000);
  for (const f of readdirSync(a)) utimesSync(join(a, f), past, past);
  const bScript = readdirSync(b).find((f) => HASHED_FILE.test(f) && f.endsWith('.js'));
  const maxAge = () => ({'Cache-Control': 'max-age=3600'});
  const hosts = [['a plain host (Last-Modified, no Cache-Control)', (folder) => servePlain(folder)],
                 ['a host that sends max-age=3600', (folder) => serveWith(folder, maxAge)]];
  try {
    for (const [what, start] of hosts) {
      const link = siteLink(a);
      const host = await start(link.link);
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.emulate(PHONE);
        await page.goto(`${host.origin}test.html?seed=1`, {waitUntil: 'load'});
        let state = await waitFor(page, `build A (${what})`, (s) => s.screen !== 'downloading');
        await pollPage(page, 'the page under its worker', () => navigator.serviceWorker.controller !== null, (c) => c);
        check(state.build === 'update-a', `build A runs on a first visit to ${what} (${state.build})`);

        link.point(b);
        await page.reload({waitUntil: 'load'});
        state = await waitFor(page, `a build after the update (${what})`, (s) => s.screen !== 'downloading');
        check(state.build === 'update-b', `one reload after the update runs build B on ${what} (${state.build})`);
        const kept = await pollPage(page, 'the new worker\'s cache alone', workerCaches,
                                    (c) => c.length === 1 && c[0].files.includes(bScript));
        check(kept[0].files.length === 3, `the new worker keeps B's files and drops A's cache (${kept[0].files})`);

        // The shipped page is in the worker's list (the test page is not): offline, it starts build B.
        await page.setOfflineMode(true);
        await page.goto(host.origin, {waitUntil: 'load'});
        const offline = await pollPage(page, 'the offline start after the update', () => window.Module &&
                                       Module.wgFirstFrame !== undefined && window.wgBuild, Boolean);
        check(offline === 'update-b', `offline, build B starts from the worker's cache (${offline})`);
      } finally {
        await context.close();
        host.close();
        rmSync(link.folder, {recursive: true, force: true});
      }
    }
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}
