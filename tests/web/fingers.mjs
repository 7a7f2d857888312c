// Fingers held on the game's on-screen controls, one touch per control, as a player holds a
// pedal and the steering at once.
import { readers } from './page_readers.mjs';

export class Fingers {
  constructor(page) {
    this.page = page;
    this.down = new Map();  // control path -> puppeteer touch handle
  }

  // Holds exactly these controls: a finger goes down on each one not yet held, and comes off
  // every other. A control that a touch would not reach now (hidden, covered) is not pressed;
  // the caller decides again on the next frame.
  async hold(...paths) {
    for (const [path, touch] of this.down) {
      if (!paths.includes(path)) {
        this.down.delete(path);
        await touch.end();
      }
    }
    for (const path of paths) {
      if (this.down.has(path)) continue;
      const c = await this.page.evaluate(readers.readControl, path);
      if (c) this.down.set(path, await this.page.touchscreen.touchStart(c.x, c.y));
    }
  }

  release() {
    return this.hold();
  }
}
