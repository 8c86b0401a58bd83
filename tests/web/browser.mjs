// What the browser tests of the game share: Debian's chromium in a phone's
// viewport (playwright-core never downloads a browser), the page's console
// with every error kept, the game's QA dumps read through the page, and
// touches sent as the phone's touch screen sends them (DevTools protocol),
// at design points, which the game's screen fit maps onto the viewport.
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

// The music and effects volumes the game gave the browser's audio.
export async function audioDump(page) {
  const text = await page.evaluate(() => (window.Module && Module.calledRun ? Module.UTF8ToString(Module._gem_web_audio()) : ''));
  return text ? JSON.parse(text) : null;
}

export async function storeDump(page) {
  const text = await page.evaluate(() => (window.Module && Module.calledRun ? Module.UTF8ToString(Module._gem_web_store()) : ''));
  return text ? JSON.parse(text) : [];
}

// Polls `condition` (an async function) until it is true (true) or the
// time runs out (false).
export async function becomes(condition, seconds) {
  for (const until = Date.now() + seconds * 1000; Date.now() < until; ) {
    if (await condition()) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

export async function waitUntil(what, condition, seconds = 60) {
  if (!(await becomes(condition, seconds))) assert.fail(`timed out waiting for ${what}`);
}

// CSS pixels of a design point (origin bottom left, as in QA scripts): the
// design area is stretched over the whole canvas, in x and y apart.
export function cssPoint(x, y, viewport = phone.viewport) {
  const { width, height } = viewport;
  return { x: (x * width) / design.width, y: height - (y * height) / design.height };
}

const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// Every node of a tree dump (its text, or a node of one), depth first,
// parents before children.
export function* treeNodes(tree) {
  if (!tree) return;
  const pending = [typeof tree === 'string' ? JSON.parse(tree) : tree];
  while (pending.length > 0) {
    const node = pending.pop();
    yield node;
    pending.push(...(node.children ?? []).slice().reverse());
  }
}

// The first node of a tree dump that `matches` (a predicate), or null.
export function findNode(tree, matches) {
  for (const node of treeNodes(tree)) if (matches(node)) return node;
  return null;
}

// The box ([x, y, width, height], design points) of the first node of the
// tree dump that shows `picture`, visible and at a size, or null.
export function pictureBox(tree, picture) {
  const node = findNode(tree, (n) => n.picture === picture && n.visible && n.box[2] > 0 && n.box[3] > 0);
  return node ? node.box : null;
}

export const centreOf = (box) => ({ x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 });

// Taps `picture` (found in the tree dump) until `arrived` holds: a screen
// takes taps only once its entry is over, which takes longer in a slow
// browser. `at` picks the point from the tree dump instead (null: not
// there yet).
export async function tapUntil(page, touch, picture, what, arrived, at = (tree) => centreOfPicture(tree, picture)) {
  for (let tries = 0; tries < 30; ++tries) {
    if (await arrived()) return;
    const point = at(await treeDump(page));
    if (point) await touch.tap(point);
    await sleep(1);
  }
  assert.fail(`no ${what} after tapping ${picture}`);
}

function centreOfPicture(tree, picture) {
  const box = pictureBox(tree, picture);
  return box ? centreOf(box) : null;
}

// Touches on the page's touch screen, at design points: one finger (taps
// and drags) or two (pinches), each move a touch event of its own.
export class TouchScreen {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  static async of(page) {
    return new TouchScreen(page, await page.context().newCDPSession(page));
  }

  // `points`: the design points of the fingers still down, by finger.
  send(type, points) {
    const viewport = this.page.viewportSize();
    const touchPoints = points.map((point, id) => ({ ...cssPoint(point.x, point.y, viewport), id: id + 1 }));
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(point) {
    await this.send('touchStart', [point]);
    await sleep(0.05);
    await this.send('touchEnd', []);
  }

  // One finger down at the first point, on to each of the others in turn
  // (`stepSeconds` apart, so that each move comes in a frame of its own),
  // and up at the last.
  async drag(points, stepSeconds = 0.1) {
    await this.send('touchStart', [points[0]]);
    for (const point of points.slice(1)) {
      await sleep(stepSeconds);
      await this.send('touchMove', [point]);
    }
    await sleep(stepSeconds);
    await this.send('touchEnd', []);
  }

  // Two fingers either side of `centre`, level, from `fromDistance` apart
  // to `toDistance` in `steps` moves.
  async pinch(centre, fromDistance, toDistance, steps = 10) {
    const fingersAt = (distance) => [
      { x: centre.x - distance / 2, y: centre.y },
      { x: centre.x + distance / 2, y: centre.y },
    ];
    await this.send('touchStart', fingersAt(fromDistance));
    for (let step = 1; step <= steps; ++step) {
      await sleep(0.05);
      await this.send('touchMove', fingersAt(fromDistance + ((toDistance - fromDistance) * step) / steps));
    }
    await sleep(0.05);
    await this.send('touchEnd', []);
  }
}

export { sleep };
