// The browser build played by touch in headless Chromium at a phone's 19.5:9
// landscape size: boot to the menu, claim the day's gold and lower the render
// level by taps, start a run by a tap, hold the stick and the fire pad with
// two fingers at once, take a level-up card by a tap, reload, and find the
// profile as it was. Then the menu and a run in English. State is read from
// the game's snapshot, never from pixels; the screenshots are kept for the eye.
//
//   node browser_test.mjs --site DIR --out DIR
//
// Exit 0 passed, 1 failed, 77 skipped (Chromium or playwright-core cannot be
// had here, or there is no web build and LS_WEB_REQUIRED is not 1).
import { existsSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from './server.mjs';
import { GamePage } from './game_page.mjs';
import { launchBrowser, PHONE, SKIP, skip } from './harness.mjs';

function parseArgs(argv) {
  const args = { site: null, out: process.cwd() };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (name === '--site') args.site = resolve(value);
    else if (name === '--out') args.out = resolve(value);
    else throw new Error(`unknown argument ${name}`);
  }
  if (!args.site) throw new Error('--site DIR is required');
  return args;
}

function check(ok, what, found) {
  if (!ok) throw new Error(`${what}; found ${JSON.stringify(found)}`);
  console.log(`ok: ${what}`);
}

// Fresh profile: agree to the privacy notice, claim day 1 of the calendar
// (gold, declining the video bonus), lower the render level in the settings.
async function firstVisit(game) {
  await game.waitFor('the menu is up', (s) => s.panels.includes('InitPanel'), 90);
  await game.tapWhenShown('PrivacyNotifyPanel/btnRight');
  await game.waitFor('the notice is agreed', (s) => s.profile.agreePrivacy === true);
  await game.waitFor('the calendar opens', (s) => s.panels.includes('SignInPanel'));
  await game.tap('SignInPanel/day1');
  await game.waitFor('the video bonus is offered', (s) => s.panels.includes('NoticePanel'));
  await game.tap('NoticePanel/btnright');
  await game.waitFor('day 1 pays gold', (s) => s.profile.gold > 0 && s.profile.signInDays === 1);
  await game.tapWhenShown('RewardPanel/btnConfirm');
  await game.tap('SignInPanel/btnClose');
  await game.waitFor('the menu is free', (s) => s.services.admitted && !s.panels.includes('SignInPanel') &&
    !s.panels.includes('WaitPanel') && !s.panels.includes('RewardPanel'));
  await game.settle();
  await game.tap('InitPanel/btnset');
  await game.waitFor('the settings open', (s) => s.panels.includes('SetPanel'));
  await game.tap('SetPanel/screenlevel1');
  await game.waitFor('the render level is lowered', (s) => s.settings.screenlevel === 1);
  await game.tap('SetPanel/btnclose');
  await game.waitFor('the settings close', (s) => !s.panels.includes('SetPanel'));
}

// From the menu into play, turning down a returning player's offers. The
// pages start at level 2 (?start-level=2): a first level ever opens with the
// operation tutorial, which tests of its own play through. The Chinese page
// also clears the street every 3 s of play (?test-kill-enemies=3), so the
// first level-up comes soon however slowly the software renderer draws.
async function startRun(game) {
  await game.settle();
  await game.tap('InitPanel/btnstart');
  await game.waitFor('the run plays', async (s) => {
    for (const offer of ['WeaponTrialPanel/btnClose', 'DestinyPanel/btnClose']) {
      if (s.panels.includes(offer.split('/')[0])) await game.tap(offer);
    }
    return s.run.playing === true && s.panels.includes('TouchPanel');
  }, 120);
}

// Left thumb on the stick pushed right, right thumb on the fire pad, both
// down at once with their own ids: the hero walks and fires together.
async function walkAndFire(game) {
  const before = await game.snapshot();
  const stick = { x: 0.2, y: 0.72 };
  const pad = { x: 0.82, y: 0.7 };
  await game.fingers('touchStart', [stick, pad]);
  let both = null;
  for (let i = 1; i <= 30 && !both; ++i) {
    await game.fingers('touchMove', [{ x: stick.x + Math.min(i, 6) * 0.012, y: stick.y }, pad]);
    await game.frames(2);
    const s = await game.snapshot();
    const moved = Math.hypot(s.run.heroPos[0] - before.run.heroPos[0], s.run.heroPos[1] - before.run.heroPos[1]);
    if (s.run.onFire && moved > 0.5) both = { s, moved };
  }
  if (both) await game.screenshot('two-fingers');
  await game.fingers('touchEnd', []);
  check(both !== null, 'with two fingers down the hero walks and fires at once', await game.snapshot());
  console.log(`  moved ${both.moved.toFixed(2)} units with the fire pad held`);
  await game.waitFor('both fingers lifted stop the fire', (s) => !s.run.onFire, 5);
}

