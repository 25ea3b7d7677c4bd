// The project's server (web/serve.py): precompressed copies with their Content-Encoding when the request
// takes them, the game's types, immutable hashed files and a page and worker asked for again; --host and
// --port, and a taken port told before web/build.sh builds anything.
import {spawn} from 'node:child_process';
import {readdirSync, readFileSync} from 'node:fs';
import {request} from 'node:http';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {check, HASHED_FILE, serve} from '../browser_lib.mjs';

const WEB = fileURLToPath(new URL('../..', import.meta.url));

function get(origin, path, headers = {}) {
  return new Promise((resolve, reject) => {
    request(new URL(path, origin), {headers}, (response) => {
      const parts = [];
      response.on('data', (d) => parts.push(d));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
                                        body: Buffer.concat(parts)}));
    }).on('error', reject).end();
  });
}

// Runs a command to its end: its exit code and all it said.
function finish(command, args, timeoutMs = 60000) {
  return new Promise((resolve) => {
    const child = spawn(command, args, {stdio: ['ignore', 'pipe', 'pipe']});
    let said = '';
    child.stdout.on('data', (d) => { said += d; });
    child.stderr.on('data', (d) => { said += d; });
    const timer = setTimeout(() => child.kill(), timeoutMs);
    child.on('exit', (code) => {
      clearTimeout(timer);
      resolve({code, said});
    });
  });
}

export default async function run({site}) {
  const host = await serve(site);
  try {
    const wasm = readdirSync(site).find((f) => HASHED_FILE.test(f) && f.endsWith('.wasm'));
    const raw = readFileSync(join(site, wasm));
    const cases = [['br, gzip, deflate', 'br', brotliDecompressSync], ['gzip', 'gzip', gunzipSync],
                   ['br;q=0, gzip', 'gzip', gunzipSync], ['', undefined, (b) => b], ['identity', undefined, (b) => b]];
    for (const [accept, coding, decode] of cases) {
      const r = await get(host.origin, wasm, accept ? {'Accept-Encoding': accept} : {});
      check(r.status === 200 && r.headers['content-encoding'] === coding && decode(r.body).equals(raw) &&
            r.headers['content-type'] === 'application/wasm' && /immutable/.test(r.headers['cache-control']),
            `the wasm for Accept-Encoding "${accept}" comes as ${coding || 'itself'}, application/wasm, immutable ` +
            `(${r.status}, ${r.headers['content-encoding']}, ${r.headers['content-type']}, ` +
            `${r.headers['cache-control']})`);
    }
    for (const path of ['', 'index.html', 'test.html', 'sw.js']) {
      const r = await get(host.origin, path, {'Accept-Encoding': 'br, gzip'});
      check(r.status === 200 && r.headers['cache-control'] === 'no-cache',
            `/${path} is asked for again on each visit (${r.status}, ${r.headers['cache-control']})`);
    }
    for (const path of ['missing.js', '../web/serve.py', '%2e%2e/web/serve.py']) {
      const r = await get(host.origin, path);
      check(r.status === 404, `/${path} is not found (${r.status})`);
    }

    // A taken port: told at once, before a build starts.
    const taken = new URL(host.origin).port;
    const refused = await finish(join(WEB, 'build.sh'), ['--serve', '--port', taken]);
    check(refused.code !== 0 && refused.said.includes(`Cannot serve on 127.0.0.1:${taken}`) &&
          !/Building|Installing|ninja/.test(refused.said),
          `web/build.sh --serve on a taken port says so before building (${refused.code}: ${refused.said.trim()})`);
    const wrong = await finish(join(WEB, 'build.sh'), ['--serve', '--port', 'eighty']);
    check(wrong.code === 2 && wrong.said.includes('--port needs a number'),
          `a port that is no number is told (${wrong.said.trim()})`);

    // Another address: served there and only there.
    const other = spawn('python3', ['-u', join(WEB, 'serve.py'), '--host', '127.0.0.2', '--port', '0', site],
                        {stdio: ['ignore', 'pipe', 'pipe']});
    try {
      const origin = await new Promise((resolve, reject) => {
        other.stdout.on('data', (d) => {
          const m = /http:\/\/127\.0\.0\.2:(\d+)\//.exec(String(d));
          if (m) resolve(m[0]);
        });
        other.on('exit', (code) => reject(new Error(`serve.py --host ended (${code})`)));
      });
      const r = await get(origin, 'index.html');
      check(r.status === 200, `--host 127.0.0.2 serves there (${origin}: ${r.status})`);
    } finally {
      other.kill();
    }
  } finally {
    host.close();
  }
}
