// The page's picture follows its shape: a level opened in landscape and turned to portrait is laid out as one
// opened in portrait, a change of the canvas's box without a window resize (the safe-area insets) keeps its
// pixels in the box's ratio, and the canvas never holds more pixels than the cap (2x its CSS size, 1440 wide).
import {join} from 'node:path';
import {check, PHONE, playFromHome, settledLevel, tapButton, waitFor} from '../browser_lib.mjs';

const LEVEL = 5;
const PORTRAIT = PHONE.viewport;
const LANDSCAPE = {...PHONE.viewport, width: PHONE.viewport.height, height: PHONE.viewport.width};

// The canvas's CSS box and its pixels.
const canvasBox = (page) => page.evaluate(() => {
  const r = Module.canvas.getBoundingClientRect();
  return {left: r.left, top: r.top, width: r.width, height: r.height, pixels: [Module.canvas.width, Module.canvas.height]};
});

// What the layout shows: the tile pitch across the first row, the advertisement boost's centre, the canvas.
async function layout(page) {
  const state = await settledLevel(page);
  const row = state.level.tiles[0];
  return {pitch: row[1][0] - row[0][0], boost: state.buttons.RewardAdsCoin, canvas: await canvasBox(page), state};
}

const inside = (point, box) => point && point[0] > box.left && point[0] < box.left + box.width &&
                               point[1] > box.top && point[1] < box.top + box.height;

// Whether the backing store keeps the box's shape (within a pixel's rounding) and stays under the cap.
function checkPixels(box, what) {
  const [w, h] = box.pixels;
  check(Math.abs(w / h - box.width / box.height) < 0.01 * (box.width / box.height),
        `${what}: the canvas's pixels keep its box's shape (${w} x ${h} for ${box.width.toFixed(1)} x ` +
        `${box.height.toFixed(1)} CSS px)`);
  const cap = Math.min(2 * box.width, 1440);
  check(w <= Math.ceil(cap) && w >= Math.floor(cap) - 1,
        `${what}: the canvas is ${w} pixels wide, the cap for ${box.width.toFixed(0)} CSS px (${cap.toFixed(0)})`);
}

export default async function run({browser, url, shots}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({...PHONE, viewport: LANDSCAPE});
    await page.goto(`${url}?seed=1`, {waitUntil: 'load'});
    let state = await waitFor(page, 'the consent question', (s) => s.screen === 'consent' && s.buttons.Accept);
    await tapButton(page, state, 'Accept');
    await waitFor(page, 'the home screen', (s) => s.screen === 'home');
    await page.evaluate((n) => window.wgTestMoveTo(n), LEVEL);
    await playFromHome(page);
    const landscape = await layout(page);
    await page.screenshot({path: join(shots, 'layout-landscape.png')});
    checkPixels(landscape.canvas, 'landscape');

    // Turned to portrait mid-level.
    await page.setViewport(PORTRAIT);
    await new Promise((r) => setTimeout(r, 500));
    const turned = await layout(page);
    await page.screenshot({path: join(shots, 'layout-turned-to-portrait.png')});
    checkPixels(turned.canvas, 'turned to portrait');

    // The same level opened in portrait (it resumes from its save).
    await page.reload({waitUntil: 'load'});
    await playFromHome(page);
    const opened = await layout(page);
    await page.screenshot({path: join(shots, 'layout-opened-in-portrait.png')});
    check(turned.state.level.level === LEVEL && opened.state.level.level === LEVEL, `both show level ${LEVEL}`);
    check(Math.abs(turned.pitch - opened.pitch) < 1,
          `turned to portrait, the tiles have the pitch of a level opened in portrait (${turned.pitch.toFixed(1)} ` +
          `and ${opened.pitch.toFixed(1)} px; ${landscape.pitch.toFixed(1)} in landscape)`);
    check(inside(turned.boost, turned.canvas) && Math.abs(turned.boost[0] - opened.boost[0]) < 2 &&
          Math.abs(turned.boost[1] - opened.boost[1]) < 2,
          `turned to portrait, the advertisement boost is where a level opened in portrait has it ` +
          `(${turned.boost} and ${opened.boost})`);

    // Safe-area insets that change without a resize of the window (a notch and a home bar appear): the
    // canvas's box shrinks, and its pixels must follow.
    await page.addStyleTag({content: '#canvas { top: 47px !important; height: calc(100% - 81px) !important; }'});
    await new Promise((r) => setTimeout(r, 500));
    const inset = await layout(page);
    await page.screenshot({path: join(shots, 'layout-inset.png')});
    check(Math.abs(inset.canvas.height - (PORTRAIT.height - 81)) < 1, `the inset canvas box is ${inset.canvas.height} px high`);
    checkPixels(inset.canvas, 'after an inset change');
    const tiles = inset.state.level.tiles.flat().filter((t) => t);
    check(tiles.every((t) => inside(t, inset.canvas)) && inside(inset.boost, inset.canvas),
          'after an inset change every tile and the boost are inside the canvas');
  } finally {
    await context.close();
  }
}