// Upgrade levels picked this run (run.picks maps each upgrade to its level).
const picked = (s) => Object.values(s.run.picks).reduce((a, b) => a + b, 0);

// Keep the fire pad held until the first level-up draft, then tap a card.
async function takeDraft(game) {
  const pad = { x: 0.82, y: 0.7 };
  await game.fingers('touchStart', [pad]);
  try {
    await game.waitFor('a level-up draft opens', async (s) => {
      for (const offer of ['RecoverHpPanel/btnClose', 'ExtraReinforcePanel/btnClose']) {
        if (s.panels.includes(offer.split('/')[0])) await game.tap(offer);
      }
      if (s.run.hp <= 0) throw new Error('the hero fell before his first level-up');
      return s.panels.includes('RoguelikePanel');
    }, 180);
  } finally {
    await game.fingers('touchEnd', []);
  }
  const before = await game.snapshot();
  await game.settle();
  await game.screenshot('hud-draft');
  await game.tap('RoguelikePanel/Item0');
  // The pick may be offered once more for a video; turning it down closes
  // the draft behind it too.
  await game.waitFor('the card is taken', (s) => picked(s) > picked(before), 10);
  if (await game.tapWhenShown('DoubleRogueItemPanel/btnClose', 3)) console.log('  the double-pick offer turned down');
  const after = await game.waitFor('the draft closes and play goes on',
    (s) => !s.panels.includes('RoguelikePanel') && !s.panels.includes('DoubleRogueItemPanel') && s.run.playing, 10);
  check(picked(after) === picked(before) + 1, 'exactly one upgrade is picked', after.run.picks);
}

async function chinese(browser, server, out) {
  const context = await browser.newContext(PHONE);
  const game = await GamePage.open(context, `${server.url}?lang=zh&seed=5&start-level=2&test-kill-enemies=3`, out, 'zh');
  await firstVisit(game);
  await game.screenshot('menu');
  const saved = await game.snapshot();
  await startRun(game);
  await game.frames(30);
  await game.screenshot('run');
  await walkAndFire(game);
  await takeDraft(game);

  await game.reload();
  const s = await game.waitFor('the menu is back after the reload', (x) => x.panels.includes('InitPanel'), 90);
  check(s.profile.gold === saved.profile.gold, `the gold is kept (${saved.profile.gold})`, s.profile.gold);
  check(s.profile.signInDays === saved.profile.signInDays, 'the sign-in day is kept', s.profile.signInDays);
  check(s.profile.agreePrivacy === true && !s.panels.includes('PrivacyNotifyPanel'),
    'the privacy answer is kept', s.panels);
  check(s.settings.screenlevel === 1, 'the render level is kept', s.settings);
  check(s.settings.sound === saved.settings.sound && s.settings.music === saved.settings.music,
    'the sound settings are kept', s.settings);
  await context.close();
}

async function english(browser, server, out) {
  const context = await browser.newContext(PHONE);
  const game = await GamePage.open(context, `${server.url}?lang=en&seed=5&start-level=2`, out, 'en');
  await game.waitFor('the menu is up', (s) => s.panels.includes('InitPanel'), 90);
  await game.tapWhenShown('PrivacyNotifyPanel/btnRight');
  await game.tapWhenShown('SignInPanel/btnClose');
  await game.waitFor('the menu is free', (s) => s.services.admitted && !s.panels.includes('SignInPanel') &&
    !s.panels.includes('WaitPanel') && !s.panels.includes('PrivacyNotifyPanel'));
  check((await game.snapshot()).settings.langetype !== undefined, 'the settings are reported', null);
  await game.screenshot('menu');
  await startRun(game);
  await game.frames(30);
  await game.screenshot('run');
  await context.close();
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  if (!existsSync(join(args.site, 'index.html'))) {
    const why = `no web build in ${args.site} (build it with scripts/web.sh --build-only)`;
    if (process.env.LS_WEB_REQUIRED === '1') throw new Error(why);
    skip(why);
  }
  mkdirSync(args.out, { recursive: true });
  const browser = await launchBrowser();
  const server = await serve(args.site);
  try {
    await chinese(browser, server, args.out);
    await english(browser, server, args.out);
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`passed; screenshots in ${args.out}`);
}

main().then(() => process.exit(0), (e) => {
  if (e === SKIP) process.exit(77);
  console.error(`FAILED: ${e.message}`);
  process.exit(1);
});
