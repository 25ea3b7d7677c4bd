// A first start on a fresh profile: what it downloads (each file raw and gzipped, the sum held to 2.0 MB gzip),
// when the first frame and the consent question come on loopback, and a loading bar that counts every byte of the
// program, its wasm and its data.
import {readFileSync} from 'node:fs';
import {basename, join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {check, PHONE, waitFor} from '../browser_lib.mjs';

const FIRST_START_LIMIT = 2 * 1048576;  // bytes, gzipped: 2.0 MB as web/build.sh counts them

export default async function run({browser, site, url}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate(PHONE);
    await page.goto(url, {waitUntil: 'load'});
    await waitFor(page, 'the consent question', (s) => s.screen === 'consent' && s.buttons.Accept);
    const readyMs = await page.evaluate(() => performance.now());
    const seen = await page.evaluate(() => ({
      firstFrameMs: Module.wgFirstFrame,
      loading: Module.wgLoading,
      files: [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')]
          .filter((e) => e.name.startsWith(location.origin))
          .map((e) => ({path: new URL(e.name).pathname, bytes: e.decodedBodySize}))}));
    let raw = 0, gzipped = 0;
    const lines = [];
    for (const f of seen.files) {
      const name = basename(f.path) || 'index.html';
      const bytes = readFileSync(join(site, name));
      const packed = gzipSync(bytes, {level: 9}).length;
      raw += bytes.length;
      gzipped += packed;
      lines.push(`${name} ${bytes.length} (${packed} gzip)`);
    }
    console.log(`first start: ${(raw / 1048576).toFixed(2)} MB raw, ${(gzipped / 1048576).toFixed(2)} MB gzip: ` +
                lines.join(', '));
    console.log(`first start on loopback: first frame at ${Math.round(seen.firstFrameMs)} ms, the consent ` +
                `question at ${Math.round(readyMs)} ms`);
    check(gzipped <= FIRST_START_LIMIT,
          `the first start downloads at most 2.0 MB gzip (${(gzipped / 1048576).toFixed(2)})`);

    // The bar's whole is what was fetched for the game; it only grows, and it is full when all has arrived.
    const fetched = (ending) => seen.files.filter((f) => /\/wordgame[^/]*$/.test(f.path) && f.path.endsWith(ending))
        .reduce((sum, f) => sum + f.bytes, 0);
    const {bytes, loaded, steps} = seen.loading;
    check(bytes.js === fetched('.js') && bytes.wasm === fetched('.wasm') && bytes.data === fetched('.data') &&
          bytes.wasm > 0 && bytes.data > 0,
          `the loading bar counts the program, its wasm and its data (${JSON.stringify(bytes)})`);
    check(loaded.wasm === bytes.wasm && loaded.data === bytes.data && steps.at(-1) === 1 &&
          steps.every((s, i) => i === 0 || s >= steps[i - 1]) && steps.length > 2,
          `the loading bar only grows, to full (${steps.length} steps)`);
  } finally {
    await context.close();
  }
}
