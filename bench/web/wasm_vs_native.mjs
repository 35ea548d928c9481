// The headless autoplayed level (boot, menu, first level passed) in the
// native game and in its web build under node, side by side in one run:
// simulated seconds per wall second of each, and how many times slower the
// wasm build is, whole runs and with the start-up (a one-frame run: node,
// the wasm compile, the tables) taken off. Rounds alternate which goes first.
// With --seconds S the autoplayer plays on through the levels for S game
// seconds instead, where the steady frame outweighs the one-off loading.
//
//   node bench/web/wasm_vs_native.mjs --native build/app/laststreet \
//       --web build-web/node/laststreet.js [--runs 5] [--seconds 600]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const SCRIPT = join(here, 'first_level.txt');

function parseArgs(argv) {
  const args = { native: null, web: null, runs: 3, seed: 7, seconds: 0 };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in args)) throw new Error(`unknown argument ${argv[i]}`);
    args[key] = ['runs', 'seed', 'seconds'].includes(key) ? Number(argv[i + 1]) : resolve(argv[i + 1]);
  }
  if (!args.native || !args.web) throw new Error('--native GAME and --web GAME.js are required');
  if (!(args.runs >= 3)) throw new Error('--runs must be 3 or more (min and median)');
  if (!(args.seconds >= 0)) throw new Error('--seconds must be a number of game seconds');
  return args;
}

// One whole process: the wall time around it and the game time it played.
function play(command, seed, seconds, bootOnly = false) {
  const work = mkdtempSync(join(tmpdir(), 'ls-bench-web-'));
  try {
    const dump = join(work, 'snapshot.json');
    const what = bootOnly ? ['--frames', '1']
      : seconds > 0 ? ['--autoplay', '--seconds', String(seconds)] : ['--autoplay', '--script', SCRIPT];
    const argv = [...command.slice(1), '--headless', '--seed', String(seed), ...what,
      '--data-dir', join(work, 'data'), '--dump', dump];
    const start = process.hrtime.bigint();
    const run = spawnSync(command[0], argv, { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    const wall = Number(process.hrtime.bigint() - start) / 1e9;
    if (run.status !== 0) {
      throw new Error(`${command.join(' ')} exited with ${run.status}\n${(run.stderr || '').slice(-3000)}`);
    }
    const snap = JSON.parse(readFileSync(dump, 'utf8'));
    if (bootOnly) return { wall };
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
  console.log(args.seconds > 0 ? `autoplay, ${args.seconds} game seconds through the levels, seed ${args.seed}:`
    : `autoplay, boot to the first level passed, seed ${args.seed}:`);
  for (let round = 0; round < args.runs; ++round) {
    const order = round % 2 === 0 ? ['native', 'wasm'] : ['wasm', 'native'];
    const got = {};
    for (const which of order) {
      const command = which === 'native' ? native : web;
      got[which] = play(command, args.seed, args.seconds);
      got[which].boot = play(command, args.seed, 0, true).wall;
      got[which].playRate = got[which].game / (got[which].wall - got[which].boot);
    }
    if (got.native.game !== got.wasm.game || got.native.frames !== got.wasm.frames) {
      throw new Error(`the builds played different games: native ${got.native.game} s in ${got.native.frames} frames, ` +
        `wasm ${got.wasm.game} s in ${got.wasm.frames} frames`);
    }
    rows.push({ ...got, slower: got.native.rate / got.wasm.rate, playSlower: got.native.playRate / got.wasm.playRate });
    console.log(`round ${round + 1}: native ${f(got.native.rate, 1)} sim s/wall s (${f(got.native.game, 1)} s in ` +
      `${f(got.native.wall)} s), wasm ${f(got.wasm.rate, 1)} (${f(got.wasm.game, 1)} s in ${f(got.wasm.wall)} s), ` +
      `wasm ${f(rows.at(-1).slower)}x slower; start-up native ${f(got.native.boot)} s, wasm ${f(got.wasm.boot)} s, ` +
      `play alone wasm ${f(rows.at(-1).playSlower)}x slower`);
  }
  const rate = (w) => rows.map((r) => r[w].rate);
  const slower = rows.map((r) => r.slower);
  const playSlower = rows.map((r) => r.playSlower);
  console.log(`native sim s per wall s: min ${f(Math.min(...rate('native')), 1)}, median ${f(median(rate('native')), 1)}`);
  console.log(`wasm   sim s per wall s: min ${f(Math.min(...rate('wasm')), 1)}, median ${f(median(rate('wasm')), 1)}`);
  console.log(`wasm / native time: min ${f(Math.min(...slower))}x, median ${f(median(slower))}x (goal: within 2x)`);
  console.log(`the same without start-up: min ${f(Math.min(...playSlower))}x, median ${f(median(playSlower))}x`);
}

main();
