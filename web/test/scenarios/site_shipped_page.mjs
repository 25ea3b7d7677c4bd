// The page players get: no test interface and no ?seed=, a description, the test page outside the worker's
// list, and a maskable icon whose drawing lies inside the 80 % circle a launcher's mask always keeps.
import {check, pagePixels, PHONE, pollPage, serve} from '../browser_lib.mjs';

export default async function run({browser, site}) {
  const host = await serve(site);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate(PHONE);
    await page.goto(`${host.origin}?seed=7`, {waitUntil: 'load'});
    await pollPage(page, 'the shipped page\'s first frame', () => window.Module && Module.wgFirstFrame, Boolean);
    const seen = await page.evaluate(async () => ({
      testNames: Object.keys(window).filter((k) => k.startsWith('wgTest')),
      state: typeof window.wgTestState,
      argumentsGiven: (Module.arguments || []).length,
      description: (document.querySelector('meta[name="description"]') || {}).content || '',
      worker: await fetch('sw.js').then((r) => r.text()),
    }));
    check(seen.testNames.length === 0 && seen.state === 'undefined',
          `the shipped page installs no test interface (${seen.testNames.join(', ') || 'none'})`);
    check(seen.argumentsGiven === 0, `?seed= gives the shipped game no arguments (${seen.argumentsGiven})`);
    check(seen.description.length > 40, `the page has a description ("${seen.description}")`);
    check(!seen.worker.includes('test.html'), 'the test page is not in the worker\'s list');

    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    const entry = manifest.icons.find((i) => i.purpose.split(' ').includes('maskable'));
    const {width, height, data} = await pagePixels(page, entry.src);
    // Every pixel that is not the background (the corner's colour) lies within 40 % of the width of the centre.
    let outside = 0, drawn = 0;
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const i = 4 * (y * width + x);
        if (data[i] === data[0] && data[i + 1] === data[1] && data[i + 2] === data[2]) continue;
        drawn++;
        if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width) outside++;
      }
    }
    const icon = {src: entry.src, drawn, outside};
    check(icon.drawn > 0 && icon.outside === 0,
          `the maskable icon ${icon.src} draws inside the safe circle (${icon.outside} of ${icon.drawn} pixels out)`);
  } finally {
    await context.close();
    host.close();
  }
}
