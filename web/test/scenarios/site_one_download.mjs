// One download on a first visit whatever the host says: under Cache-Control: no-cache on every file (and no
// Last-Modified to revalidate with), the shipped page's first visit fills the worker's cache and each big file
// is asked for and sent once.
import {existsSync, readdirSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {check, HASHED_FILE, PHONE, pollPage, serveWith} from '../browser_lib.mjs';

export default async function run({browser, site}) {
  const big = readdirSync(site).filter((f) => HASHED_FILE.test(f));
  // No validator either, so that a second fetch of a file could only download it again.
  const host = await serveWith(site, () => ({'Cache-Control': 'no-cache', 'Last-Modified': null}));
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate(PHONE);
    await page.goto(host.origin, {waitUntil: 'load'});
    await pollPage(page, 'the offline copy of the big files', (files) => caches.keys()
      .then((names) => Promise.all(names.map((n) => caches.open(n)
        .then((c) => Promise.all(files.map((f) => c.match(f)))))))
      .then((hits) => hits.some((h) => h.every(Boolean))), (done) => done, 60000, big);
    const firstFrame = await pollPage(page, 'the first frame', () => window.Module && Module.wgFirstFrame, Boolean);
    let total = 0;
    for (const f of big) {
      const sent = host.sent.get(`/${f}`) || {requests: 0, bytes: 0};
      total += sent.bytes;
      check(sent.requests === 1 && sent.bytes === statSync(join(site, f)).size,
            `under no-cache, ${f} is sent once (${sent.requests} requests, ${sent.bytes} bytes)`);
    }
    // What a first start downloads from web/serve.py: the page and the big files, as the build precompressed them.
    const size = (f) => (existsSync(join(site, f)) ? statSync(join(site, f)).size : 0);
    const mb = (suffix) => (['index.html', ...big].reduce((sum, f) => sum + (size(f + suffix) || size(f)), 0) /
                            1048576).toFixed(2);
    console.log(`figure: first-start download ${mb('')} MB raw, ${mb('.gz')} MB gzip, ${mb('.br')} MB brotli`);
    console.log(`figure: a first visit under no-cache fetched ${(total / 1048576).toFixed(2)} MB of big files ` +
                `(uncompressed host); first frame ${firstFrame.toFixed(0)} ms after navigation`);
  } finally {
    await context.close();
    host.close();
  }
}
