// Lighthouse on the site as a host would serve it (gzip Content-Encoding), mobile with 4x CPU slowdown. Its
// scores are timed and noisy: printed and kept beside the screenshots (lighthouse.json, lighthouse.html), never
// failed on. What it downloads at first start is counted from its network records.
import {createServer} from 'node:http';
import {readFileSync, statSync, writeFileSync} from 'node:fs';
import {extname, join, normalize} from 'node:path';
import {gzipSync} from 'node:zlib';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import {check} from '../browser_lib.mjs';

const TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
               '.data': 'application/octet-stream'};

// The site gzipped once per file, with Content-Encoding and Content-Length, on a port the system picks.
function serveCompressed(site) {
  const cache = new Map();
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(site) || !statSync(file, {throwIfNoEntry: false})?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    if (!cache.has(file)) cache.set(file, gzipSync(readFileSync(file), {level: 9}));
    const body = cache.get(file);
    response.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                             'Content-Encoding': 'gzip', 'Content-Length': body.length, 'Cache-Control': 'no-cache'});
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export default async function run({site, shots}) {
  const server = await serveCompressed(normalize(site));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const chrome = await chromeLauncher.launch({
    chromePath: '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync']});
  try {
    // The default configuration is the mobile one: a phone's screen, simulated slow 4G and 4x CPU slowdown.
    const result = await lighthouse(url, {port: chrome.port, output: ['json', 'html'], logLevel: 'error',
                                          onlyCategories: ['performance'],
                                          throttling: {cpuSlowdownMultiplier: 4}});
    const lhr = result?.lhr;
    if (!check(lhr && typeof lhr.categories?.performance?.score === 'number',
               `Lighthouse scored the compressed site${lhr?.runtimeError ? ': ' + lhr.runtimeError.message : ''}`)) {
      return;
    }
    writeFileSync(join(shots, 'lighthouse.json'), result.report[0]);
    writeFileSync(join(shots, 'lighthouse.html'), result.report[1]);
    const audit = (id) => lhr.audits[id] || {};
    const longTasks = (audit('long-tasks').details?.items || []).map((t) => t.duration);
    const requests = audit('network-requests').details?.items || [];
    const gzipped = requests.filter((r) => r.url.startsWith(url)).reduce((sum, r) => sum + (r.transferSize || 0), 0);
    const seconds = (id) => ((audit(id).numericValue || 0) / 1000).toFixed(2);
    console.log(`lighthouse: performance ${Math.round(lhr.categories.performance.score * 100)}, ` +
                `total blocking time ${Math.round(audit('total-blocking-time').numericValue || 0)} ms, ` +
                `time to interactive ${seconds('interactive')} s, first contentful paint ` +
                `${seconds('first-contentful-paint')} s, largest long task ` +
                `${Math.round(Math.max(0, ...longTasks))} ms (${longTasks.length} over 50 ms), ` +
                `${(gzipped / 1048576).toFixed(2)} MB fetched from the site`);
    for (const r of requests.filter((q) => q.url.startsWith(url))) {
      console.log(`lighthouse:   ${r.url.slice(url.length) || '/'} ${r.transferSize} bytes over the wire, ` +
                  `${r.resourceSize} bytes`);
    }
    check(requests.some((r) => r.url.endsWith('.wasm') && r.transferSize < r.resourceSize),
          'the site was served compressed to Lighthouse');
  } finally {
    await chrome.kill();
    server.close();
  }
}
