// One build, two platforms: a bot plays word-search levels 1-100 and the first word-stack levels through the
// native harness; the same commands sent to the harness compiled to WebAssembly (under node) must get
// byte-identical replies.
//   node harness_parity.mjs NATIVE_WORDGAME WORDGAME_NODE_JS DATA_FOLDER
import {spawn, spawnSync} from 'node:child_process';
import {createInterface} from 'node:readline';

const [nativeProgram, wasmProgram, data] = process.argv.slice(2);
if (!nativeProgram || !wasmProgram || !data) {
  console.error('usage: node harness_parity.mjs NATIVE_WORDGAME WORDGAME_NODE_JS DATA_FOLDER');
  process.exit(2);
}
const SEARCH_LEVELS = 100, STACK_LEVELS = 6;
const options = ['harness', '--data', data, '--store', ':memory:', '--seed', '7', '--utc', '2026-12-23T10:00:00Z'];

// The native harness, one command at a time, so that the bot can read each reply.
const harness = spawn(nativeProgram, options, {stdio: ['pipe', 'pipe', 'ignore']});
const replies = createInterface({input: harness.stdout})[Symbol.asyncIterator]();
const commands = [];
async function send(command) {
  const line = JSON.stringify(command);
  commands.push(line);
  harness.stdin.write(line + '\n');
  const {value, done} = await replies.next();
  if (done) throw new Error(`the native harness ended after ${line}`);
  const reply = JSON.parse(value);
  if (!reply.ok) throw new Error(`${line} was refused: ${reply.error}`);
  return reply;
}

const STEP = {TOP: [0, -1], TOP_RIGHT: [1, -1], RIGHT: [1, 0], BOTTOM_RIGHT: [1, 1], BOTTOM: [0, 1],
              BOTTOM_LEFT: [-1, 1], LEFT: [-1, 0], TOP_LEFT: [-1, -1]};
let searchWins = 0;
for (let level = 1; level <= SEARCH_LEVELS; level++) {
  const state = await send({cmd: 'ws.start'});
  if (state.level !== level) throw new Error(`expected word-search level ${level}, the account is at ${state.level}`);
  let ended = null;
  for (const word of state.words) {
    const reply = await send({cmd: 'ws.select', x: word.x, y: word.y, direction: word.direction,
                              length: word.word.length});
    if (reply.end) {
      ended = reply.end;
      break;
    }
  }
  if (!ended) ended = (await send({cmd: 'ws.state'})).end;
  if (ended && ended.status === 'WIN') searchWins++;
  if (level % 10 === 0) await send({cmd: 'account'});
}

// Word stack: a straight run of a word's letters in one of the four directions (row 0 is the floor).
function findRun(grid, word) {
  const height = grid.length, width = grid[0].length;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const cells = [];
        for (let i = 0; i < word.length; i++) {
          const cx = x + dx * i, cy = y + dy * i;
          if (cx < 0 || cy < 0 || cx >= width || cy >= height || grid[cy][cx] !== word[i]) break;
          cells.push([cx, cy]);
        }
        if (cells.length === word.length) return cells;
      }
    }
  }
  return null;
}
let stackWins = 0;
for (let level = 1; level <= STACK_LEVELS; level++) {
  let state = await send({cmd: 'stack.start'});
  for (let guard = 0; guard < 50 && state.status === 'PLAYING'; guard++) {
    const open = state.words.filter((w) => !state.found.includes(w));
    const next = open.map((w) => [w, findRun(state.grid, w)]).find(([, cells]) => cells);
    if (!next) {
      await send({cmd: 'stack.hint'});
      break;
    }
    const reply = await send({cmd: 'stack.select', cells: next[1]});
    if (reply.end) {
      stackWins++;
      break;
    }
    state = await send({cmd: 'stack.state'});
  }
  if (state.status !== 'PLAYING' || level === STACK_LEVELS) break;
  await send({cmd: 'stack.leave'});
  await send({cmd: 'moveTo', game: 'stack', level: level + 1});
}
await send({cmd: 'account'});
await send({cmd: 'quit'});
harness.stdin.end();

// Both harnesses replay the whole script from a file; their outputs must match byte for byte.
const script = commands.join('\n') + '\n';
const native = spawnSync(nativeProgram, options, {input: script, maxBuffer: 1 << 28});
const wasm = spawnSync('node', ['--no-experimental-fetch', wasmProgram, ...options], {input: script, maxBuffer: 1 << 28});
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${what}`);
}
check(native.status === 0 && wasm.status === 0, `both harnesses end cleanly (native ${native.status}, wasm ${wasm.status})`);
check(searchWins === SEARCH_LEVELS, `the bot won ${searchWins} of ${SEARCH_LEVELS} word-search levels`);
const a = native.stdout, b = wasm.stdout;
let first = -1;
for (let i = 0; i < Math.max(a.length, b.length); i++) if (a[i] !== b[i]) { first = i; break; }
const lines = String(a).split('\n').length - 1;
if (first < 0) {
  check(true, `${commands.length} commands (${stackWins} word-stack wins): ${lines} replies, ${a.length} bytes, identical`);
} else {
  const line = String(a.subarray(0, first)).split('\n').length;
  check(false, `replies differ from byte ${first} (reply ${line}):\n  native ${String(a).split('\n')[line - 1]}\n  wasm   ${String(b).split('\n')[line - 1]}`);
}
console.log(`harness parity: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
