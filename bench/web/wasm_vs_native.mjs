// The headless autoplayed level (boot, menu, first level passed) in the
// native game and in its web build under node, side by side in one run:
// simulated seconds per wall second of each, and how many times slower the
// wasm build is. Rounds alternate which one goes first.
//
//   node bench/web/wasm_vs_native.mjs --native build/app/laststreet \
//       --web build-web/node/laststreet.js [--runs 5]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const SCRIPT = join(here, 'first_level.txt');

function parseArgs(argv) {
  const args = { native: null, web: null, runs: 3, seed: 7 };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in args)) throw new Error(`unknown argument ${argv[i]}`);
    args[key] = ['runs', 'seed'].includes(key) ? Number(argv[i + 1]) : resolve(argv[i + 1]);
  }
  if (!args.native || !args.web) throw new Error('--native GAME and --web GAME.js are required');
  if (!(args.runs >= 3)) throw new Error('--runs must be 3 or more (min and median)');
  return args;
}

// One whole process: the wall time around it and the game time it played.
function play(command, seed) {
  const work = mkdtempSync(join(tmpdir(), 'ls-bench-web-'));
  try {
    const dump = join(work, 'snapshot.json');
    const argv = [...command.slice(1), '--headless', '--autoplay', '--seed', String(seed),
      '--script', SCRIPT, '--data-dir', join(work, 'data'), '--dump', dump];
    const start = process.hrtime.bigint();
    const run = spawnSync(command[0], argv, { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    const wall = Number(process.hrtime.bigint() - start) / 1e9;
    if (run.status !== 0) {
      throw new Error(`${command.join(' ')} exited with ${run.status}\n${(run.stderr || '').slice(-3000)}`);
    }
    const snap = JSON.parse(readFileSync(dump, 'utf8'));
    if (!(snap.autoplay?.levelsPassed >= 1)) throw new Error(`${command.join(' ')}: no level passed`);
    return { wall, game: snap.time, frames: snap.frame, rate: snap.time / wall };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const f = (x, d = 2) => x.toFixed(d);

function main() {
  const args = parseArgs(process.argv.slice(2));
  const native = [args.native];
  const web = [process.execPath, args.web];
  const rows = [];
  for (let round = 0; round < args.runs; ++round) {
    const order = round % 2 === 0 ? ['native', 'wasm'] : ['wasm', 'native'];
    const got = {};
    for (const which of order) got[which] = play(which === 'native' ? native : web, args.seed);
    rows.push({ ...got, slower: got.native.rate / got.wasm.rate });
    console.log(`round ${round + 1}: native ${f(got.native.rate, 1)} sim s/wall s (${f(got.native.game, 1)} s in ` +
      `${f(got.native.wall)} s), wasm ${f(got.wasm.rate, 1)} (${f(got.wasm.game, 1)} s in ${f(got.wasm.wall)} s), ` +
      `wasm ${f(rows.at(-1).slower)}x slower`);
  }
  const rate = (w) => rows.map((r) => r[w].rate);
  const slower = rows.map((r) => r.slower);
  console.log(`native sim s per wall s: min ${f(Math.min(...rate('native')), 1)}, median ${f(median(rate('native')), 1)}`);
  console.log(`wasm   sim s per wall s: min ${f(Math.min(...rate('wasm')), 1)}, median ${f(median(rate('wasm')), 1)}`);
  console.log(`wasm / native time: min ${f(Math.min(...slower))}x, median ${f(median(slower))}x (goal: within 2x)`);
}

main();
