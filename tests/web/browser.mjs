// What the browser tests of the game share: Debian's chromium in a phone's
// viewport (playwright-core never downloads a browser), the page's console
// with every error kept, the game's QA dumps read through the page, and
// touches sent as the phone's touch screen sends them (DevTools protocol),
// at design points.
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { serveFolder } from '../../tools/web_server.mjs';

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
// The design area of the game, in points.
const design = { width: 640, height: 1136 };

export async function launchPhone() {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: browserArgs });
  const context = await browser.newContext(phone);
  return { browser, context };
}

// The phone's browser on a profile folder of its own, which keeps the
// page's storage (and its cache) from one launch to the next.
export function launchPhoneWithProfile(profileFolder) {
  return chromium.launchPersistentContext(profileFolder, { executablePath: '/usr/bin/chromium', args: browserArgs, ...phone });
}

// The built folder served isolated and a page of the phone's browser, both
// closed when the test `t` ends; the page's console watched.
export async function servePhonePage(t, folder) {
  assert.ok(folder, 'GEM_WEB_DIR must name the built web folder');
  const server = await serveFolder(folder, { crossOriginIsolated: true });
  t.after(() => server.close());
  const { browser, context } = await launchPhone();
  t.after(() => browser.close());
  const page = await context.newPage();
  return { server, context, page, browserConsole: watchConsole(page) };
}

// Collects the page's console: lines, and errors (console errors and
// uncaught exceptions), which fail a test at its end.
export function watchConsole(page) {
  const lines = [];
  const errors = [];
  page.on('console', (message) => (message.type() === 'error' ? errors : lines).push(message.text()));
  page.on('pageerror', (error) => errors.push(String(error)));
  return { lines, errors };
}

// The QA dumps "tree" and "store" as the page's program gives them.
export async function treeDump(page) {
  return page.evaluate(() => (window.Module && Module.calledRun ? Module.UTF8ToString(Module._gem_web_tree()) : ''));
}

export async function storeDump(page) {
  const text = await page.evaluate(() => (window.Module && Module.calledRun ? Module.UTF8ToString(Module._gem_web_store()) : ''));
  return text ? JSON.parse(text) : [];
}

// Polls `condition` (an async function) until it is true or the time runs out.
export async function waitUntil(what, condition, seconds = 60) {
  for (const until = Date.now() + seconds * 1000; Date.now() < until; ) {
    if (await condition()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`timed out waiting for ${what}`);
}

// CSS pixels of a design point (origin bottom left, as in QA scripts): the
// design area is stretched over the whole canvas, in x and y apart.
export function cssPoint(x, y) {
  const { width, height } = phone.viewport;
  return { x: (x * width) / design.width, y: height - (y * height) / design.height };
}

const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// The box ([x, y, width, height], design points) of the first node of the
// tree dump that shows `picture` at a size, or null.
export function pictureBox(tree, picture) {
  const pattern = new RegExp(`"picture":"${picture.replace('.', '\\.')}","visible":true[^{]*?"box":\\[([^\\]]*)\\]`, 'g');
  for (const [, box] of tree.matchAll(pattern)) {
    const numbers = box.split(',').map(Number);
    if (numbers[2] > 0 && numbers[3] > 0) return numbers;
  }
  return null;
}

// Taps `picture` (found in the tree dump) until `arrived` holds: a screen
// takes taps only once its entry is over, which takes longer in a slow
// browser.
export async function tapUntil(page, touch, picture, what, arrived) {
  for (let tries = 0; tries < 30; ++tries) {
    if (await arrived()) return;
    const box = pictureBox(await treeDump(page), picture);
    if (box) await touch.tap({ x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 });
    await sleep(1);
  }
  assert.fail(`no ${what} after tapping ${picture}`);
}

// Touches on the page's touch screen, at design points.
export class TouchScreen {
  constructor(cdp) {
    this.cdp = cdp;
  }

  static async of(page) {
    return new TouchScreen(await page.context().newCDPSession(page));
  }

  send(type, point) {
    const touchPoints = type === 'touchEnd' ? [] : [{ ...cssPoint(point.x, point.y), id: 1 }];
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(point) {
    await this.send('touchStart', point);
    await sleep(0.05);
    await this.send('touchEnd', point);
  }
}

export { sleep };
