// A game controller for a browser that has none (headless Chromium): the
// page's Gamepad API answers with one "standard" pad, plugged in when the
// test says so, whose buttons and axes the test sets from frame to frame.

// Button numbers of the browser's standard layout.
export const BUTTON = { A: 0, B: 1, X: 2, Y: 3, LB: 4, RB: 5, LT: 6, RT: 7, BACK: 8, START: 9,
  UP: 12, DOWN: 13, LEFT: 14, RIGHT: 15 };

// Runs in the page before any of its scripts.
function pagePad() {
  const pad = {
    id: 'Test Pad (STANDARD GAMEPAD)', index: 0, connected: false, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  // Readers skip a pad whose timestamp did not move.
  const changed = () => { pad.timestamp = performance.now(); };
  navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
  window.lsTestPad = {
    connect() {
      pad.connected = true;
      changed();
      const e = new Event('gamepadconnected');
      e.gamepad = pad;
      window.dispatchEvent(e);
    },
    button(i, down) {
      Object.assign(pad.buttons[i], { pressed: down, touched: down, value: down ? 1 : 0 });
      changed();
    },
    axis(i, value) {
      pad.axes[i] = value;
      changed();
    },
  };
}

export async function installTestPad(context) {
  await context.addInitScript(pagePad);
}

// The pad of one GamePage.
export class TestPad {
  constructor(game) {
    this.game = game;
  }

  async connect() {
    await this.game.page.evaluate(() => window.lsTestPad.connect());
    await this.game.frames(3);
  }

  async hold(button, down) {
    await this.game.page.evaluate(([b, d]) => window.lsTestPad.button(b, d), [BUTTON[button], down]);
  }

  // Down for a few frames, then up, as a thumb presses.
  async press(button) {
    await this.hold(button, true);
    await this.game.frames(3);
    await this.hold(button, false);
    await this.game.frames(3);
  }

  async axis(i, value) {
    await this.game.page.evaluate(([a, v]) => window.lsTestPad.axis(a, v), [i, value]);
  }
}
