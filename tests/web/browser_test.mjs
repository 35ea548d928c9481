// The browser build played by touch in headless Chromium at a phone's 19.5:9
// landscape size: boot to the menu, claim the day's gold and lower the render
// level by taps, start a run by a tap, hold the stick and the fire pad with
// two fingers at once, take a level-up card by a tap, reload, and find the
// profile as it was; a change whose copy to IndexedDB never landed comes back
// from the journal, and an unreadable journal is kept aside. Then in English
// the menus and a run by a game controller, with the remote settings fetched
// from the test's server. State is read from the game's snapshot, never from
// pixels; the screenshots are kept for the eye.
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
import { installTestPad, TestPad } from './test_pad.mjs';

// The remote settings document the English page fetches; the Chinese page
// asks for one the server does not have.
const REMOTE_SETTINGS = { '/test/remote-settings.json': '{"isChosen": 1}' };
const JOURNAL = 'laststreet.journal';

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

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

const journalEntries = (game) => game.page.evaluate((key) => {
  const text = localStorage.getItem(key);
  return text ? JSON.parse(text).entries.length : 0;
}, JOURNAL);

// The page closes while its copy to IndexedDB is held back: the change lives
// only in the journal, and the next start replays it into the store.
async function journalReplay(game, url) {
  await game.goto(`${url}&test-hold-store-copy`);
  await game.waitFor('the menu is up with the copy held back', (s) => s.panels.includes('InitPanel') &&
    s.services.admitted && !s.panels.includes('WaitPanel'), 90);
  await game.settle();
  await game.tap('InitPanel/btnset');
  await game.waitFor('the settings open', (s) => s.panels.includes('SetPanel'));
  await game.tap('SetPanel/screenlevel2');
  await game.waitFor('the render level is raised', (s) => s.settings.screenlevel === 2);
  await game.tap('SetPanel/btnclose');  // closing the settings stores them
  await game.waitFor('the settings close', (s) => !s.panels.includes('SetPanel'));
  const held = { idle: await game.page.evaluate(() => window.lastStreet.storage.idle()), entries: await journalEntries(game) };
  check(!held.idle && held.entries > 0, 'the change waits in the journal and not in IndexedDB', held);

  await game.goto(url);
  const s = await game.waitFor('the menu is back', (x) => x.panels.includes('InitPanel'), 90);
  await game.logged('replaying');
  check(s.settings.screenlevel === 2, 'the journalled render level is back', s.settings);
  await game.page.waitForFunction(() => window.lastStreet.storage.idle(), null, { timeout: 30000 });
  check(await journalEntries(game) === 0, 'the replayed change lands in IndexedDB and leaves the journal', null);
}

// A journal that cannot be read is set aside under its own key, never
// dropped, and the store opens with the profile as it was.
async function unreadableJournal(game, saved) {
  const broken = '{"seq": 4, "entries": [{"seq": 4, "path"';
  await game.page.evaluate((t) => sessionStorage.setItem('ls-test-journal', t), broken);
  await game.reload();
  const s = await game.waitFor('the store opens past the unreadable journal', (x) => x.panels.includes('InitPanel'), 90);
  await game.logged('journal is unreadable; kept aside');
  const kept = await game.page.evaluate((key) => Object.keys(localStorage)
    .filter((k) => k.startsWith(`${key}.unreadable-`)).map((k) => localStorage.getItem(k)), JOURNAL);
  check(kept.length === 1 && kept[0] === broken, 'the unreadable journal is kept aside as it was', kept);
  check(s.profile.gold === saved.profile.gold && s.settings.screenlevel === 2, 'the profile is as it was',
    { gold: s.profile.gold, settings: s.settings });
}

// Puts the journal text the test left in the tab's session storage in place
// before the page's own scripts read it.
function journalFromTest() {
  const text = sessionStorage.getItem('ls-test-journal');
  if (text === null) return;
  localStorage.setItem('laststreet.journal', text);
  sessionStorage.removeItem('ls-test-journal');
}

async function chinese(browser, server, out) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(journalFromTest);
  const url = `${server.url}?lang=zh&seed=5&start-level=2&test-kill-enemies=3&test-remote-settings=test/missing.json`;
  const game = await GamePage.open(context, url, out, 'zh');
  await firstVisit(game);
  await game.screenshot('menu');
  const saved = await game.snapshot();
  await game.logged('remote settings: HTTP 404');
  check(saved.remote.isChosen === 0 && saved.signIn.watchVideo === false,
    'a missing remote settings document applies nothing', { remote: saved.remote, signIn: saved.signIn });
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

  await journalReplay(game, url);
  await unreadableJournal(game, saved);
  await context.close();
}

