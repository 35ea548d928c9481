// One page of the web game, driven as a player would: taps and fingers on
// the canvas, the state read from the game's snapshot global.
import { join } from 'node:path';

export class GamePage {
  static async open(context, url, out, tag) {
    const page = await context.newPage();
    const game = new GamePage(page, out, tag);
    page.on('console', (m) => game.log.push(`[${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => game.log.push(`[pageerror] ${e.message}`));
    await page.goto(url);
    await game.booted();
    return game;
  }

  constructor(page, out, tag) {
    this.page = page;
    this.out = out;
    this.tag = tag;
    this.log = [];
    this.logFrom = 0;  // where this page load's console lines start
    this.cdp = null;
  }

  // window.lastStreet appears once the game's main() has run; lsFailed is
  // set when it cannot start (no WebGL 2, a failed download, a crash).
  async booted() {
    try {
      await this.page.waitForFunction(() => window.lsFailed || window.lastStreet, null,
        { timeout: 120000, polling: 250 });
    } catch (e) {
      throw new Error(`the game did not boot: ${e.message}\n${this.tail()}`);
    }
    const failed = await this.page.evaluate(() => window.lsFailed);
    if (failed) throw new Error(`the page says the game could not start: ${failed}\n${this.tail()}`);
  }

  tail() {
    return this.log.slice(-40).join('\n');
  }

  async snapshot() {
    return this.page.evaluate(() => window.lastStreet.snapshot());
  }

  // Polls the snapshot until check(snapshot) holds; returns that snapshot.
  async waitFor(what, check, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    let s = null;
    while (Date.now() < end) {
      s = await this.snapshot();
      if (await check(s)) {
        console.log(`ok: ${what}`);
        return s;
      }
      await this.page.waitForTimeout(100);
    }
    throw new Error(`${what}: not within ${seconds} s; scene ${s?.scene}, panels ${JSON.stringify(s?.panels)}\n` +
      `${this.tail()}`);
  }

  async frames(n) {
    await this.page.evaluate((count) => new Promise((done) => {
      let left = count;
      const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }

  // The menu's buttons share a half-second click cool-down; panels lay out
  // a frame after they open.
  async settle() {
    await this.page.waitForTimeout(700);
    await this.frames(2);
  }

  // Screen fractions (0..1 from the top left, as in game scripts) to CSS pixels.
  async toPage(x, y) {
    const box = await this.page.locator('canvas').first().boundingBox();
    return { x: box.x + x * box.width, y: box.y + y * box.height };
  }

  async find(path) {
    return this.page.evaluate((p) => window.lastStreet.findElement(p), path);
  }

  async tap(path) {
    const at = await this.find(path);
    if (!at) throw new Error(`tap ${path}: not shown\n${this.tail()}`);
    // Down and up on separate frames, as a finger does (and as the script's
    // `click` does): a press and release within one frame may read as none.
    await this.fingers('touchStart', [at]);
    await this.frames(2);
    await this.fingers('touchEnd', []);
    await this.frames(2);
  }

  // Taps the element if its panel comes up within a few seconds.
  async tapWhenShown(path, seconds = 5) {
    const panel = path.split('/')[0];
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if ((await this.snapshot()).panels.includes(panel) && (await this.find(path))) {
        await this.frames(2);
        await this.tap(path);
        return true;
      }
      await this.page.waitForTimeout(100);
    }
    return false;
  }

  // Several fingers at once, each with its own id, straight through the
  // browser's input pipeline: type is touchStart, touchMove or touchEnd, and
  // points the fingers still down afterwards (fractions of the canvas).
  async fingers(type, points) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    const touchPoints = [];
    for (const [i, pt] of points.entries()) {
      const p = await this.toPage(pt.x, pt.y);
      touchPoints.push({ x: p.x, y: p.y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 });
    }
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async screenshot(name) {
    const file = join(this.out, `${this.tag}-${name}.png`);
    await this.page.screenshot({ path: file });
    console.log(`screenshot ${file}`);
  }

  async reload() {
    this.logFrom = this.log.length;
    await this.page.reload();
    await this.booted();
  }

  // The same tab on another address (another set of URL parameters).
  async goto(url) {
    this.logFrom = this.log.length;
    await this.page.goto(url);
    await this.booted();
  }

  // Waits until a console line containing `text` has come since the page
  // last loaded; returns it.
  async logged(text, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const line = this.log.slice(this.logFrom).find((l) => l.includes(text));
      if (line) {
        console.log(`ok: the page logged "${text}"`);
        return line;
      }
      await this.page.waitForTimeout(100);
    }
    throw new Error(`no console line with "${text}" within ${seconds} s\n${this.tail()}`);
  }
}