// The menus by the pad alone, as the native controller journey goes: A shows
// the focus and presses, B turns down offers and goes back, the left stick
// walks, the right trigger fires, Start pauses and resumes.
async function padJourney(game, pad) {
  await pad.press('A');
  await game.waitFor('the first A shows the focus on Start',
    (s) => s.focus.visible === true && s.focus.element === 'InitPanel/btnstart', 5);
  await pad.press('A');
  await game.waitFor('A starts the run and B turns down the offers', async (s) => {
    for (const offer of ['WeaponTrialPanel', 'DestinyPanel']) {
      if (!s.panels.includes(offer)) continue;
      await game.settle();
      if ((await game.snapshot()).panels.includes(offer)) await pad.press('B');
    }
    return s.run.playing === true && s.panels.includes('MainPanel');
  }, 120);

  const before = await game.snapshot();
  await pad.axis(0, 1);
  try {
    await game.waitFor('the left stick walks the hero',
      (s) => distance(s.run.heroPos, before.run.heroPos) > 0.5, 20);
  } finally {
    await pad.axis(0, 0);
  }
  await game.screenshot('run');
  await pad.hold('RT', true);
  await game.waitFor('the right trigger fires', (s) => s.run.onFire === true, 5);
  await pad.hold('RT', false);
  await game.waitFor('letting go of it stops the fire', (s) => !s.run.onFire, 5);

  await pad.press('START');
  await game.waitFor('Start pauses with the focus on resume', (s) => s.panels.includes('MunePanel') &&
    s.run.playing === false && s.focus.element === 'MunePanel/btnresume', 5);
  await pad.press('DOWN');
  await pad.press('DOWN');
  await game.waitFor('down twice rings the settings', (s) => s.focus.element === 'MunePanel/btnset', 3);
  await game.screenshot('pad-pause');
  await pad.press('A');
  await game.waitFor('A opens the settings', (s) => s.panels.includes('SetPanel'), 5);
  await game.settle();
  await pad.press('B');
  await game.waitFor('B goes back to the pause menu',
    (s) => !s.panels.includes('SetPanel') && s.panels.includes('MunePanel'), 5);
  await game.settle();
  await pad.press('START');
  await game.waitFor('Start resumes the run', (s) => s.run.playing === true && !s.panels.includes('MunePanel'), 5);
}

async function english(browser, server, out) {
  const context = await browser.newContext(PHONE);
  await installTestPad(context);
  const game = await GamePage.open(context,
    `${server.url}?lang=en&seed=5&start-level=2&test-remote-settings=test/remote-settings.json`, out, 'en');
  await game.waitFor('the menu is up', (s) => s.panels.includes('InitPanel'), 90);
  await game.tapWhenShown('PrivacyNotifyPanel/btnRight');
  const calendar = await game.waitFor('the calendar opens', (s) => s.panels.includes('SignInPanel'));
  await game.logged('remote settings: isChosen 1');
  check(calendar.remote.isChosen === 1 && calendar.signIn.watchVideo === true,
    "the served remote settings pre-set the calendar's watch-video choice",
    { remote: calendar.remote, signIn: calendar.signIn });
  await game.tapWhenShown('SignInPanel/btnClose');
  await game.waitFor('the menu is free', (s) => s.services.admitted && !s.panels.includes('SignInPanel') &&
    !s.panels.includes('WaitPanel') && !s.panels.includes('PrivacyNotifyPanel'));
  check((await game.snapshot()).settings.langetype !== undefined, 'the settings are reported', null);
  await game.screenshot('menu');
  const pad = new TestPad(game);
  await pad.connect();
  await padJourney(game, pad);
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
  const started = Date.now();
  const browser = await launchBrowser();
  const server = await serve(args.site, REMOTE_SETTINGS);
  try {
    await chinese(browser, server, args.out);
    await english(browser, server, args.out);
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`passed in ${Math.round((Date.now() - started) / 1000)} s; screenshots in ${args.out}`);
}

main().then(() => process.exit(0), (e) => {
  if (e === SKIP) process.exit(77);
  console.error(`FAILED: ${e.message}`);
  process.exit(1);
});
